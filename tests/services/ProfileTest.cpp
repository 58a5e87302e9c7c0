// The player's profile: fresh start, loading corrections, damaged files kept aside, property rules,
// one write per frame, and saves on pause and quit.
#include "services/Profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "app/EventManager.h"
#include "engine/AtomicFile.h"
#include "services/SaveFile.h"
#include "services/SaveFileLimits.h"
#include "services/Security.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ReadOnlyFolder.h"

using Kembra::EventCallback;
using Kembra::EventManager;
using Kembra::EventType;
using Kembra::Profile;
using Kembra::SaveFile;
using Kembra::Security;
using testing::HasSubstr;

namespace {

// Checks how the profile is loaded, changed and saved, and how the save file behaves when it is
// damaged, too large or cannot be written. A test puts a file in place before it asks for
// profile(), because that call does the loading; Restart() makes the next call load again. Setters
// leave the saving to a later frame, so tests call Step() before they look at the file. As equal
// records encrypt to different bytes, comparing raw bytes tells whether a save took place. These
// two texts are counted in the log to see how often a problem is told.
const std::string kWarning = "[Profile] The save file could not be read";
const std::string kNotSaved = "[Profile] Progress could not be saved: ";

// A failed read gives an empty string, so a missing file and an empty one look the same here.
std::string ReadBytes(const std::filesystem::path& path) { return engine::AtomicFile::Read(path).value_or(""); }

/// Counts the bus events of one type.
struct EventCounter {
    int heard = 0;
    // The payload is ignored; the parameter is there to fit the callback signature.
    void Hear(const std::any&) { ++heard; }
};

class Profiles : public testsupport::EngineTest {
protected:
    std::filesystem::path file() const { return SaveFile::In(dataFolder); }
    std::string FileBytes() const { return ReadBytes(file()); }
    /// Stores `json` as the save file, encrypted as the game would.
    void Store(const std::string& json) {
        // ASSERT_TRUE returns from Store() alone, so after a failed write the calling test still
        // runs on.
        ASSERT_TRUE(engine::AtomicFile::Write(file(), Security::Encrypt(json, Profile::Passphase)));
    }
    // Decodes the file from disk, apart from the profile in memory. A failed read is recorded with
    // EXPECT, since ASSERT cannot be used in a function that returns a value, and the default
    // record then stands in.
    Profile::UserData Stored() const {
        auto loaded = SaveFile::Read(file());
        EXPECT_EQ(loaded.status, SaveFile::Status::Ok);
        return loaded.record.value_or(Profile::UserData{});
    }
    // Asks for the instance on each call, so it stays right after Restart(), where a reference
    // taken earlier does not. The profile's object must exist, as the pointer is dereferenced
    // unchecked.
    Profile& profile() { return *Profile::Instance(); }
    /// Counts `type` events delivered from now on; keep the counter alive while stepping.
    void Count(EventType type, EventCounter& counter) {
        EventManager::Instance()->Subscribe(type, EventCallback::Of<&EventCounter::Hear>(&counter));
    }
};

TEST_F(Profiles, FreshInstallStartsWithTheDefaultsAndIsWrittenOnTheNextFrame) {
    Profile& p = profile();
    EXPECT_EQ(p.Level(), 1);
    EXPECT_EQ(p.CoinAmount(), 0);
    EXPECT_EQ(p.PlayCount(), 0);
    EXPECT_EQ(p.TabletAmount(), 1);
    EXPECT_EQ(*p.Skins(), (std::vector<std::string>{"Humanoid", "Boy", "Girl"}));
    EXPECT_EQ(p.CurrentSkin(), "Boy");
    EXPECT_FALSE(p.Vip());
    auto sinceFirstOpen = std::chrono::system_clock::now() - p.FirstOpenTime();
    EXPECT_LT(std::chrono::abs(sinceFirstOpen), std::chrono::seconds(3));
    // Loading has made the defaults in memory, but the write waits for the frame below.
    EXPECT_FALSE(std::filesystem::exists(file()));

    Step();
    ASSERT_TRUE(std::filesystem::exists(file()));
    auto loaded = SaveFile::Read(file());
    // rfind with position 0 matches at the start only, so this compares a prefix. It fixes the key
    // order and stops where the changing first open time begins.
    EXPECT_EQ(loaded.json.rfind("{\"nCoins\":0,\"level\":1,\"playCount\":0,\"nTablets\":1,\"firstTime\":\"", 0), 0u)
        << loaded.json;
    // The skin is stored as an index into the list: 1 is Boy, counting from 0.
    EXPECT_NE(loaded.json.find("\"skins\":[\"Humanoid\",\"Boy\",\"Girl\"],\"currentSkin\":1}"), std::string::npos);
    // A missing file is a normal first start and must not be told as a damaged one.
    EXPECT_EQ(log.Count(kWarning), 0);
}

TEST_F(Profiles, SavedProfileLoadsBackEqualAndEverySaveIsNewBytes) {
    profile().SetLevel(7);
    profile().SetCoinAmount(42);
    profile().UnlockSkin("Robot");
    Step();
    // A copy, because the record behind Data() belongs to the profile that Restart() ends.
    const Profile::UserData before = *profile().Data();
    const std::string firstBytes = FileBytes();
    // The setter asks for a save without comparing values, so the record stays equal while the
    // file gets new bytes.
    profile().SetPlayCount(0);  // the same value, saved again
    Step();
    EXPECT_NE(FileBytes(), firstBytes);

    Restart();
    EXPECT_EQ(*profile().Data(), before);
    Step();
    EXPECT_EQ(Stored(), before);
}

TEST_F(Profiles, FileWrittenByAnotherImplementationLoads) {
    // The sample must be in place before the first profile() call, which loads it.
    std::filesystem::copy_file(std::string(PIXELHAUL_FIXTURES_DIR) + "/save-sample.dat", file());
    const std::string original = FileBytes();
    Profile& p = profile();
    EXPECT_EQ(p.Level(), 5);
    EXPECT_EQ(p.CoinAmount(), 120);
    EXPECT_EQ(p.PlayCount(), 9);
    EXPECT_EQ(p.CurrentSkin(), "Boy");
    EXPECT_EQ(Profile::FormatFirstOpen(p.FirstOpenTime()), "03/14/2026 09:26:53");
    // The sample needs no correction at loading, so this frame finds nothing to save.
    Step();
    EXPECT_EQ(FileBytes(), original) << "a clean profile is not rewritten";
}

TEST_F(Profiles, DamagedFileIsKeptAsideAndAFreshProfileReplacesIt) {
    Store("{\"nCoins\":120,\"level\":5}");
    const std::string good = FileBytes();
    std::string edited = good;
    // Swaps one character for another Base64 letter, A for B or anything else for A, so length and
    // alphabet stay valid and the damage has to be found after decoding. The fifth character from
    // the end lies before the last group of four, so it cannot be padding.
    edited[edited.size() - 5] = edited[edited.size() - 5] == 'A' ? 'B' : 'A';
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"edited", edited},
        {"not Base64", "this is not a save file"},
        {"another pass phrase", Security::Encrypt("{\"level\":5}", "another phrase")},
        {"JSON that is not an object", Security::Encrypt("[5]", Profile::Passphase)},
        {"a field of the wrong type", Security::Encrypt("{\"level\":\"five\"}", Profile::Passphase)},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the copy kept by the previous case could be mistaken for this one's.
        std::filesystem::remove(SaveFile::BackupOf(file()));
        ASSERT_TRUE(engine::AtomicFile::Write(file(), c.bytes));
        // The previous case ended with a saved profile, so quitting here has nothing to write over
        // the bytes just stored.
        Restart();
        log.Clear();
        EXPECT_EQ(profile().Level(), 1);
        EXPECT_EQ(profile().CoinAmount(), 0);
        EXPECT_EQ(log.Count(kWarning), 1);
        // The kept copy must hold the damaged bytes unchanged, not a re-encoded record.
        EXPECT_EQ(ReadBytes(SaveFile::BackupOf(file())), c.bytes);
        Step();
        EXPECT_EQ(Stored().level, 1);
    }
}

