#pragma once
// The save file on disk: where it lives, reading it back into a profile record, and writing a record as
// the encrypted text, replacing the old file atomically.
#include <filesystem>
#include <optional>
#include <string>

#include "services/Profile.h"

namespace Kembra {

class SaveFile {
public:
    enum class Status { Ok, Missing, Unreadable };
    struct Loaded {
        Status status = Status::Missing;
        /// The decrypted text, when it decrypted.
        std::string json;
        /// The record, when the text is one.
        std::optional<Profile::UserData> record;
    };

    /// The save file of the data folder `folder`.
    static std::filesystem::path In(const std::filesystem::path& folder);
    /// Where an unreadable save file is kept for recovery by hand.
    static std::filesystem::path BackupOf(const std::filesystem::path& file);
    static Loaded Read(const std::filesystem::path& file);
    /// The record as the save file's JSON text: the seven keys in order, no white space.
    static std::string ToJson(const Profile::UserData& record);
    /// Encrypts and writes; false (old file untouched) on any failure.
    static bool Write(const std::filesystem::path& file, const Profile::UserData& record);
};

}  // namespace Kembra
