/*
 * Moves a profile between the save file and plain JSON streams, returning an exit code with any
 * problem reported on the error stream. Show reads and prints without making a folder. Write
 * checks its input completely before it touches the disk, so rejected input leaves an existing
 * save as it was.
 */
#include "cli/SaveCommand.h"

#include <istream>
#include <iterator>
#include <ostream>

#include "cli/DataFolder.h"
#include "cli/GameFacts.h"
#include "engine/JsonRecord.h"
#include "services/SaveFile.h"
#include "services/SaveFileLimits.h"

using Kembra::SaveFile;

SaveCommand::SaveCommand(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path SaveCommand::File() const {
    // The default folder is looked up at each call, not stored at construction.
    return SaveFile::In(folder_.empty() ? GameFacts::DefaultDataFolder() : folder_);
}

int SaveCommand::Show(std::ostream& out, std::ostream& err) const {
    const std::filesystem::path file = File();
    SaveFile::Loaded loaded = SaveFile::Read(file);
    if (loaded.status == SaveFile::Status::Missing) {
        err << "pixelhaul: no save file at " << file.string() << "\n";
        return 2;
    }
    // What stands in the file's place: a folder, a data folder that is a file, damaged bytes...
    if (!loaded.record) {
        err << "pixelhaul: " << loaded.problem << "\n";
        return 2;
    }
    out << loaded.json << "\n";
    return 0;
}

int SaveCommand::Write(std::istream& in, std::ostream& out, std::ostream& err) const {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The whole input is parsed as one record, so empty input ends in the error below.
    auto record = engine::JsonRecord::Parse<Kembra::Profile::UserData>(text);
    if (!record) {
        err << "pixelhaul: standard input is not a profile record (a JSON object with the profile's keys)\n";
        return 2;
    }
    // The limit applies to the record as serialised again, not to the text that came in, so extra
    // whitespace in the input does not count.
    if (const std::size_t bytes = SaveFile::ToJson(*record).size(); bytes > SaveFileLimits::MostRecordBytes) {
        err << "pixelhaul: the profile record is " << bytes << " bytes, more than the "
            << SaveFileLimits::MostRecordBytes << " a save file may hold\n";
        return 2;
    }
    DataFolder folder(folder_, DataFolder::Owner::Player);
    std::string error;
    if (!folder.Make(error)) {
        err << "pixelhaul: " << error << "\n";
        return 2;
    }
    // The path comes from the folder object once Make has succeeded, not from File(), so the save
    // goes into the folder just prepared.
    const std::filesystem::path file = SaveFile::In(folder.path());
    std::string reason;
    if (!SaveFile::Write(file, *record, &reason)) {
        err << "pixelhaul: " << reason << "\n";
        return 1;
    }
    out << "wrote " << file.string() << "\n";
    return 0;
}
