// A save cut short by a crash: a child process saves the profile in a loop and is killed at each step
// of a save (the write, the flush, the rename, the folder flush) and at random moments. Afterwards the
// save file must hold the previous or the new record whole, and the next start must load it and remove
// the temporary file the child left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/AtomicFile.h"
#include "services/Profile.h"
#include "services/SaveFile.h"
#include "tests/support/EngineTest.h"

using engine::AtomicFile;
using Kembra::Profile;
using Kembra::SaveFile;

namespace {

// The child's hook has no captures: what it needs is set before the fork, and the child has its copy.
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
        g_stopAt = c.stopAt;
        g_told = pipe[1];
        g_writes = 0;
        ::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            AtomicFile::SetStepHook(StopAtStep);
            SaveForever(file());
        }
        ::close(pipe[1]);
        char stopped = 0;
        ASSERT_EQ(::read(pipe[0], &stopped, 1), 1) << "the child never reached the step";
        ::close(pipe[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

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
        ::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(file());
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: a save failed";
        EXPECT_GT(StoredLevel(), 0) << "the file lost its record";
    }
    EXPECT_GT(LevelAfterRestart(), 0);
    EXPECT_EQ(Temporaries(), 0);
}

}  // namespace
