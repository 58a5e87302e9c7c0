#include "services/SaveFile.h"

#include <system_error>

#include "engine/AtomicFile.h"
#include "engine/JsonRecord.h"
#include "services/Security.h"

namespace Kembra {

std::filesystem::path SaveFile::In(const std::filesystem::path& folder) {
    return std::filesystem::path(folder.string() + std::string(Profile::SaveFile));
}

std::filesystem::path SaveFile::BackupOf(const std::filesystem::path& file) {
    return std::filesystem::path(file.string() + ".bad");
}

SaveFile::Loaded SaveFile::Read(const std::filesystem::path& file) {
    Loaded loaded;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return loaded;
    loaded.status = Status::Unreadable;
    std::optional<std::string> text = engine::AtomicFile::Read(file);
    if (!text) return loaded;
    try {
        loaded.json = Security::Decrypt(*text, Profile::Passphase);
    } catch (const Security::Error&) {
        return loaded;
    }
    loaded.record = engine::JsonRecord::Parse<Profile::UserData>(loaded.json);
    if (loaded.record) loaded.status = Status::Ok;
    return loaded;
}

std::string SaveFile::ToJson(const Profile::UserData& record) { return engine::JsonRecord::Write(record); }

bool SaveFile::Write(const std::filesystem::path& file, const Profile::UserData& record) {
    try {
        return engine::AtomicFile::Write(file, Security::Encrypt(ToJson(record), Profile::Passphase));
    } catch (const Security::Error&) {
        return false;
    }
}

}  // namespace Kembra