TEST_F(Profiles, LoadingCorrectsLevelTabletsAndSkinsAndWritesThemBack) {
    // Level 0 and tablets -3 both become 1, and the empty skin list becomes the three defaults
    // with index 1 selected. The negative coins and play count are legal and stay as they are.
    Store(R"({"nCoins":-5,"level":0,"playCount":-2,"nTablets":-3,"firstTime":"","skins":[],"currentSkin":0})");
    Profile& p = profile();
    EXPECT_EQ(p.Level(), 1);
    EXPECT_EQ(p.TabletAmount(), 1);
    EXPECT_EQ(p.CoinAmount(), -5);
    EXPECT_EQ(p.PlayCount(), -2);
    EXPECT_EQ(p.CurrentSkin(), "Boy");
    // A correction made while loading counts as a change, so the next frame writes it.
    Step();
    Profile::UserData stored = Stored();
    EXPECT_EQ(stored.level, 1);
    EXPECT_EQ(stored.nTablets, 1);
    EXPECT_EQ(stored.nCoins, -5);
    EXPECT_EQ(stored.skins.size(), 3u);
    EXPECT_EQ(stored.currentSkin, 1);
}

TEST_F(Profiles, KeysInAnyOrderUnknownAndMissingKeysLoad) {
    // Coins and tablets are missing and take their defaults, 0 and 1. Index 7 lies past the two
    // skins; loading keeps it, and the name lookup answers with an empty string instead of reading
    // outside the list.
    Store(R"({"extra":true,"skins":["A","B"],"level":3,"currentSkin":7})");
    Profile& p = profile();
    EXPECT_EQ(p.Level(), 3);
    EXPECT_EQ(p.CoinAmount(), 0);
    EXPECT_EQ(p.TabletAmount(), 1);
    EXPECT_EQ(p.CurrentSkinIndex(), 7);
    EXPECT_EQ(p.CurrentSkin(), "");
}

