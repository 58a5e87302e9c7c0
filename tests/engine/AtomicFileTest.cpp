/*
 * Exercises AtomicFile on real files: exact round trips, replacement, failures and their reason
 * texts, read limits, stale temporaries, moving aside, backups and concurrent writers. The fixture
 * gives each test its own empty folder, and Files() lists that folder so a test can prove that no
 * temporary was left beside the target. Writes that must break midway run in a forked child under
 * a file size limit, while the parent, which keeps its own limits, inspects what the child left on
 * disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/AtomicFile.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ReadOnlyFolder.h"

using engine::AtomicFile;

namespace {

// The process id keeps test binaries running side by side apart, and the counter keeps tests
// within one process apart.
class AtomicFileWrite : public ::testing::Test {
protected:
    AtomicFileWrite() {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("pixelhaul-atomic-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A folder left by an earlier process that had the same id would otherwise add its files
        // to what Files() returns.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~AtomicFileWrite() override {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Lists the top level only, folders included. Directory iteration has no defined order, so the
    // names are sorted and tests compare against sorted lists.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    /// Runs `body` in a child process whose files may grow to `limit` bytes; gives the wait status.
    template <class F>
    int InChildWithFileSizeLimit(rlim_t limit, bool ignoreSignal, F body) {
        ::fflush(nullptr);
        // The child works on the same folder on disk, but its limits and signal settings die with
        // it. A true result from `body` becomes exit status 0, a false one 1.
        pid_t child = ::fork();
        if (child == 0) {
            // The default action of SIGXFSZ dumps core, so the core size is set to zero to keep
            // the deliberate crash from leaving a core file.
            rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            // This picks the kind of failure: with SIGXFSZ ignored, a write past the limit returns
            // the error EFBIG; otherwise the signal kills the child inside the write.
            if (ignoreSignal) ::signal(SIGXFSZ, SIG_IGN);
            rlimit small{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &small);
            ::_exit(body() ? 0 : 1);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        return status;
    }
    std::filesystem::path folder;
};

TEST_F(AtomicFileWrite, WrittenBytesReadBackExactly) {
    // The third entry passes its length, 15, because construction from a plain literal would stop
    // at the NUL and keep 4 bytes.
    const std::vector<std::string> contents = {
        "hello", "", std::string("nul \0 inside\n\r\n", 15), std::string(1 << 20, 'z'), "\xff\xfe binary",
    };
    // Each round replaces the same file, so sizes go both up and down: the last entry, 9 bytes,
    // must leave nothing of the 1 MiB before it.
    for (const std::string& c : contents) {
        SCOPED_TRACE(c.size());
        ASSERT_TRUE(AtomicFile::Write(folder / "file.dat", c));
        EXPECT_EQ(AtomicFile::Read(folder / "file.dat"), std::optional<std::string>(c));
    }
}

TEST_F(AtomicFileWrite, ReplacingAFileLeavesNoTemporaryFilesBehind) {
    // The first text is longer on purpose: writing over it in place without truncating would leave
    // its tail after "second".
    ASSERT_TRUE(AtomicFile::Write(folder / "save.json", "first, and longer than the second"));
    ASSERT_TRUE(AtomicFile::Write(folder / "save.json", "second"));
    EXPECT_EQ(AtomicFile::Read(folder / "save.json"), std::optional<std::string>("second"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"save.json"}));
}

TEST_F(AtomicFileWrite, MissingFoldersAreMade) {
    // Neither "a" nor "a/b" exists yet, so more than one level has to be created.
    ASSERT_TRUE(AtomicFile::Write(folder / "a" / "b" / "c.txt", "deep"));
    EXPECT_EQ(AtomicFile::Read(folder / "a" / "b" / "c.txt"), std::optional<std::string>("deep"));
}

TEST_F(AtomicFileWrite, WriteWhereNoFileCanBeFailsAndChangesNothing) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // Write is tried.
    std::ofstream(folder / "plain") << "a file, not a folder";
    std::filesystem::create_directories(folder / "folder" / "inside");
    EXPECT_FALSE(AtomicFile::Write(folder / "plain" / "child.txt", "x")) << "the folder would be a file";
    EXPECT_FALSE(AtomicFile::Write(folder / "folder", "x")) << "the target is a folder";
    // Here a folder would have to be created below a plain file, one level further than in the
    // first case.
    EXPECT_FALSE(AtomicFile::Write(folder / "plain" / "deeper" / "child.txt", "x"));
    EXPECT_EQ(AtomicFile::Read(folder / "plain"), std::optional<std::string>("a file, not a folder"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "folder" / "inside"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"folder", "plain"})) << "no temporary file is left";
}

TEST_F(AtomicFileWrite, FailedWriteReportsFailureAndKeepsTheOldFile) {
    ASSERT_TRUE(AtomicFile::Write(folder / "save.json", "old contents"));
    // The signal is ignored, so Write gets an error at 1024 of 100000 bytes and can still clean
    // up. The body negates the result: a reported failure gives exit status 0.
    int status = InChildWithFileSizeLimit(1024, true, [&] {
        // The write fails midway (the file may not grow past the limit); it must say so.
        return !AtomicFile::Write(folder / "save.json", std::string(100000, 'n'));
    });
    // WEXITSTATUS has a meaning only after a normal exit, so that is asserted first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write must return false";
    EXPECT_EQ(AtomicFile::Read(folder / "save.json"), std::optional<std::string>("old contents"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"save.json"})) << "the temporary file is cleaned up";
}

TEST_F(AtomicFileWrite, WriteKilledMidwayLeavesThePreviousFile) {
    ASSERT_TRUE(AtomicFile::Write(folder / "save.json", "old contents"));
    // With the signal left at its default the child dies inside Write, and no cleanup code of its
    // own runs. Files() is therefore not checked here, since a temporary may remain.
    int status = InChildWithFileSizeLimit(
        1024, false, [&] { return AtomicFile::Write(folder / "save.json", std::string(100000, 'n')); });
    // Had the child ended normally, the old contents below would prove nothing about an
    // interrupted write.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child must have died during the write";
    EXPECT_EQ(AtomicFile::Read(folder / "save.json"), std::optional<std::string>("old contents"));
    ASSERT_TRUE(AtomicFile::Write(folder / "save.json", "new contents")) << "the next write still succeeds";
    EXPECT_EQ(AtomicFile::Read(folder / "save.json"), std::optional<std::string>("new contents"));
}

TEST_F(AtomicFileWrite, ReadGivesNothingForWhatIsNotAReadableFile) {
    std::filesystem::create_directories(folder / "sub");
    EXPECT_EQ(AtomicFile::Read(folder / "missing"), std::nullopt);
    EXPECT_EQ(AtomicFile::Read(folder / "sub"), std::nullopt) << "a folder is not a file";
    // Opening the stream creates the file and destroying it closes it, which leaves zero bytes.
    // Read must tell this from a missing file: an empty string, not nullopt.
    std::ofstream(folder / "empty");
    EXPECT_EQ(AtomicFile::Read(folder / "empty"), std::optional<std::string>("")) << "an empty file is a file";
}

TEST_F(AtomicFileWrite, AFailureSaysWhatFailedNamingTheFile) {
    std::ofstream(folder / "plain") << "a file, not a folder";
    std::filesystem::create_directories(folder / "folder");
    const std::string f = folder.string();
    struct Case {
        const char* what;
        std::filesystem::path path;
        std::string reason;
    };
    // The reason names the path that is in the way, which in the first case is the parent "plain"
    // and not the requested "save.dat".
    const std::vector<Case> cases = {
        {"the folder is a file", folder / "plain" / "save.dat", f + "/plain is a file, not a folder"},
        {"the file is a folder", folder / "folder", f + "/folder is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string reason;
        EXPECT_FALSE(AtomicFile::Write(c.path, "x", &reason));
        EXPECT_EQ(reason, c.reason);
    }
    std::string reason;
    {
        // The 100 bytes do not fit in 16. The block ends the helper's lifetime before the reason
        // is checked, and the expected text is the system's message for EFBIG.
        testsupport::FullDisk full(16);
        EXPECT_FALSE(AtomicFile::Write(folder / "save.dat", std::string(100, 'n'), &reason));
    }
    EXPECT_EQ(reason, "cannot write " + f + "/save.dat: File too large");
    {
        testsupport::ReadOnlyFolder readOnly(folder);
        EXPECT_FALSE(AtomicFile::Write(folder / "save.dat", "x", &reason));
    }
    // The folder is named here rather than the file, unlike the message for the write that ran out
    // of room.
    EXPECT_EQ(reason, "cannot write in " + f + ": Permission denied");
    EXPECT_EQ(Files(), (std::vector<std::string>{"folder", "plain"})) << "no temporary file is left";
}

TEST_F(AtomicFileWrite, ReadRefusesDevicesPipesAndFilesPastTheLimit) {
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here,
    // so a Read that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    ASSERT_TRUE(AtomicFile::Write(folder / "eleven", "eleven byte"));
    struct Case {
        std::filesystem::path path;
        std::size_t mostBytes;
        std::string reason;
    };
    // The text "eleven byte" is 11 bytes long: a limit of 10 refuses it, and the last check shows
    // that a limit of 11 accepts it, so the limit is inclusive.
    const std::vector<Case> cases = {
        {"/dev/zero", 1 << 20, "/dev/zero is not a regular file"},
        {folder / "pipe", 1 << 20, (folder / "pipe").string() + " is not a regular file"},
        {folder / "eleven", 10, (folder / "eleven").string() + " is larger than 10 bytes"},
        {folder / "missing", 10, "cannot read " + (folder / "missing").string() + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string reason;
        EXPECT_EQ(AtomicFile::Read(c.path, c.mostBytes, &reason), std::nullopt);
        EXPECT_EQ(reason, c.reason);
    }
    EXPECT_EQ(AtomicFile::Read(folder / "eleven", 11), std::optional<std::string>("eleven byte")) << "at the limit";
}

TEST_F(AtomicFileWrite, StaleTemporariesOfEndedProcessesAreRemovedAndOthersStay) {
    // The child exits at once and is then waited for. Until it is reaped, an ended process still
    // holds its id and could pass for a living one.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    const auto name = [](pid_t pid, const char* n) { return "save.dat.tmp" + std::to_string(pid) + "." + n; };
    const std::vector<std::string> stale = {name(ended, "0"), name(ended, "12")};
    // These stay because the process lives (this one and its parent), because the id or the number
    // is absent or not numeric, or because the name belongs to another file.
    const std::vector<std::string> kept = {name(::getpid(), "0"),
                                           name(::getppid(), "4"),
                                           "save.dat.tmp",
                                           "save.dat.tmpx.1",
                                           "save.dat.tmp" + std::to_string(ended) + ".x",
                                           "prefs.json.tmp1.0"};
    for (const auto& file : stale) ASSERT_TRUE(AtomicFile::Write(folder / file, "half"));
    for (const auto& file : kept) ASSERT_TRUE(AtomicFile::Write(folder / file, "other"));
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder / "save.dat"), 2);
    std::vector<std::string> left = kept;
    // Process ids are part of the names, so the sorted order is not known beforehand.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Files(), left);
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder / "missing" / "save.dat"), 0) << "no folder, nothing to do";
}

TEST_F(AtomicFileWrite, MoveAsideMovesTheFileOrLeavesItWhereItWas) {
    ASSERT_TRUE(AtomicFile::Write(folder / "save.dat", "damaged"));
    // The destination already exists, so the move has to replace it.
    ASSERT_TRUE(AtomicFile::Write(folder / "save.dat.bad", "older backup"));
    EXPECT_TRUE(AtomicFile::MoveAside(folder / "save.dat", folder / "save.dat.bad"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"save.dat.bad"}));
    EXPECT_EQ(AtomicFile::Read(folder / "save.dat.bad"), std::optional<std::string>("damaged"));

    // New text tells the two files apart, so the last checks can show that the failed move changed
    // neither.
    ASSERT_TRUE(AtomicFile::Write(folder / "save.dat", "damaged again"));
    std::string reason;
    {
        // Renaming changes the folder's entries, so it needs write permission on the folder, not
        // on the file.
        testsupport::ReadOnlyFolder readOnly(folder);
        EXPECT_FALSE(AtomicFile::MoveAside(folder / "save.dat", folder / "save.dat.bad", &reason));
    }
    EXPECT_EQ(reason, "cannot move " + (folder / "save.dat").string() + " aside: Permission denied");
    EXPECT_EQ(AtomicFile::Read(folder / "save.dat"), std::optional<std::string>("damaged again"));
    EXPECT_EQ(AtomicFile::Read(folder / "save.dat.bad"), std::optional<std::string>("damaged"));
}

TEST_F(AtomicFileWrite, KeepBackupCopiesAndReplacesAnOlderBackup) {
    ASSERT_TRUE(AtomicFile::Write(folder / "save.json", "v1"));
    ASSERT_TRUE(AtomicFile::KeepBackup(folder / "save.json", folder / "save.json.bak"));
    ASSERT_TRUE(AtomicFile::Write(folder / "save.json", "v2"));
    ASSERT_TRUE(AtomicFile::KeepBackup(folder / "save.json", folder / "save.json.bak"));
    EXPECT_EQ(AtomicFile::Read(folder / "save.json.bak"), std::optional<std::string>("v2"));
    EXPECT_EQ(AtomicFile::Read(folder / "save.json"), std::optional<std::string>("v2"));
    // A missing source must fail without creating a backup, not even an empty one.
    EXPECT_FALSE(AtomicFile::KeepBackup(folder / "missing", folder / "missing.bak"));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.bak"));
}

TEST_F(AtomicFileWrite, WritersOnSeveralThreadsEachReplaceTheWholeFile) {
    // Each writer writes a file made of one repeated letter; a reader must only ever see one whole file.
    const int writers = 4, rounds = 200;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    // `w` is captured by value because the loop changes it while threads run. The rest is captured
    // by reference, which holds because the threads are joined before the test ends.
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            const std::string contents(4096, static_cast<char>('a' + w));
            for (int r = 0; r < rounds; ++r)
                if (!AtomicFile::Write(folder / "shared.txt", contents)) ++failures;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    auto text = AtomicFile::Read(folder / "shared.txt");
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(text->size(), 4096u);
    // Every writer uses the same length, so the size cannot reveal a mix; counting the first
    // letter does, as one foreign byte brings the count below 4096.
    EXPECT_EQ(std::count(text->begin(), text->end(), text->front()), 4096) << "a mix of two writes";
    EXPECT_EQ(Files(), (std::vector<std::string>{"shared.txt"}));
}

}  // namespace
