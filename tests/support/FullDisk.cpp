/*
 * Lowers the process's soft file size limit until destruction.
 */
#include "tests/support/FullDisk.h"

#include <signal.h>

namespace testsupport {

FullDisk::FullDisk(std::size_t bytes) {
    // Ignored before the limit drops, since this signal's default action ends the process.
    handler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &before_);
    rlimit limit = before_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    ::signal(SIGXFSZ, handler_);
}

}  // namespace testsupport
