#include "content/levels/LevelFile.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/levels/JsonDuplicateKeys.h"
#include "content/levels/LevelFieldReader.h"

namespace {

using Json = LevelFieldReader::Json;
using Need = LevelFieldReader::Need;
using Limit = LevelFieldReader::Limit;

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

// The shortest text that reads back as the same float, without an exponent.
std::string Number(float value) {
    char text[80];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc()) return "0";
    return std::string(text, end);
}

std::string Number(engine::Vec3 v) { return "[" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + "]"; }

std::string Quoted(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Flag(bool value) { return value ? "true" : "false"; }

// The fields of one object, in writing order.
using Entries = std::vector<std::pair<std::string_view, std::string>>;

std::string Braced(const Entries& entries) {
    std::string text = "{";
    for (const auto& [key, value] : entries) text += (text.size() > 1 ? ", " : "") + Quoted(key) + ": " + value;
    return text + "}";
}

Entries Started(std::string_view kind, const std::string& id) {
    Entries entries{{"kind", Quoted(kind)}};
    if (!id.empty()) entries.emplace_back("id", Quoted(id));
    return entries;
}

void AddBox(Entries& entries, const LevelBox& box) {
    entries.emplace_back("position", Number(box.position));
    entries.emplace_back("size", Number(box.size));
    entries.emplace_back("yaw", Number(box.yaw));
}

std::string BoxText(const LevelBox& box) {
    Entries entries;
    AddBox(entries, box);
    return Braced(entries);
}

std::string EnemyText(std::string_view kind, const LevelEnemy& enemy) {
    Entries entries = Started(kind, enemy.id);
    entries.emplace_back("position", Number(enemy.position));
    entries.emplace_back("facing", Number(enemy.facing));
    entries.emplace_back("scale", Number(enemy.scale));
    entries.emplace_back("health", std::to_string(enemy.health));
    entries.emplace_back("pixelPerEnemy", std::to_string(enemy.pixelPerEnemy));
    entries.emplace_back("distanceToActive", Number(enemy.distanceToActive));
    entries.emplace_back("enemyAttackDistance", Number(enemy.enemyAttackDistance));
    entries.emplace_back("bossAttackedBackDistance", Number(enemy.bossAttackedBackDistance));
    entries.emplace_back("bossAttackedScaled", Number(enemy.bossAttackedScaled));
    return Braced(entries);
}

std::vector<std::string> ElementTexts(const LevelDescription& level) {
    std::vector<std::string> texts;
    for (const LevelGround& ground : level.grounds) {
        Entries entries = Started("ground", ground.id);
        AddBox(entries, ground.box);
        entries.emplace_back("color", Quoted(LevelColor::Format(ground.color)));
        texts.push_back(Braced(entries));
    }
    for (const LevelWall& wall : level.walls) {
        Entries entries = Started("wall", wall.id);
        AddBox(entries, wall.box);
        entries.emplace_back("color", Quoted(LevelColor::Format(wall.color)));
        entries.emplace_back("visible", Flag(wall.visible));
        entries.emplace_back("passable", Flag(wall.passable));
        texts.push_back(Braced(entries));
    }
    for (const LevelBridge& bridge : level.bridges) {
        Entries entries = Started("bridge", bridge.id);
        AddBox(entries, bridge.contact);
        entries.emplace_back("block", BoxText(bridge.block));
        entries.emplace_back("van", BoxText(bridge.van));
        entries.emplace_back("IsActive", Flag(bridge.IsActive));
        texts.push_back(Braced(entries));
    }
    for (const LevelPixel& pixel : level.pixels) {
        Entries entries = Started("pixel", pixel.id);
        entries.emplace_back("position", Number(pixel.position));
        entries.emplace_back("color", Quoted(LevelColor::Format(pixel.color)));
        texts.push_back(Braced(entries));
    }
    for (const LevelPixelGroup& group : level.pixelGroups) {
        Entries entries = Started("pixelGroup", group.id);
        entries.emplace_back("position", Number(group.position));
        entries.emplace_back("grid", "[" + std::to_string(group.columns) + ", " + std::to_string(group.rows) + "]");
        entries.emplace_back("spacing", Number(group.spacing));
        entries.emplace_back("color", Quoted(LevelColor::Format(group.color)));
        entries.emplace_back("timeToCollect", Number(group.timeToCollect));
        texts.push_back(Braced(entries));
    }
    for (const LevelWeaponPad& pad : level.weaponPads) {
        Entries entries = Started("weaponPad", pad.id);
        entries.emplace_back("position", Number(pad.position));
        entries.emplace_back("facing", Number(pad.facing));
        entries.emplace_back("weaponType", Quoted(LevelWeaponPad::NameOf(pad.weaponType)));
        entries.emplace_back("price", std::to_string(pad.price));
        texts.push_back(Braced(entries));
    }
    for (const LevelEnemy& enemy : level.enemies) texts.push_back(EnemyText("enemy", enemy));
    for (const LevelEnemy& boss : level.bosses) texts.push_back(EnemyText("boss", boss));
    return texts;
}

}  // namespace

