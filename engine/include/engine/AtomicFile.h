#pragma once
// Whole-file reads and crash-safe whole-file writes: the new contents go to a temporary file in the same
// folder, are flushed to disk, and replace the old file by a rename, so a reader sees either the old file
// or the new one, never a half-written one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    /// Replaces `path` with `contents`; creates missing folders. False (and the old file untouched) on
    /// any failure.
    static bool Write(const std::filesystem::path& path, std::string_view contents);
    /// The whole file, or nothing when it cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    /// Copies `path` to `backup`, replacing an older backup. False on failure.
    static bool KeepBackup(const std::filesystem::path& path, const std::filesystem::path& backup);
};

}  // namespace engine
