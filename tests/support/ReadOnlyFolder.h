#pragma once
// Makes a folder read-only for the calling thread while it lives, as a folder on a read-only disk or
// one the player may not write to: nothing can be made, removed or renamed in it. Run as root (as CI
// may), permissions alone would not stop a write, so the thread also gives up the capabilities that
// override them, and takes them back at the end.
#include <cstdint>
#include <filesystem>

namespace testsupport {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::filesystem::path folder_;
    /// The thread's effective capabilities before (their low word), when they were lowered.
    bool lowered_ = false;
    std::uint32_t effective_ = 0;
};

}  // namespace testsupport
