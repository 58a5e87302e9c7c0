#pragma once
// The save file on disk: where it lives, reading it back into a profile record, and writing a record as
// the encrypted text, replacing the old file atomically. Both keep to SaveFileLimits.
#include <filesystem>
#include <optional>
#include <string>

#include "services/Profile.h"

namespace Kembra {

class SaveFile {
public:
    enum class Status {
        Ok,
        /// No save file (and the data folder is a folder, or not there at all).
        Missing,
        /// There is something at the save file's place that gives no record; `problem` says what.
        Unreadable,
    };
    struct Loaded {
        Status status = Status::Missing;
        /// The decrypted text, when it decrypted.
        std::string json;
        /// The record, when the text is one.
        std::optional<Profile::UserData> record;
        /// Why the file gives no record, naming it: "/data/save.dat is a folder, not a file", "/data is a
        /// file, not a folder", "/data/save.dat cannot be decrypted (damaged, or written with another
        /// pass phrase)"; empty unless Unreadable.
        std::string problem;
    };

    /// The save file of the data folder `folder`.
    static std::filesystem::path In(const std::filesystem::path& folder);
    /// Where an unreadable save file is kept for recovery by hand.
    static std::filesystem::path BackupOf(const std::filesystem::path& file);
    static Loaded Read(const std::filesystem::path& file);
    /// The record as the save file's JSON text: the seven keys in order, no white space.
    static std::string ToJson(const Profile::UserData& record);
    /// Encrypts and writes; false (old file untouched) on any failure, with the reason in `reason`
    /// when given. A record longer than SaveFileLimits::MostRecordBytes as JSON is not written.
    static bool Write(const std::filesystem::path& file, const Profile::UserData& record,
                      std::string* reason = nullptr);
};

}  // namespace Kembra
