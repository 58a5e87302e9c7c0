/*
 * Turns a profile record into an encrypted file and back, by way of JSON text, Security and
 * AtomicFile. Read runs the stages in order and stops at the first that fails, with a status and a
 * text saying why. Write runs them the other way round. Both catch Security::Error here and report
 * it as an ordinary result, and nothing is kept between calls.
 */
#include "services/SaveFile.h"

#include <system_error>

#include "engine/AtomicFile.h"
#include "engine/JsonRecord.h"
#include "services/SaveFileLimits.h"
#include "services/Security.h"

namespace Kembra {

// The name is appended as plain text and no separator is added, so the folder and the name must
// supply it between them.
std::filesystem::path SaveFile::In(const std::filesystem::path& folder) {
    return std::filesystem::path(folder.string() + std::string(Profile::SaveFile));
}

std::filesystem::path SaveFile::BackupOf(const std::filesystem::path& file) {
    return std::filesystem::path(file.string() + ".bad");
}

SaveFile::Loaded SaveFile::Read(const std::filesystem::path& file) {
    Loaded loaded;
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty() && std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
        loaded.status = Status::Unreadable;
        loaded.problem = folder.string() + " is a file, not a folder";
        return loaded;
    }
    // symlink_status looks at the link itself, so a dangling link counts as something there and
    // not as Missing, the status Loaded starts with.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return loaded;
    // From here every early return means Unreadable; only a parsed record changes that.
    loaded.status = Status::Unreadable;
    std::string reason;
    std::optional<std::string> text = engine::AtomicFile::Read(file, SaveFileLimits::MostFileBytes, &reason);
    if (!text) {
        loaded.problem = reason;
        return loaded;
    }
    try {
        loaded.json = Security::Decrypt(*text, Profile::Passphase);
    } catch (const Security::Error&) {
        loaded.problem = file.string() + " cannot be decrypted (damaged, or written with another pass phrase)";
        return loaded;
    }
    // json stays filled when parsing fails, so a caller can still get at the decrypted text.
    loaded.record = engine::JsonRecord::Parse<Profile::UserData>(loaded.json);
    if (!loaded.record) {
        loaded.problem = file.string() + " decrypts, but to text that is not a profile record";
        return loaded;
    }
    loaded.status = Status::Ok;
    return loaded;
}

std::string SaveFile::ToJson(const Profile::UserData& record) { return engine::JsonRecord::Write(record); }

bool SaveFile::Write(const std::filesystem::path& file, const Profile::UserData& record, std::string* reason) {
    const std::string json = ToJson(record);
    // Checked before encrypting, since a larger record could make a file past the size Read
    // accepts.
    if (json.size() > SaveFileLimits::MostRecordBytes) {
        if (reason)
            *reason = "the profile record is " + std::to_string(json.size()) + " bytes, more than the " +
                      std::to_string(SaveFileLimits::MostRecordBytes) + " a save file may hold";
        return false;
    }
    try {
        return engine::AtomicFile::Write(file, Security::Encrypt(json, Profile::Passphase), reason);
    } catch (const Security::Error& error) {
        if (reason) *reason = std::string("cannot encrypt the profile: ") + error.what();
        return false;
    }
}

}  // namespace Kembra