// --- reading ---

LevelFile LevelFile::Parse(std::string_view text, std::string fileName) {
    LevelFile file(std::move(fileName));
    try {
        file.ParseText(text);
    } catch (const std::exception& error) {
        // NOTE: nothing here should throw; this keeps a broken file from ever ending the program.
        file.Add("(file)", "could not be read: " + ParserMessage(error));
    }
    return file;
}

LevelFile LevelFile::Read(const std::filesystem::path& path, std::string fileName) {
    if (fileName.empty()) fileName = path.string();
    LevelFile failed(fileName);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        failed.Add("(file)", "no such file");
        return failed;
    }
    if (std::filesystem::is_directory(path, error)) {
        failed.Add("(file)", "is a folder, not a level file");
        return failed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        failed.Add("(file)", "cannot be read");
        return failed;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Parse(text, std::move(fileName));
}

std::vector<std::string> LevelFile::ProblemLines() const {
    std::vector<std::string> lines;
    for (const LevelProblem& problem : problems_) lines.push_back(problem.Line(fileName_));
    return lines;
}

void LevelFile::Add(std::string field, std::string message) {
    problems_.push_back({std::move(field), std::move(message)});
}

void LevelFile::ParseText(std::string_view text) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& error) {
        Add("(file)", "not JSON: " + ParserMessage(error));
        return;
    }
    if (!json.is_object()) {
        Add("(file)", "must be a JSON object {...}, got " + LevelFieldReader::Show(json));
        return;
    }
    for (std::string& path : JsonDuplicateKeys::Find(text))
        Add(std::move(path), "given twice; only the last one counts");
    ReadLevel(json);
}

void LevelFile::ReadLevel(const Json& json) {
    LevelFieldReader top(json, "", problems_);
    if (!ReadFormat(top)) return;
    top.Text("name", level_.name);
    ReadHero(top.Object("hero", Need::Required));
    ReadFinish(top.Object("finish", Need::Required));
    ReadElements(top.Take("elements", Need::Required));
    top.ReportUnknown();
    CheckIds();
    CheckPlacements();
}

bool LevelFile::ReadFormat(LevelFieldReader& top) {
    int format = CurrentFormat;
    if (!top.Whole("format", format, std::numeric_limits<int>::min(), Need::Required)) return true;
    if (format == CurrentFormat) return true;
    // A later format may mean other things by the same fields: reading on would only mislead.
    top.Problem("format",
                "this game reads format " + std::to_string(CurrentFormat) + ", got " + std::to_string(format));
    return false;
}

void LevelFile::ReadHero(const Json* json) {
    if (!json) return;
    LevelFieldReader reader(*json, "hero", problems_);
    if (reader.Vector("position", level_.hero.position, Need::Required)) {
        heroPlaced_ = true;
        Place(level_.hero.position, reader.PathOf("position"), false);
    }
    reader.Number("facing", level_.hero.facing);
    reader.Whole("pixelRate", level_.hero.pixelRate, 1);
    reader.ReportUnknown();
}