TEST_F(Profiles, PropertyRules) {
    Profile& p = profile();
    // Saves the fresh profile first; otherwise its pending write would count as the first case's
    // save.
    Step();
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> holds;
        // Whether the next frame must write the file. A change that is ignored must not cause a
        // save.
        bool saves;
    };
    // The cases share one profile and depend on their order. The index stays 1 until Girl makes it
    // 2, and unlocking Robot adds the fourth skin that the later cases count.
    const std::vector<Case> cases = {
        {"Level 0 stores 1", [&] { p.SetLevel(0); }, [&] { return p.Level() == 1; }, true},
        {"Level -7 stores 1", [&] { p.SetLevel(-7); }, [&] { return p.Level() == 1; }, true},
        {"Level 2 stores 2", [&] { p.SetLevel(2); }, [&] { return p.Level() == 2; }, true},
        {"coins are not clamped", [&] { p.SetCoinAmount(-9); }, [&] { return p.CoinAmount() == -9; }, true},
        {"skin index past the list is ignored", [&] { p.SetCurrentSkinIndex(3); },
         [&] { return p.CurrentSkinIndex() == 1; }, false},
        {"skin index -1 is ignored", [&] { p.SetCurrentSkinIndex(-1); }, [&] { return p.CurrentSkinIndex() == 1; },
         false},
        {"skin by name", [&] { p.SetCurrentSkin("Girl"); }, [&] { return p.CurrentSkinIndex() == 2; }, true},
        {"unknown skin name is ignored", [&] { p.SetCurrentSkin("girl"); }, [&] { return p.CurrentSkin() == "Girl"; },
         false},
        {"unlocking selects the new skin", [&] { p.UnlockSkin("Robot"); },
         [&] { return p.CurrentSkin() == "Robot" && p.Skins()->size() == 4; }, true},
        {"unlocking an owned skin does nothing", [&] { p.UnlockSkin("Boy"); },
         [&] { return p.CurrentSkin() == "Robot" && p.Skins()->size() == 4; }, false},
        {"unlocking an empty name does nothing", [&] { p.UnlockSkin(""); }, [&] { return p.Skins()->size() == 4; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = FileBytes();
        c.change();
        EXPECT_TRUE(c.holds());
        Step();
        // Works even where the value does not change: Level -7 finds the level already at 1 and
        // still has to save.
        EXPECT_EQ(FileBytes() != before, c.saves);
    }
}

TEST_F(Profiles, ThreeChangesInOneFrameMakeOneWrite) {
    Profile& p = profile();
    Step();
    const std::string before = FileBytes();
    p.SetCoinAmount(10);
    p.SetLevel(4);
    p.SetPlayCount(3);
    EXPECT_EQ(FileBytes(), before) << "nothing is written before the frame's save";
    Step();
    const std::string after = FileBytes();
    EXPECT_NE(after, before);
    // Further frames without a change; a save in any of them would give new bytes.
    Step(3);
    EXPECT_EQ(FileBytes(), after) << "a saved profile is not written again";
    EXPECT_EQ(Stored().level, 4);
}

TEST_F(Profiles, VipAnnouncesOnlyRealChangesAndIsNeverSaved) {
    EventCounter vip;
    Count(EventType::VipChanged, vip);
    Profile& p = profile();
    Step();
    const std::string before = FileBytes();
    p.SetVip(false);
    // Two frames leave time for a pending event to arrive and a pending save to run before the
    // checks.
    Step(2);
    EXPECT_EQ(vip.heard, 0);
    p.SetVip(true);
    Step(2);
    EXPECT_EQ(vip.heard, 1);
    EXPECT_TRUE(p.Vip());
    // VIP lives in memory only, so turning it on must not even cause a write.
    EXPECT_EQ(FileBytes(), before);
    Restart();
    EXPECT_FALSE(profile().Vip());
}

TEST_F(Profiles, CoinsAnnounceEvenWhenUnchanged) {
    EventCounter coins;
    // Counting starts before the profile is made, so a total of one also shows that loading
    // announces nothing.
    Count(EventType::CoinAmountChanged, coins);
    Profile& p = profile();
    Step();
    const std::string before = FileBytes();
    // Unlike VIP, setting the same amount both announces and saves.
    p.SetCoinAmount(p.CoinAmount());
    Step(2);
    EXPECT_EQ(coins.heard, 1);
    EXPECT_NE(FileBytes(), before);
}

TEST_F(Profiles, FirstOpenTimeIsTheStoredTimeOrNow) {
    struct Case {
        const char* stored;
        const char* expected;  // nullptr: now
    };
    // The rejected texts fail in different ways: empty, another layout, a month 13, and February
    // 30, which has the right layout but is no calendar date.
    const std::vector<Case> cases = {
        {"12/31/2025 23:59:58", "12/31/2025 23:59:58"},
        {"", nullptr},
        {"2025-12-31 23:59:58", nullptr},
        {"13/01/2025 10:00:00", nullptr},
        {"02/30/2025 10:00:00", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Step();  // the previous case's corrections are saved now, not over the next stored file at quit
        // Only this key is stored; the rest of the record comes from the defaults.
        Store(std::string(R"({"firstTime":")") + c.stored + "\"}");
        Restart();
        auto first = profile().FirstOpenTime();
        if (c.expected) {
            EXPECT_EQ(Profile::FormatFirstOpen(first), c.expected);
            continue;
        }
        EXPECT_LT(std::chrono::abs(std::chrono::system_clock::now() - first), std::chrono::seconds(3));
        EXPECT_EQ(profile().Data()->firstTime, c.stored) << "the fallback is not stored";
    }
}

TEST_F(Profiles, DirtyProfileIsSavedOnPauseAndOnQuit) {
    Profile& p = profile();
    Step();
    p.SetLevel(6);
    // No Step() comes between the change and the check, so the pause itself has to save.
    engine::Application::Pause(true);
    EXPECT_EQ(Stored().level, 6);
    engine::Application::Pause(false);
    // Makes the profile dirty again after the save on pause, so level 8 can reach the file only
    // through the quit.
    profile().SetLevel(8);
    Restart();  // quits without another frame
    EXPECT_EQ(profile().Level(), 8);
}

// Each way a save can fail, with what mends it; none of them needs a user without root's rights.
struct BrokenSave {
    const char* what;
    // Makes saves fail until mend runs.
    std::function<void()> breakIt;
    std::function<void()> mend;
    /// In the reason the profile gives.
    std::string reason;
};

TEST_F(Profiles, AFailedSaveIsReportedOnceAndTheNextSaveWritesEverything) {
    // Held here so that one lambda can start the limit and another can end it. If an assertion
    // leaves the test early, their destructors still lift it.
    std::optional<testsupport::FullDisk> fullDisk;
    std::optional<testsupport::ReadOnlyFolder> readOnly;
    const std::vector<BrokenSave> cases = {
        {"save.dat is a folder",
         [&] {
             // A folder cannot be created while a file holds the name.
             std::filesystem::remove(file());
             std::filesystem::create_directory(file());
         },
         [&] { std::filesystem::remove(file()); }, "/save.dat is a folder, not a file"},
        {"the data folder is a file",
         [&] {
             std::filesystem::remove_all(dataFolder);
             ASSERT_TRUE(engine::AtomicFile::Write(dataFolder, "a file"));
         },
         [&] {
             std::filesystem::remove(dataFolder);
             std::filesystem::create_directory(dataFolder);
         },
         " is a file, not a folder"},
        {"the disk is full", [&] { fullDisk.emplace(16); }, [&] { fullDisk.reset(); }, "File too large"},
        {"the folder is read-only", [&] { readOnly.emplace(dataFolder); }, [&] { readOnly.reset(); },
         "Permission denied"},
    };
    for (const BrokenSave& c : cases) {
        SCOPED_TRACE(c.what);
        // A good save before each break shows that the failure comes from the break, and gives the
        // file a known level to move on from.
        profile().SetLevel(2);
        Step();
        ASSERT_EQ(Stored().level, 2);
        log.Clear();

        c.breakIt();
        profile().SetLevel(3);
        Step();
        EXPECT_THAT(profile().SaveProblem(), HasSubstr(c.reason));
        EXPECT_EQ(log.Count(kNotSaved), 1);
        // A second change makes the profile try again and fail for the same reason, which must not
        // add a log line.
        profile().SetCoinAmount(50);
        Step();
        EXPECT_EQ(log.Count(kNotSaved), 1) << "the same failure is told once";
        EXPECT_FALSE(profile().SaveNow());
        EXPECT_EQ(profile().Level(), 3) << "the game goes on with the progress in memory";
        c.mend();

        EXPECT_TRUE(profile().SaveNow()) << "nothing changed since, but the failed save is tried again";
        EXPECT_EQ(profile().SaveProblem(), "");
        EXPECT_EQ(log.Count("[Profile] Progress is saved again"), 1);
        EXPECT_EQ(Stored().level, 3);
        // The coins were set while saving was failing, so they show that the whole record is
        // written and not just the first change.
        EXPECT_EQ(Stored().nCoins, 50);
        // Puts the coins back, so that the 50 in the next case must come from its own save.
        profile().SetCoinAmount(0);
        Step();
    }
}

TEST_F(Profiles, ADamagedFileThatCannotBeKeptAsideIsNotWrittenOver) {
    const std::string damaged = "this is not a save file";
    ASSERT_TRUE(engine::AtomicFile::Write(file(), damaged));
    {
        // The folder refuses both the copy set aside and the new save, so the damaged file is the
        // only one there is.
        testsupport::ReadOnlyFolder readOnly(dataFolder);
        Restart();
        log.Clear();
        EXPECT_EQ(profile().Level(), 1);
        EXPECT_EQ(log.Count(kWarning), 1);
        EXPECT_EQ(log.Count("nor kept aside"), 1);
        // The fresh profile wants to be saved, but writing it now would destroy bytes that have no
        // copy yet, so the save is refused with a reason.
        Step();
        EXPECT_THAT(profile().SaveProblem(), HasSubstr("/save.dat could not be read and cannot be kept aside: "));
        EXPECT_EQ(log.Count(kNotSaved), 1);
        EXPECT_EQ(FileBytes(), damaged);
    }
    // Once the folder can be written, the damaged file goes aside first and the fresh profile is saved.
    profile().SetLevel(4);
    Step();
    EXPECT_EQ(profile().SaveProblem(), "");
    EXPECT_EQ(ReadBytes(SaveFile::BackupOf(file())), damaged);
    EXPECT_EQ(Stored().level, 4);
}

TEST_F(Profiles, TemporaryFilesThatAnEndedRunLeftAreRemovedAtLoading) {
    // A child that exits at once and is waited for yields a process ID that belonged to a real run
    // and is no longer in use.
    const pid_t ended = ::fork();
    // _exit skips the exit handlers and the flushing of buffers that the child copied from this
    // process.
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    const std::string base = file().string() + ".tmp";
    // The name carries the writer's process ID and a number: for ID 4321 these are
    // save.dat.tmp4321.0 and save.dat.tmp4321.7.
    const std::vector<std::string> left = {base + std::to_string(ended) + ".0", base + std::to_string(ended) + ".7"};
    // This process's own writes in progress, and files that are not temporaries of the save file.
    const std::vector<std::string> kept = {base + std::to_string(::getpid()) + ".3", base + "x",
                                           file().string() + ".bad"};
    for (const auto& name : left) ASSERT_TRUE(engine::AtomicFile::Write(name, "half a save"));
    for (const auto& name : kept) ASSERT_TRUE(engine::AtomicFile::Write(name, "other"));

    // Called for its side effect: loading clears the temporaries of processes that have ended.
    profile();
    for (const auto& name : left) EXPECT_FALSE(std::filesystem::exists(name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(name)) << name;
    EXPECT_EQ(log.Count("[Profile] Removed 2 temporary save files"), 1);
}

TEST_F(Profiles, ARecordPastTheSizeLimitIsNotWrittenAndAFilePastItIsNotRead) {
    profile().SetLevel(5);
    Step();
    const std::string before = FileBytes();
    Profile::UserData huge = *profile().Data();
    // The text alone fills the limit, so the JSON around it takes the record past it.
    huge.firstTime.assign(SaveFileLimits::MostRecordBytes, 'x');
    const std::size_t hugeBytes = SaveFile::ToJson(huge).size();
    std::string reason;
    EXPECT_FALSE(SaveFile::Write(file(), huge, &reason));
    EXPECT_EQ(reason, "the profile record is " + std::to_string(hugeBytes) +
                          " bytes, more than the 65536 a save file may hold");
    // The size is refused before the file is touched, so the earlier save survives.
    EXPECT_EQ(FileBytes(), before);

    // Exactly at the limit it is written and read back.
    huge.firstTime.resize(SaveFileLimits::MostRecordBytes - (hugeBytes - SaveFileLimits::MostRecordBytes));
    // The excess was cut from firstTime, where each x takes one byte of JSON. With a record of
    // 65700 bytes, for example, 164 are over the limit of 65536 and firstTime shrinks to 65372.
    ASSERT_EQ(SaveFile::ToJson(huge).size(), SaveFileLimits::MostRecordBytes);
    ASSERT_TRUE(SaveFile::Write(file(), huge));
    // Encryption and Base64 make the file longer than its record, so the file limit must leave
    // room for the largest record allowed.
    EXPECT_LE(FileBytes().size(), SaveFileLimits::MostFileBytes);
    EXPECT_EQ(SaveFile::Read(file()).record, huge);

    // One byte over the limit; the reason must name the size, not failed decryption.
    ASSERT_TRUE(engine::AtomicFile::Write(file(), std::string(SaveFileLimits::MostFileBytes + 1, 'A')));
    const SaveFile::Loaded tooLarge = SaveFile::Read(file());
    EXPECT_EQ(tooLarge.status, SaveFile::Status::Unreadable);
    EXPECT_THAT(tooLarge.problem, HasSubstr("/save.dat is larger than 87512 bytes"));
}

TEST_F(Profiles, ReadingSaysWhatStandsInTheSaveFilesPlace) {
    struct Case {
        const char* what;
        std::function<void()> make;
        SaveFile::Status status;
        // The whole text expected, empty when the file is merely missing, as that is not a
        // problem.
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, SaveFile::Status::Missing, ""},
        {"a folder", [&] { std::filesystem::create_directory(file()); }, SaveFile::Status::Unreadable,
         file().string() + " is a folder, not a file"},
        {"a data folder that is a file",
         [&] {
             std::filesystem::remove_all(dataFolder);
             ASSERT_TRUE(engine::AtomicFile::Write(dataFolder, "a file"));
         },
         SaveFile::Status::Unreadable, dataFolder.string() + " is a file, not a folder"},
        {"damaged bytes", [&] { ASSERT_TRUE(engine::AtomicFile::Write(file(), "not a save")); },
         SaveFile::Status::Unreadable,
         file().string() + " cannot be decrypted (damaged, or written with another pass phrase)"},
        {"a record of another shape", [&] { Store("[5]"); }, SaveFile::Status::Unreadable,
         file().string() + " decrypts, but to text that is not a profile record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder. remove_all also clears the plain file that one
        // case leaves under the folder's name.
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directory(dataFolder);
        c.make();
        const SaveFile::Loaded loaded = SaveFile::Read(file());
        EXPECT_EQ(loaded.status, c.status);
        EXPECT_EQ(loaded.problem, c.problem);
    }
    // Leaves a real, empty data folder behind for whatever runs after the last case.
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directory(dataFolder);
}

TEST_F(Profiles, NoProfileOnceItsObjectIsGone) {
    engine::GameObject::Destroy(&profile().gameObject());
    Step();
    // Asking for the instance must give null here and not quietly make a new profile.
    EXPECT_EQ(Profile::Instance(), nullptr);
}

}  // namespace
