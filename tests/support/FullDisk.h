#pragma once
// Makes every file of this process stop growing past `bytes` while it lives, as a full disk does: a
// write past it fails (with "File too large" rather than "No space left on device", through the same
// paths). The signal the kernel sends for it is ignored meanwhile, so the process goes on.
#include <sys/resource.h>

#include <cstddef>

namespace testsupport {

class FullDisk {
public:
    explicit FullDisk(std::size_t bytes);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit before_{};
    void (*handler_)(int) = nullptr;
};

}  // namespace testsupport