void LevelFile::ReadFinish(const Json* json) {
    if (!json) return;
    LevelFieldReader reader(*json, "finish", problems_);
    if (ReadBox(reader, level_.finish, false)) {
        finishPlaced_ = true;
        Place(level_.finish.position, reader.PathOf("position"), false);
    }
    reader.ReportUnknown();
}

void LevelFile::ReadElements(const Json* json) {
    if (!json) return;
    if (!json->is_array()) {
        Add("elements", "must be a list [...] of elements, got " + LevelFieldReader::Show(*json));
        return;
    }
    for (std::size_t i = 0; i < json->size(); ++i) ReadElement((*json)[i], "elements[" + std::to_string(i) + "]");
    if (level_.grounds.empty()) Add("elements", "no ground; the hero needs ground to stand on");
}

void LevelFile::ReadElement(const Json& json, const std::string& path) {
    if (!json.is_object()) {
        Add(path, "must be an object {...}, got " + LevelFieldReader::Show(json));
        return;
    }
    LevelFieldReader reader(json, path, problems_);
    std::string kind;
    if (!reader.Text("kind", kind, Need::Required)) return;
    const ElementReader read = ReaderOf(kind);
    if (!read) {
        std::string message = "unknown element kind " + LevelFieldReader::Show(Json(kind));
        std::string_view close = LevelFieldReader::Suggest(kind, Kinds);
        if (!close.empty()) message += " (did you mean \"" + std::string(close) + "\"?)";
        reader.Problem("kind", std::move(message));
        return;
    }
    (this->*read)(reader);
    reader.ReportUnknown();
}

LevelFile::ElementReader LevelFile::ReaderOf(std::string_view kind) {
    static const std::pair<std::string_view, ElementReader> Readers[] = {
        {"ground", &LevelFile::ReadGround},         {"wall", &LevelFile::ReadWall},
        {"bridge", &LevelFile::ReadBridge},         {"pixel", &LevelFile::ReadPixel},
        {"pixelGroup", &LevelFile::ReadPixelGroup}, {"weaponPad", &LevelFile::ReadWeaponPad},
        {"enemy", &LevelFile::ReadEnemy},           {"boss", &LevelFile::ReadBoss},
    };
    for (const auto& [name, read] : Readers)
        if (name == kind) return read;
    return nullptr;
}

// --- element kinds ---

void LevelFile::ReadGround(LevelFieldReader& reader) {
    LevelGround ground;
    ReadId(reader, ground.id);
    if (!ReadBox(reader, ground.box, true)) geometryBroken_ = true;
    reader.Colour("color", ground.color);
    level_.grounds.push_back(std::move(ground));
}

void LevelFile::ReadWall(LevelFieldReader& reader) {
    LevelWall wall;
    ReadId(reader, wall.id);
    ReadBox(reader, wall.box, true);
    reader.Colour("color", wall.color);
    reader.Flag("visible", wall.visible);
    reader.Flag("passable", wall.passable);
    level_.walls.push_back(std::move(wall));
}

void LevelFile::ReadBridge(LevelFieldReader& reader) {
    LevelBridge bridge;
    ReadId(reader, bridge.id);
    ReadBox(reader, bridge.contact, false);
    ReadPart(reader, "block", bridge.block);
    if (!ReadPart(reader, "van", bridge.van)) geometryBroken_ = true;
    reader.Flag("IsActive", bridge.IsActive);
    level_.bridges.push_back(std::move(bridge));
}

void LevelFile::ReadPixel(LevelFieldReader& reader) {
    LevelPixel pixel;
    ReadId(reader, pixel.id);
    if (reader.Vector("position", pixel.position, Need::Required))
        Place(pixel.position, reader.PathOf("position"), true);
    reader.Colour("color", pixel.color);
    level_.pixels.push_back(std::move(pixel));
}

void LevelFile::ReadPixelGroup(LevelFieldReader& reader) {
    LevelPixelGroup group;
    ReadId(reader, group.id);
    const bool placed = reader.Vector("position", group.position, Need::Required);
    const bool laidOut = ReadLayout(reader, group);
    const bool spaced = !reader.Take("spacing") || reader.Number("spacing", group.spacing, Limit::AboveZero);
    reader.Colour("color", group.color);
    reader.Number("timeToCollect", group.timeToCollect, Limit::ZeroOrMore);
    if (placed && laidOut && spaced)
        for (engine::Vec3 piece : group.PiecePositions())
            Place(piece, reader.PathOf("position"), true, "the piece at " + Number(piece));
    level_.pixelGroups.push_back(std::move(group));
}

