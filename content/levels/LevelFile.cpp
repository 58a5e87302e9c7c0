/*
 * Turns the text of a level file into a level with its problems and warnings, and writes a level
 * back as JSON text. Read loads a file and passes it to Parse, which runs ParseText; that checks
 * size, nesting and syntax before ReadLevel takes the fields and elements. Problems gather in
 * problems_, which the field readers share by reference, so one pass can report many mistakes.
 * LevelChecks collects facts while the elements are read and is asked for its findings only
 * afterwards.
 */
#include "content/levels/LevelFile.h"

#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/levels/JsonDuplicateKeys.h"
#include "content/levels/JsonNesting.h"
#include "content/levels/LevelFieldReader.h"
#include "content/levels/LevelFieldType.h"
#include "content/levels/LevelFileLimits.h"
#include "content/levels/LevelKinds.h"
#include "content/levels/LevelRecordReader.h"
#include "content/levels/LevelRecordWriter.h"

namespace {

using Json = LevelFieldReader::Json;
using Need = LevelField::Need;

// The parser's own words, without its exception tag, on one line. NOTE: the parser quotes the bytes it
// read last, which in a broken file may be anything; they print as '?'.
std::string ParserMessage(const std::exception& error) {
    std::string message = error.what();
    if (message.rfind("[json.exception.", 0) == 0) {
        const std::size_t end = message.find("] ");
        if (end != std::string::npos) message.erase(0, end + 2);
    }
    for (char& c : message)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return message;
}

}  // namespace

// --- reading ---

LevelFile LevelFile::Parse(std::string_view text, std::string fileName) {
    LevelFile file(std::move(fileName));
    try {
        // Problems found before an exception stay in the file; the catch only adds one more.
        file.ParseText(text);
    } catch (const std::exception& error) {
        // NOTE: nothing here should throw; this keeps a broken file from ever ending the program.
        file.Add("(file)", "could not be read: " + ParserMessage(error));
    }
    return file;
}

LevelFile LevelFile::Read(const std::filesystem::path& path, std::string fileName) {
    if (fileName.empty()) fileName = path.string();
    // Takes a copy of the name, because the original is still needed for Parse at the end.
    LevelFile failed(fileName);
    std::error_code error;
    // With the error_code argument a failure is returned in the status instead of thrown. A status
    // that could not be determined counts as not existing in the next test.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        failed.Add("(file)", "no such file");
        return failed;
    }
    if (std::filesystem::is_directory(status)) {
        failed.Add("(file)", "is a folder, not a level file");
        return failed;
    }
    // A device or a pipe (/dev/zero, a FIFO) may never end; only a plain file has a size to check.
    if (!std::filesystem::is_regular_file(status)) {
        failed.Add("(file)", "is not a regular file");
        return failed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        failed.Add("(file)", "cannot be read");
        return failed;
    }
    // One byte past the limit is enough to know the file is too large, even if it grows meanwhile.
    std::string text(LevelFileLimits::MostBytes + 1, '\0');
    // A file shorter than the buffer ends this read with the end-of-file and fail bits set, which
    // is the normal case. Hence the text is cut to gcount, and only bad(), a real read error, is
    // treated as failure. A file that fills the extra byte is refused by the size check in
    // ParseText.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        failed.Add("(file)", "cannot be read");
        return failed;
    }
    return Parse(text, std::move(fileName));
}

std::vector<std::string> LevelFile::ProblemLines() const {
    std::vector<std::string> lines;
    for (const LevelProblem& problem : problems_) lines.push_back(problem.Line(fileName_));
    return lines;
}

std::vector<std::string> LevelFile::WarningLines() const {
    std::vector<std::string> lines;
    for (const LevelProblem& warning : warnings_)
        lines.push_back(LevelProblem{warning.field, "warning: " + warning.message}.Line(fileName_));
    return lines;
}

void LevelFile::Add(std::string field, std::string message) {
    problems_.push_back({std::move(field), std::move(message)});
}

void LevelFile::ParseText(std::string_view text) {
    if (text.size() > LevelFileLimits::MostBytes) {
        Add("(file)",
            "is larger than " + std::to_string(LevelFileLimits::MostBytes) + " bytes, the most a level file may be");
        return;
    }
    // Nesting is measured on the raw text, before the parser builds a tree from it.
    if (JsonNesting::Depth(text, LevelFileLimits::MostDepth) > LevelFileLimits::MostDepth) {
        Add("(file)", "nests lists and objects more than " + std::to_string(LevelFileLimits::MostDepth) +
                          " deep, the most a level file may");
        return;
    }
    Json json;
    try {
        // Empty text also ends up in the catch, since it holds no JSON value.
        json = Json::parse(text);
    } catch (const Json::exception& error) {
        Add("(file)", "not JSON: " + ParserMessage(error));
        return;
    }
    if (!json.is_object()) {
        Add("(file)", "must be a JSON object {...}, got " + LevelFieldReader::Show(json));
        return;
    }
    // The parsed tree has one value per key, so repeats can only be found in the text. Reading
    // goes on afterwards, and the remaining problems are reported along with these.
    for (std::string& path : JsonDuplicateKeys::Find(text))
        Add(std::move(path), "given twice; only the last one counts");
    ReadLevel(json);
}

