#pragma once
// Whole-file reads and crash-safe whole-file writes: the new contents go to a temporary file in the same
// folder ("<name>.tmp<pid>.<n>"), are flushed to disk, and replace the old file by a rename, so a reader
// sees either the old file or the new one, never a half-written one. A process killed in the middle of
// a write leaves its temporary file behind; RemoveStaleTemporaries clears those at the next start.
//
// Failures are answered with false or nothing, and, when the caller passes a `reason`, a few words on
// what failed, naming the file and the system's own words ("cannot write /data/save.dat: No space left
// on device"), for a log line or a message to the player.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    /// The steps of a write, in their order. Before each one the step hook, when set, is called.
    enum class Step {
        /// The temporary file is open and empty.
        Write,
        /// The contents are written, not yet flushed to disk.
        Flush,
        /// The temporary file is whole on disk; the old file is still in place.
        Rename,
        /// The new file has replaced the old one; the folder's entry is not yet flushed.
        FolderFlush,
    };
    /// Called before each step of every write, on the writing thread.
    using StepHook = void (*)(Step step);

    /// Replaces `path` with `contents`; creates missing folders. False (and the old file untouched) on
    /// any failure, with the reason in `reason` when given.
    static bool Write(const std::filesystem::path& path, std::string_view contents, std::string* reason = nullptr);
    /// The whole file, or nothing when it cannot be read, is not a plain file (a folder, a device, a
    /// pipe) or holds more than `mostBytes`; the reason in `reason` when given.
    static std::optional<std::string> Read(const std::filesystem::path& path,
                                           std::size_t mostBytes = std::numeric_limits<std::size_t>::max(),
                                           std::string* reason = nullptr);
    /// Copies `path` to `backup`, replacing an older backup. False on failure.
    static bool KeepBackup(const std::filesystem::path& path, const std::filesystem::path& backup);
    /// Moves `path` to `backup` (replacing an older backup), by a rename, or by a copy and a removal
    /// where a rename is refused. False, with `path` left where it was, on failure.
    static bool MoveAside(const std::filesystem::path& path, const std::filesystem::path& backup,
                          std::string* reason = nullptr);
    /// Removes the temporary files that writes of `path` left behind in a process that no longer runs;
    /// those of running processes (this one included) stay. Returns how many it removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& path);

    /// Test hook: `hook` is called before each step of every write from now on; nullptr for none (as in
    /// the game). Lets a test stop a writer at a chosen step, to kill it there.
    static void SetStepHook(StepHook hook);
};

}  // namespace engine