bool LevelFile::ReadLayout(LevelFieldReader& reader, LevelPixelGroup& group) {
    const Json* count = reader.Take("count");
    const Json* grid = reader.Take("grid");
    if (count && grid) {
        reader.Problem("count", "give either count (one row along +Z) or grid [columns, rows], not both");
        return false;
    }
    if (count) {
        group.columns = 1;
        if (!reader.Whole("count", group.rows, 1)) return false;
    } else if (grid) {
        const bool twoWholes =
            grid->is_array() && grid->size() == 2 && std::all_of(grid->begin(), grid->end(), [](const Json& n) {
                return n.is_number_integer() && n.get<long long>() >= 1 && n.get<long long>() <= MaxGroupPieces;
            });
        if (!twoWholes) {
            reader.Problem("grid", "must be two whole numbers [columns, rows], each 1 or more, got " +
                                       LevelFieldReader::Show(*grid));
            return false;
        }
        group.columns = (*grid)[0].get<int>();
        group.rows = (*grid)[1].get<int>();
    }
    if (group.Count() <= MaxGroupPieces) return true;
    reader.Problem(count ? "count" : "grid", "too many pieces: " + std::to_string(group.Count()) + ", at most " +
                                                 std::to_string(MaxGroupPieces) + " in one group");
    group.columns = group.rows = 1;
    return false;
}

void LevelFile::ReadWeaponPad(LevelFieldReader& reader) {
    LevelWeaponPad pad;
    ReadId(reader, pad.id);
    if (reader.Vector("position", pad.position, Need::Required)) Place(pad.position, reader.PathOf("position"), false);
    reader.Number("facing", pad.facing);
    std::string weapon;
    if (reader.Text("weaponType", weapon, Need::Required)) {
        if (auto type = LevelWeaponPad::Named(weapon))
            pad.weaponType = *type;
        else
            reader.Problem("weaponType", "must be \"Rocket\", \"MachineGun\" or \"Tank\", got " +
                                             LevelFieldReader::Show(Json(weapon)));
    }
    reader.Whole("price", pad.price, 0);
    level_.weaponPads.push_back(std::move(pad));
}

void LevelFile::ReadEnemy(LevelFieldReader& reader) { level_.enemies.push_back(ReadEnemyFields(reader)); }
void LevelFile::ReadBoss(LevelFieldReader& reader) { level_.bosses.push_back(ReadEnemyFields(reader)); }

LevelEnemy LevelFile::ReadEnemyFields(LevelFieldReader& reader) {
    LevelEnemy enemy;
    ReadId(reader, enemy.id);
    if (reader.Vector("position", enemy.position, Need::Required))
        Place(enemy.position, reader.PathOf("position"), false);
    reader.Number("facing", enemy.facing);
    reader.Number("scale", enemy.scale, Limit::AboveZero);
    reader.Whole("health", enemy.health, 1);
    reader.Whole("pixelPerEnemy", enemy.pixelPerEnemy, 0);
    reader.Number("distanceToActive", enemy.distanceToActive, Limit::AboveZero);
    const bool attackRead = reader.Number("enemyAttackDistance", enemy.enemyAttackDistance, Limit::AboveZero);
    reader.Number("bossAttackedBackDistance", enemy.bossAttackedBackDistance, Limit::ZeroOrMore);
    reader.Number("bossAttackedScaled", enemy.bossAttackedScaled, Limit::AboveZero);
    if (enemy.enemyAttackDistance < enemy.distanceToActive) return enemy;
    // Reaching the hero before it would run: it stands still and kills on contact.
    if (attackRead)
        reader.Problem("enemyAttackDistance", "must be below distanceToActive (" + Number(enemy.distanceToActive) +
                                                  "), got " + Number(enemy.enemyAttackDistance) +
                                                  "; the enemy would never run");
    else
        reader.Problem("distanceToActive", "must be above enemyAttackDistance (" + Number(enemy.enemyAttackDistance) +
                                               "), got " + Number(enemy.distanceToActive) +
                                               "; the enemy would never run");
    return enemy;
}

