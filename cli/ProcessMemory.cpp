#include "cli/ProcessMemory.h"

#include <fstream>
#include <string>

namespace {

/// A "Name:  1234 kB" line of /proc/self/status in megabytes.
double StatusMegabytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with(name + ":")) continue;
        try {
            return std::stod(line.substr(name.size() + 1)) / 1024.0;
        } catch (const std::exception&) {
            return 0.0;
        }
    }
    return 0.0;
}

}  // namespace

double ProcessMemory::ResidentMegabytes() { return StatusMegabytes("VmRSS"); }

double ProcessMemory::PeakMegabytes() { return StatusMegabytes("VmHWM"); }

bool ProcessMemory::RestartPeak() {
    // "5" resets the peak resident set size to the present one.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}