void LevelFile::ReadLevel(const Json& json) {
    LevelFieldReader top(json, "", problems_);
    // Stops before any other field is read when the format is a different one, so its fields cause
    // no further problems.
    if (!ReadFormat(top)) return;
    LevelChecks checks;
    LevelRecordReader fields(top, checks);
    level_.Fields(fields);
    ReadElements(top.Take(ElementsField.key, Need::Required), checks);
    // Must follow every read from the top object: a field counts as known once it has been asked
    // for, and "elements" would otherwise be reported as unknown.
    top.ReportUnknown();
    checks.ReportDuplicateIds(problems_);
    // A field with a problem keeps its default, so the two places are compared only when both were
    // read well; otherwise the message could be about positions the file never gave.
    if (fields.Fine({"hero", "finish"}) && level_.finish.Box().Contains(level_.hero.position))
        Add("finish", "the hero starts inside it, so the level would be completed at once");
    checks.ReportPlacements(problems_);
    checks.ReportOverlaps(problems_);
    // Warnings are worked out only for a level without problems, as they draw on values that a
    // problem would have left at their defaults.
    if (problems_.empty()) {
        checks.ReportWarnings(level_.hero.position, level_.finish.position, level_.hero.pixelRate, warnings_);
        level_.weapons.Warn(warnings_);
    }
    // Comes last so that the lines added by all the checks above are covered.
    checks.NameElements(problems_);
    checks.NameElements(warnings_);
}

bool LevelFile::ReadFormat(LevelFieldReader& top) {
    int format = CurrentFormat;
    // A format that is absent or of the wrong type does not stop the reading; any problem with it
    // is already noted. Only a readable number other than CurrentFormat returns false.
    if (!LevelFieldType<int>::Read(top, FormatField, format)) return true;
    if (format == CurrentFormat) return true;
    // A later format may mean other things by the same fields: reading on would only mislead.
    top.Problem(FormatField.key,
                "this game reads format " + std::to_string(CurrentFormat) + ", got " + std::to_string(format));
    return false;
}

void LevelFile::ReadElements(const Json* json, LevelChecks& checks) {
    // Null means Take found no "elements" field and has reported it.
    if (!json) return;
    if (!json->is_array()) {
        Add("elements", "must be a list [...] of elements, got " + LevelFieldReader::Show(*json));
        return;
    }
    for (std::size_t i = 0; i < json->size(); ++i)
        ReadElement((*json)[i], "elements[" + std::to_string(i) + "]", checks);
    // An empty list gets here too and is reported for its lack of ground.
    if (!checks.HasGround()) Add("elements", "no ground; the hero needs ground to stand on");
}

void LevelFile::ReadElement(const Json& json, const std::string& path, LevelChecks& checks) {
    if (!json.is_object()) {
        Add(path, "must be an object {...}, got " + LevelFieldReader::Show(json));
        return;
    }
    LevelFieldReader reader(json, path, problems_);
    checks.Element(path);
    std::string name;
    // Without a kind there is no telling which fields belong, so the element's other fields are
    // not reported as unknown; the same holds for the unknown kind below.
    if (!reader.Text(LevelKind::KindField.key, name, Need::Required)) return;
    const LevelKinds& kinds = LevelKinds::Instance();
    const LevelKind* kind = kinds.Find(name);
    if (!kind) {
        std::string message = "unknown element kind " + LevelFieldReader::Show(Json(name));
        std::string_view close = LevelFieldReader::Suggest(name, kinds.Names());
        if (!close.empty()) message += " (did you mean \"" + std::string(close) + "\"?)";
        reader.Problem(LevelKind::KindField.key, std::move(message));
        // Named by its id like every other element's problem lines, though nothing else of it is read.
        const auto id = json.find(LevelKind::IdField.key);
        if (id != json.end() && id->is_string() && !id->get<std::string>().empty())
            checks.Id(id->get<std::string>(), path + "." + std::string(LevelKind::IdField.key));
        return;
    }
    kind->Read(reader, checks, level_.elements);
    reader.ReportUnknown();
}

// --- writing ---

std::string LevelFile::Write(const LevelDescription& level) {
    LevelRecordWriter top;
    top.Add(FormatField.key, std::to_string(CurrentFormat));
    top.Record(level);
    std::vector<std::string> elements;
    // Each kind adds its own elements in turn, so the list comes out grouped by kind: a file that
    // mixes grounds and enemies is written with each sort together.
    for (const auto& kind : LevelKinds::Instance().all()) kind->Write(level.elements, elements);
    std::string list = "[]";
    if (!elements.empty()) {
        list = "[\n";
        // JSON allows no comma after the last element: of two, the first ends in ",\n" and the
        // second in "\n".
        for (std::size_t i = 0; i < elements.size(); ++i)
            list += "    " + elements[i] + (i + 1 < elements.size() ? ",\n" : "\n");
        list += "  ]";
    }
    top.Add(ElementsField.key, std::move(list));
    return top.Lines();
}
