// A save cut short by a crash: a child process saves the profile in a loop and is killed at each step
// of a save (the write, the flush, the rename, the folder flush) and at random moments. Afterwards the
// save file must hold the previous or the new record whole, and the next start must load it and remove
// the temporary file the child left.
//
// The child is this test program started again (fork, then exec at once), running only
// SaveCrashChild.SavesUntilKilled: a bare fork of the test process, whose service threads may hold the
// allocator's or the crypto library's locks at that moment, can leave the child waiting for ever.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/AtomicFile.h"
#include "services/Profile.h"
#include "services/SaveFile.h"
#include "tests/support/EngineTest.h"

extern char** environ;

using engine::AtomicFile;
using Kembra::Profile;
using Kembra::SaveFile;

namespace {

/// Set in the child's environment: "<save file>\n<step to stop at, or -1>\n<descriptor to tell>".
constexpr const char* ChildVariable = "PIXELHAUL_SAVE_CRASH_CHILD";
/// How long the parent waits for the child to report. [Units: ms]
constexpr int ChildReportsWithinMs = 60000;

// The child's hook has no captures: what it needs is read from its environment before it saves.
AtomicFile::Step g_stopAt = AtomicFile::Step::Write;
int g_told = -1;
int g_writes = 0;

/// Stops the child at the chosen step of its second write (the first gives a file to lose), after
/// telling the parent, which then kills it there.
void StopAtStep(AtomicFile::Step step) {
    if (step == AtomicFile::Step::Write) ++g_writes;
    if (step != g_stopAt || g_writes < 2) return;
    const char stopped = 's';
    if (::write(g_told, &stopped, 1) != 1) ::_exit(3);
    for (;;) ::pause();
}

Profile::UserData Record(int level) {
    Profile::UserData record;
    record.level = level;
    record.nCoins = level * 10;
    record.firstTime = "03/14/2026 09:26:53";
    record.skins = {"Humanoid", "Boy", "Girl"};
    record.currentSkin = 1;
    return record;
}

/// Saves records of level 1, 2, 3 ... until killed.
[[noreturn]] void SaveForever(const std::filesystem::path& file) {
    for (int level = 1;; ++level)
        if (!SaveFile::Write(file, Record(level))) ::_exit(4);
}

/// The child's part; skipped in an ordinary run of the suite.
TEST(SaveCrashChild, SavesUntilKilled) {
    const char* orders = std::getenv(ChildVariable);
    if (!orders) GTEST_SKIP() << "the child that SaveCrash starts";
    std::istringstream in(orders);
    std::string file;
    int step = -1;
    std::getline(in, file);
    in >> step >> g_told;
    if (step >= 0) {
        g_stopAt = static_cast<AtomicFile::Step>(step);
        AtomicFile::SetStepHook(StopAtStep);
    } else {
        // Saving starts now: the parent's random moment is counted from here.
        const char ready = 'r';
        if (::write(g_told, &ready, 1) != 1) ::_exit(3);
    }
    SaveForever(file);
}

/// A child saving to `file` in a loop, which tells `told` when it stops at `stopAt` (or, without a
/// step, when it starts saving); its output goes nowhere.
pid_t StartChild(const std::filesystem::path& file, std::optional<AtomicFile::Step> stopAt, int told) {
    // Everything the child needs is made before the fork: after it, the child only execs.
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filter = "--gtest_filter=SaveCrashChild.SavesUntilKilled";
    const std::string variable = std::string(ChildVariable) + "=" + file.string() + "\n" +
                                 std::to_string(stopAt ? static_cast<int>(*stopAt) : -1) + "\n" + std::to_string(told);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(const_cast<char*>(variable.c_str()));
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(filter.c_str()), nullptr};
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t child = ::fork();
    if (child == 0) {
        if (quiet >= 0) ::dup2(quiet, STDOUT_FILENO);
        ::execve(exe.c_str(), argv, env.data());
        ::_exit(127);
    }
    if (quiet >= 0) ::close(quiet);
    return child;
}

/// Waits for the child's one byte on `from`; false when it does not come in time or the child ended.
bool ChildReported(int from) {
    pollfd wait{from, POLLIN, 0};
    if (::poll(&wait, 1, ChildReportsWithinMs) != 1) return false;
    char told = 0;
    return ::read(from, &told, 1) == 1;
}

/// Kills the child; true when it was still running (a save that failed would have ended it).
bool KilledWhileSaving(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class SaveCrash : public testsupport::EngineTest {
protected:
    std::filesystem::path file() const { return SaveFile::In(dataFolder); }

    /// The level of the whole record the file holds; 0 when it holds none.
    int StoredLevel() const {
        const SaveFile::Loaded loaded = SaveFile::Read(file());
        if (!loaded.record) return 0;
        EXPECT_EQ(*loaded.record, Record(loaded.record->level)) << "a record mixed from two saves";
        return loaded.record->level;
    }
    int Temporaries() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder))
            if (entry.path().filename().string().starts_with("save.dat.tmp")) ++count;
        return count;
    }
    /// Starts again as the game does after a crash: the profile loads the file and clears the rest.
    int LevelAfterRestart() {
        Restart();
        return Profile::Instance()->Level();
    }
};

TEST_F(SaveCrash, AKillAtEachStepOfASaveLeavesTheOldOrTheNewRecordWhole) {
    struct Case {
        const char* step;
        AtomicFile::Step stopAt;
        /// The level the file holds after the kill: the first record's, or the second's.
        int level;
        /// Whether the child left its temporary file.
        bool leftTemporary;
    };
    const std::vector<Case> cases = {
        {"write", AtomicFile::Step::Write, 1, true},
        {"flush", AtomicFile::Step::Flush, 1, true},
        {"rename", AtomicFile::Step::Rename, 1, true},
        {"folder flush", AtomicFile::Step::FolderFlush, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        std::filesystem::remove(file());
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        ::fflush(nullptr);
        const pid_t child = StartChild(file(), c.stopAt, pipe[1]);
        ASSERT_GE(child, 0);
        ::close(pipe[1]);
        const bool reached = ChildReported(pipe[0]);
        ::close(pipe[0]);
        ASSERT_TRUE(KilledWhileSaving(child) && reached) << "the child never reached the step";

        EXPECT_EQ(StoredLevel(), c.level);
        EXPECT_EQ(Temporaries(), c.leftTemporary ? 1 : 0);
        EXPECT_EQ(LevelAfterRestart(), c.level);
        EXPECT_EQ(Temporaries(), 0) << "the start removes what the crash left";
    }
}

TEST_F(SaveCrash, KillsAtRandomMomentsNeverLoseTheLastWholeRecord) {
    ASSERT_TRUE(SaveFile::Write(file(), Record(1000)));
    std::mt19937 random(18);
    // A save takes a few milliseconds (the key derivation and the flush); kills land in all its steps.
    std::uniform_int_distribution<int> delay(0, 20000);
    for (int kill = 0; kill < 40; ++kill) {
        SCOPED_TRACE(kill);
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        ::fflush(nullptr);
        const pid_t child = StartChild(file(), std::nullopt, pipe[1]);
        ASSERT_GE(child, 0);
        ::close(pipe[1]);
        const bool started = ChildReported(pipe[0]);
        ::close(pipe[0]);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_TRUE(KilledWhileSaving(child) && started) << "the child stopped by itself: a save failed";
        EXPECT_GT(StoredLevel(), 0) << "the file lost its record";
    }
    EXPECT_GT(LevelAfterRestart(), 0);
    EXPECT_EQ(Temporaries(), 0);
}

}  // namespace
