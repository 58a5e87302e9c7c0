#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>

namespace engine {

namespace {

constexpr std::string_view TemporaryMark = ".tmp";

std::atomic<AtomicFile::StepHook> stepHook{nullptr};

void Reach(AtomicFile::Step step) {
    if (AtomicFile::StepHook hook = stepHook.load(std::memory_order_relaxed)) hook(step);
}

/// The system's words for `error` ("No space left on device").
std::string SystemWords(int error) { return std::error_code(error, std::generic_category()).message(); }

/// Writes `text` into `reason` when the caller asked for one; false, for `return Fail(...)`.
bool Fail(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
    return false;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

/// Makes the folder a file is written into; false with the reason when it is not there afterwards.
bool MakeFolder(const std::filesystem::path& folder, std::string* reason) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::error_code made = ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    if (std::filesystem::exists(folder, ec)) return Fail(reason, folder.string() + " is a file, not a folder");
    return Fail(reason, "cannot make the folder " + folder.string() + ": " + made.message());
}

/// Whether a temporary file's name, after "<name>.tmp", is "<pid>.<n>" of a process that has ended.
bool LeftByEndedProcess(std::string_view rest) {
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) return false;
    long pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dot, pid);
    if (error != std::errc() || end != rest.data() + dot || pid <= 0) return false;
    for (char c : rest.substr(dot + 1))
        if (c < '0' || c > '9') return false;
    if (pid == ::getpid()) return false;
    // Signal 0 only asks whether the process is there; EPERM means it is, under another user.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, std::string* reason) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!MakeFolder(folder, reason)) return false;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return Fail(reason, path.string() + " is a folder, not a file");
    // A name of its own for every write, so that writers on other threads never share a temporary file.
    static std::atomic<unsigned> writes{0};
    std::filesystem::path temp = path;
    temp += std::string(TemporaryMark) + std::to_string(::getpid()) + "." + std::to_string(writes++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(reason, "cannot write in " + folder.string() + ": " + SystemWords(errno));
    Reach(Step::Write);
    bool ok = WriteAll(fd, contents);
    if (ok) Reach(Step::Flush);
    ok = ok && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) {
        Reach(Step::Rename);
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
        error = errno;
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        return Fail(reason, "cannot write " + path.string() + ": " + SystemWords(error));
    }
    Reach(Step::FolderFlush);
    // Make the rename itself durable.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::size_t mostBytes,
                                            std::string* reason) {
    // Not blocking: opening a pipe with no writer would wait for one.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        Fail(reason, "cannot read " + path.string() + ": " + SystemWords(errno));
        return std::nullopt;
    }
    struct stat status {};
    std::string problem;
    if (::fstat(fd, &status) != 0)
        problem = "cannot read " + path.string() + ": " + SystemWords(errno);
    else if (S_ISDIR(status.st_mode))
        problem = path.string() + " is a folder, not a file";
    else if (!S_ISREG(status.st_mode))
        problem = path.string() + " is not a regular file";
    else if (static_cast<std::uintmax_t>(status.st_size) > mostBytes)
        problem = path.string() + " is larger than " + std::to_string(mostBytes) + " bytes";
    std::string contents;
    char chunk[65536];
    while (problem.empty()) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) problem = "cannot read " + path.string() + ": " + SystemWords(errno);
        if (n <= 0) break;
        contents.append(chunk, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (contents.size() > mostBytes)
            problem = path.string() + " is larger than " + std::to_string(mostBytes) + " bytes";
    }
    ::close(fd);
    if (!problem.empty()) {
        Fail(reason, std::move(problem));
        return std::nullopt;
    }
    return contents;
}

bool AtomicFile::KeepBackup(const std::filesystem::path& path, const std::filesystem::path& backup) {
    auto contents = Read(path);
    return contents && Write(backup, *contents);
}

bool AtomicFile::MoveAside(const std::filesystem::path& path, const std::filesystem::path& backup,
                           std::string* reason) {
    if (::rename(path.c_str(), backup.c_str()) == 0) return true;
    const int renameError = errno;
    // A rename may be refused where a copy is not (a backup name taken by a folder is refused by both).
    std::error_code ec;
    if (KeepBackup(path, backup) && std::filesystem::remove(path, ec)) return true;
    return Fail(reason, "cannot move " + path.string() + " aside: " + SystemWords(renameError));
}

int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string prefix = path.filename().string() + std::string(TemporaryMark);
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !LeftByEndedProcess(std::string_view(name).substr(prefix.size()))) continue;
        std::error_code removeError;
        if (std::filesystem::remove(entry.path(), removeError)) ++removed;
    }
    return removed;
}

void AtomicFile::SetStepHook(StepHook hook) { stepHook.store(hook, std::memory_order_relaxed); }

}  // namespace engine