// --- parts shared by the kinds ---

void LevelFile::ReadId(LevelFieldReader& reader, std::string& id) {
    if (!reader.Text("id", id)) return;
    if (id.empty()) {
        reader.Problem("id", "must not be empty; leave it out for none");
        return;
    }
    ids_.emplace_back(id, reader.PathOf("id"));
}

bool LevelFile::ReadBox(LevelFieldReader& reader, LevelBox& box, bool sizeRequired) {
    const bool placed = reader.Vector("position", box.position, Need::Required);
    const Need sizeNeed = sizeRequired ? Need::Required : Need::Optional;
    const bool sized = reader.Size("size", box.size, sizeNeed) || (!sizeRequired && !reader.Take("size"));
    const bool turned = reader.Number("yaw", box.yaw) || !reader.Take("yaw");
    return placed && sized && turned;
}

bool LevelFile::ReadPart(LevelFieldReader& reader, std::string_view key, LevelBox& box) {
    const Json* part = reader.Object(key, Need::Required);
    if (!part) return false;
    LevelFieldReader partReader(*part, reader.PathOf(key), problems_);
    const bool read = ReadBox(partReader, box, true);
    partReader.ReportUnknown();
    return read;
}

void LevelFile::Place(engine::Vec3 point, std::string field, bool deckCounts, std::string which) {
    placements_.push_back({point, std::move(field), deckCounts, std::move(which)});
}

// --- checks over the whole level ---

void LevelFile::CheckIds() {
    std::map<std::string, std::string> firstUse;
    for (const auto& [id, path] : ids_) {
        auto [first, fresh] = firstUse.emplace(id, path);
        if (!fresh) Add(path, "duplicate id " + Quoted(id) + ", first given at " + first->second);
    }
}

bool LevelFile::OverGround(const Placement& placement) const {
    for (const LevelGround& ground : level_.grounds)
        if (ground.box.Covers(placement.point)) return true;
    if (!placement.deckCounts) return false;
    for (const LevelBridge& bridge : level_.bridges)
        if (bridge.van.Covers(placement.point)) return true;
    return false;
}

void LevelFile::CheckPlacements() {
    if (heroPlaced_ && finishPlaced_ && level_.finish.Contains(level_.hero.position))
        Add("finish", "the hero starts inside it, so the level would be completed at once");
    if (level_.grounds.empty() || geometryBroken_) return;
    std::string lastReported;
    for (const Placement& placement : placements_) {
        // One problem per field: a pixel group over the void would otherwise give one per piece.
        if (placement.field == lastReported || OverGround(placement)) continue;
        const std::string where = placement.deckCounts ? "any ground or bridge deck" : "any ground";
        const std::string what = placement.which.empty() ? "not above " : placement.which + " is not above ";
        Add(placement.field, what + where);
        lastReported = placement.field;
    }
}

// --- writing ---

std::string LevelFile::Write(const LevelDescription& level) {
    Entries hero{{"position", Number(level.hero.position)},
                 {"facing", Number(level.hero.facing)},
                 {"pixelRate", std::to_string(level.hero.pixelRate)}};
    std::string text = "{\n";
    text += "  \"format\": " + std::to_string(CurrentFormat) + ",\n";
    text += "  \"name\": " + Quoted(level.name) + ",\n";
    text += "  \"hero\": " + Braced(hero) + ",\n";
    text += "  \"finish\": " + BoxText(level.finish) + ",\n";
    const std::vector<std::string> elements = ElementTexts(level);
    if (elements.empty()) return text + "  \"elements\": []\n}\n";
    text += "  \"elements\": [\n";
    for (std::size_t i = 0; i < elements.size(); ++i)
        text += "    " + elements[i] + (i + 1 < elements.size() ? ",\n" : "\n");
    return text + "  ]\n}\n";
}
