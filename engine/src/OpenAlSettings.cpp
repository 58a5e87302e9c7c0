#include "OpenAlSettings.h"

#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {

namespace {

/// What OpenAL Soft starts each of its lines with.
constexpr std::string_view LinePrefix = "AL lib: ";

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

/// A scratch file for OpenAL Soft's log in the temporary folder; empty when none can be made.
std::filesystem::path MakeScratchFile() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "openal-log-XXXXXX").string();
    if (ec) return {};
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return {};
    ::close(fd);
    return pattern;
}

}  // namespace

OpenAlSettings::OpenAlSettings() {
    if (!IsSet("ALSOFT_LOGFILE")) logFile_ = MakeScratchFile();
    if (!logFile_.empty()) {
        setLogFile_ = SetUnlessSet("ALSOFT_LOGFILE", logFile_.c_str());
        setLogLevel_ = SetUnlessSet("ALSOFT_LOGLEVEL", LogLevel);
    }
    const std::string cards = AtomicFile::Read("/proc/asound/cards").value_or("");
    if (!ListsASoundCard(cards)) setDrivers_ = SetUnlessSet("ALSOFT_DRIVERS", DriversWithoutAlsa);
}

OpenAlSettings::~OpenAlSettings() {
    Forward();
    std::error_code ec;
    if (!logFile_.empty()) std::filesystem::remove(logFile_, ec);
    if (setLogFile_) ::unsetenv("ALSOFT_LOGFILE");
    if (setLogLevel_) ::unsetenv("ALSOFT_LOGLEVEL");
    if (setDrivers_) ::unsetenv("ALSOFT_DRIVERS");
}

bool OpenAlSettings::SetUnlessSet(const char* name, const char* value) {
    if (IsSet(name)) return false;
    ::setenv(name, value, 1);
    return true;
}

void OpenAlSettings::Forward() {
    if (logFile_.empty()) return;
    // OpenAL Soft's log is a buffered stream of its own; flushing every output stream of the process
    // is the one way to reach it.
    std::fflush(nullptr);
    std::ifstream in(logFile_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(forwarded_));
    for (std::string line; std::getline(in, line);) {
        // Only whole lines: the rest is forwarded once OpenAL Soft has finished it.
        if (in.eof()) break;
        forwarded_ += line.size() + 1;
        if (line.starts_with(LinePrefix)) line.erase(0, LinePrefix.size());
        if (!line.empty()) Log::Debug("Audio: OpenAL: " + line);
    }
}

bool OpenAlSettings::ListsASoundCard(std::string_view cards) {
    // Each card is a line that starts with its number: " 0 [PCH            ]: HDA-Intel - HDA Intel PCH".
    std::istringstream lines{std::string(cards)};
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && std::isdigit(static_cast<unsigned char>(line[first]))) return true;
    }
    return false;
}

}  // namespace engine
