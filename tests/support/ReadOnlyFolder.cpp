/*
 * Takes write permission off a folder and, if the calling thread can bypass permission checks,
 * drops that ability until destruction. The destructor has to run on the constructor's thread,
 * because the capabilities it restores are those of the thread it runs on.
 */
#include "tests/support/ReadOnlyFolder.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cassert>

namespace testsupport {

namespace {

// These capabilities are numbers 1, 2 and 3, so the mask is 14 and lies wholly in the first of the
// two 32-bit data words.
constexpr std::uint32_t Overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// Capabilities belong to each thread; the raw calls change the calling thread's only.
bool GetCapabilities(__user_cap_data_struct (&data)[2]) {
    // Process id 0 means the calling thread; version 3 of the interface fills two data elements.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetCapabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    using std::filesystem::perms;
    std::filesystem::permissions(folder_, perms::owner_read | perms::owner_exec | perms::group_read |
                                              perms::group_exec | perms::others_read | perms::others_exec);
    __user_cap_data_struct data[2]{};
    // An ordinary user holds none of these bits: lowered_ stays false and the destructor touches
    // only the permissions.
    if (!GetCapabilities(data) || (data[0].effective & Overrides) == 0) return;
    effective_ = data[0].effective;
    // Only the effective set shrinks. The permitted set keeps the bits, which is what lets the
    // destructor raise them again.
    data[0].effective &= ~Overrides;
    lowered_ = SetCapabilities(data);
    assert(lowered_ && "the thread could not give up its capabilities");
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (lowered_) {
        __user_cap_data_struct data[2]{};
        GetCapabilities(data);
        data[0].effective = effective_;
        SetCapabilities(data);
    }
    std::error_code ec;
    std::filesystem::permissions(folder_,
                                 std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                     std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                     std::filesystem::perms::others_exec,
                                 ec);
}

}  // namespace testsupport
