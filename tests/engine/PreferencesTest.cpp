/*
 * Checks that the preference store keeps typed values, gives the caller's fallback where a value
 * is missing or does not fit, and survives restarts, damaged files, a read-only folder and a
 * process killed while writing. The static Preferences calls reach the store of the running
 * engine, so a test sees what was really kept once that engine is destroyed and a new one is built
 * on the same folder. Changes stay in memory until Save, Quit or the engine's shutdown writes them
 * to prefs.json. A file that does not hold a JSON object is moved to prefs.json.bad at the next
 * start, or before a later save if the move fails.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Preferences.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ReadOnlyFolder.h"

using namespace engine;

namespace {

// The data folder and the log capture outlast the engines built here, so warnings add up across
// restarts unless a test clears them.
class PreferencesStore : public testsupport::EngineTest {
protected:
    std::filesystem::path PrefsFile() const { return dataFolder / "prefs.json"; }
    std::filesystem::path BadFile() const { return dataFolder / "prefs.json.bad"; }

    /// Ends the engine, lets `between` touch the data folder, and starts a new engine on it.
    template <class F>
    void RestartWith(F between) {
        // The old engine has to go first: its shutdown writes unsaved changes and would otherwise
        // replace the file that the callback prepares. The new engine then finds exactly what the
        // callback left.
        engine.reset();
        between();
        EngineOptions options;
        options.dataFolder = dataFolder;
        engine = std::make_unique<Engine>(options);
    }
    void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before an engine starts on it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::vector<std::string> FilesInDataFolder() const {
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(dataFolder)) names.push_back(entry.path().filename());
        // A directory iterator gives entries in no fixed order, so they are sorted for comparing
        // with a literal list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PreferencesStore, ValuesReadBackAsTheyWereSet) {
    Preferences::SetInt("coins", 120);
    Preferences::SetInt("debt", -7);
    Preferences::SetFloat("volume", 0.3f);
    Preferences::SetString("name", "Zoë");
    Preferences::SetString("empty", "");
    EXPECT_EQ(Preferences::GetInt("coins"), 120);
    EXPECT_EQ(Preferences::GetInt("debt"), -7);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.3f);
    EXPECT_EQ(Preferences::GetString("name"), "Zoë");
    // An empty string is a stored value, so the fallback must not step in.
    EXPECT_EQ(Preferences::GetString("empty", "fallback"), "");

    Preferences::SetInt("coins", 5);
    EXPECT_EQ(Preferences::GetInt("coins"), 5) << "setting again replaces";
    // A key holds one value whatever its type, so the string replaces the integer instead of
    // sitting beside it.
    Preferences::SetString("coins", "many");
    EXPECT_EQ(Preferences::GetString("coins"), "many") << "a key may change its type";
}

TEST_F(PreferencesStore, MissingKeysAndValuesOfAnotherTypeGiveTheFallback) {
    Preferences::SetInt("level", 3);
    Preferences::SetFloat("volume", 0.5f);
    Preferences::SetString("name", "Ann");
    EXPECT_EQ(Preferences::GetInt("missing"), 0);
    EXPECT_EQ(Preferences::GetInt("missing", 9), 9);
    EXPECT_EQ(Preferences::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(Preferences::GetString("missing", "none"), "none");
    EXPECT_EQ(Preferences::GetString("missing"), "");

    EXPECT_EQ(Preferences::GetInt("name", 9), 9);
    EXPECT_EQ(Preferences::GetInt("volume", 9), 9) << "a float is not an integer";
    EXPECT_EQ(Preferences::GetFloat("name", 1.5f), 1.5f);
    // The conversion goes one way: 3 reads as 3.0, while 0.5 asked for as an integer gives the
    // fallback and is not cut to 0.
    EXPECT_EQ(Preferences::GetFloat("level", 1.5f), 3.f) << "an integer reads as a float without loss";
    EXPECT_EQ(Preferences::GetString("level", "none"), "none");
    EXPECT_EQ(Preferences::GetString("volume", "none"), "none");
}

TEST_F(PreferencesStore, ValuesOutsideTheirTypeInTheFileGiveTheFallback) {
    RestartWith([&] {
        // Ten thousand million is beyond the 32-bit limit of 2147483647 and must give the
        // fallback, not a wrapped number. Likewise true is not read as 1. The good value at the
        // end shows that odd neighbours do not spoil the rest.
        WriteBytes(PrefsFile(), R"({"huge":10000000000,"tiny":-10000000000,"list":[1],"flag":true,"nothing":null,)"
                                R"("ok":7})");
    });
    EXPECT_EQ(Preferences::GetInt("huge", -1), -1);
    EXPECT_EQ(Preferences::GetInt("tiny", -1), -1);
    EXPECT_EQ(Preferences::GetInt("list", -1), -1);
    EXPECT_EQ(Preferences::GetInt("flag", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("flag", -1.f), -1.f);
    EXPECT_EQ(Preferences::GetString("nothing", "x"), "x");
    EXPECT_EQ(Preferences::GetInt("ok", -1), 7);
    EXPECT_EQ(log.Count(Log::Level::Warning), 0) << "an object with odd values is not a damaged file";
}

TEST_F(PreferencesStore, DeletedKeysAreGoneAndStayGoneAfterARestart) {
    EXPECT_FALSE(Preferences::HasKey("a"));
    Preferences::SetInt("a", 1);
    Preferences::SetString("b", "two");
    EXPECT_TRUE(Preferences::HasKey("a"));
    Preferences::DeleteKey("a");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("a", -1), -1);
    Preferences::DeleteKey("never there");
    EXPECT_TRUE(Preferences::HasKey("b"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("b"));
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("b")) << "deleting is kept too";
}

TEST_F(PreferencesStore, ValuesSurviveARestartWithoutAnExplicitSave) {
    Preferences::SetInt("coins", 120);
    Preferences::SetFloat("volume", 0.3f);
    // Quotes and backslashes must be escaped in JSON and the accented letter takes two bytes, so
    // this text tests both directions of the conversion.
    Preferences::SetString("name", "Zoë \"the\" \\ one");
    EXPECT_FALSE(std::filesystem::exists(PrefsFile())) << "changes stay in memory until saved";
    Restart();
    EXPECT_EQ(Preferences::GetInt("coins"), 120);
    // The comparison is exact, so the text in the file must carry enough digits to give back the
    // same float.
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.3f);
    EXPECT_EQ(Preferences::GetString("name"), "Zoë \"the\" \\ one");
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
}

TEST_F(PreferencesStore, QuitWritesTheStoreAsOneJsonObject) {
    Preferences::SetInt("coins", 120);
    Preferences::SetString("name", "Ann");
    // Quit itself writes the store. The engine object still exists when the file is read below.
    engine->Quit();
    auto text = AtomicFile::Read(PrefsFile());
    ASSERT_TRUE(text.has_value()) << "written on quit";
    // With exceptions switched off, broken text gives a discarded value, which fails the object
    // check instead of throwing out of the test.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(json.is_object()) << *text;
    EXPECT_EQ(json["coins"], 120);
    EXPECT_EQ(json["name"], "Ann");
    EXPECT_EQ(FilesInDataFolder(), (std::vector<std::string>{"prefs.json"})) << "no temporary file is left";
}

TEST_F(PreferencesStore, SaveWritesNowAndKeepsTheFileReadable) {
    Preferences::SetInt("coins", 1);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_FALSE(engine->preferences().Dirty());
    auto text = AtomicFile::Read(PrefsFile());
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(nlohmann::json::parse(*text)["coins"], 1);
    Preferences::SetInt("coins", 2);
    EXPECT_TRUE(engine->preferences().Dirty());
}

TEST_F(PreferencesStore, TextThatIsNotValidUtf8StillSaves) {
    // The bytes 0xff and 0xfe never occur in valid UTF-8, and the JSON library refuses them by
    // default when writing. The test asks that the save succeeds and the key remains, not that the
    // text comes back unchanged.
    Preferences::SetString("name", std::string("bad \xff\xfe bytes"));
    Preferences::SetInt("coins", 3);
    EXPECT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("coins"), 3);
    EXPECT_TRUE(Preferences::HasKey("name"));
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
}

/// Changes a preference when it is destroyed, as a behaviour that saves its state on the way out does.
class SaveOnDestroy : public Behaviour {
protected:
    // This runs during the engine's teardown, so the last write of the store has to come after the
    // objects are destroyed.
    void OnDestroy() override { Preferences::SetInt("saved on destroy", 1); }
};

TEST_F(PreferencesStore, ChangeMadeWhileTheEngineShutsDownIsKept) {
    GameObject::Create("saver").AddComponent<SaveOnDestroy>();
    Restart();
    EXPECT_EQ(Preferences::GetInt("saved on destroy"), 1);
}

TEST_F(PreferencesStore, DamagedFileIsKeptAsBadWithOneWarningAndTheStoreStartsEmpty) {
    // The list and the number are valid JSON but not objects; the others are no JSON, cut short,
    // empty, or hold a byte that is not UTF-8.
    const std::vector<std::string> damaged = {
        "this is not json", "[1,2,3]", R"({"coins":12)", "", "42", std::string("{\"a\":\"\xff\"}"),
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE("file holding '" + bytes + "'");
        RestartWith([&] {
            // A backup from the previous round would hide a failed move, so it is removed first.
            // The log is cleared after the old engine has ended, which leaves the messages of the
            // new start to be counted.
            std::filesystem::remove(BadFile());
            WriteBytes(PrefsFile(), bytes);
            log.Clear();
        });
        EXPECT_EQ(log.Count(Log::Level::Warning), 1);
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(AtomicFile::Read(BadFile()), std::optional<std::string>(bytes)) << "the old bytes are kept";
        EXPECT_FALSE(Preferences::HasKey("coins"));
        EXPECT_FALSE(Preferences::HasKey("a"));

        Preferences::SetInt("fresh", 1);
        EXPECT_TRUE(Preferences::Save());
        auto text = AtomicFile::Read(PrefsFile());
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(nlohmann::json::parse(*text, nullptr, false).is_object()) << "the next save writes a valid file";
        Preferences::DeleteAll();
    }
}

TEST_F(PreferencesStore, DamagedFileWarnsOnceEvenWhenNothingIsSavedBeforeTheNextStart) {
    RestartWith([&] { WriteBytes(PrefsFile(), "garbage"); });
    EXPECT_EQ(log.Count(Log::Level::Warning), 1);
    // The first start moved the file away, so two more starts find no damage to report.
    Restart();
    Restart();
    EXPECT_EQ(log.Count(Log::Level::Warning), 1) << "the damage was dealt with on the first start";
    EXPECT_EQ(AtomicFile::Read(BadFile()), std::optional<std::string>("garbage"));
    EXPECT_FALSE(Preferences::HasKey("garbage"));
}

TEST_F(PreferencesStore, ADamagedFileInAReadOnlyFolderIsToldAsItIsAndKeptOnceItCanBe) {
    WriteBytes(PrefsFile(), "garbage");
    {
        testsupport::ReadOnlyFolder readOnly(dataFolder);
        RestartWith([&] { log.Clear(); });
        EXPECT_EQ(log.Count(Log::Level::Warning), 1);
        EXPECT_EQ(log.Count("prefs.json is damaged and could not be kept aside (cannot move "), 1);
        EXPECT_EQ(log.Count("kept as prefs.json.bad"), 0) << "no backup was made";
        EXPECT_FALSE(std::filesystem::exists(BadFile()));
        Preferences::SetInt("fresh", 1);
        // Saving must fail while the damaged bytes cannot be moved aside, because prefs.json is
        // still their sole copy.
        EXPECT_FALSE(Preferences::Save());
        EXPECT_EQ(AtomicFile::Read(PrefsFile()), std::optional<std::string>("garbage"));
    }
    // The guard has left its scope, so the folder can be written again. The value set while it was
    // locked stayed in memory and is saved now.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(AtomicFile::Read(BadFile()), std::optional<std::string>("garbage")) << "moved aside before the write";
    EXPECT_EQ(Preferences::GetInt("fresh"), 1);
}

TEST_F(PreferencesStore, AFileLargerThanTheLimitIsDamaged) {
    // The text is well-formed JSON, nine bytes over the limit, so size alone makes it count as
    // damaged.
    RestartWith([&] { WriteBytes(PrefsFile(), "{\"a\": \"" + std::string(Preferences::MostBytes, 'a') + "\"}"); });
    EXPECT_EQ(log.Count("prefs.json is damaged; kept as prefs.json.bad"), 1);
    EXPECT_FALSE(Preferences::HasKey("a"));
}

TEST_F(PreferencesStore, StrayTemporaryFileOfAnEarlierCrashIsIgnored) {
    Preferences::SetInt("coins", 120);
    // The real file was written by the shutdown just before. The stray one holds cut-off JSON, so
    // reading it would lose the coins or raise a warning.
    RestartWith([&] { WriteBytes(dataFolder / "prefs.json.tmp99999", R"({"coins":)"); });
    EXPECT_EQ(Preferences::GetInt("coins"), 120);
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
}

TEST_F(PreferencesStore, WriteInterruptedByTheEndOfTheProcessLeavesThePreviousFileIntact) {
    Preferences::SetInt("coins", 120);
    ASSERT_TRUE(Preferences::Save());
    const auto before = AtomicFile::Read(PrefsFile());

    // The long text makes the next save far larger than the child's file size limit, so the write
    // cannot finish.
    Preferences::SetString("essay", std::string(100000, 'x'));
    ::fflush(nullptr);
    // The child gets a copy of the store with its unsaved change and attempts the save, while the
    // parent lives on to inspect the file.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child runs out of file size in the middle of the write and is killed by the system.
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // A write past 4096 bytes raises SIGXFSZ, whose default action ends the process without
        // any cleanup, much like a crash.
        rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        // Should the save return, the plain exit below makes the parent's signal check fail. That
        // exit also skips destructors, so the child never runs the engine's shutdown.
        Preferences::Save();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child must have been stopped mid-write";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    EXPECT_EQ(AtomicFile::Read(PrefsFile()), before);
    // The parent still holds the essay as an unsaved change, and the restart would write it to the
    // file.
    Preferences::DeleteKey("essay");
    Restart();
    EXPECT_EQ(Preferences::GetInt("coins"), 120);
    EXPECT_FALSE(Preferences::HasKey("essay"));
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
}

TEST_F(PreferencesStore, StoreLivesInTheDataFolder) {
    EXPECT_EQ(Application::persistentDataPath(), dataFolder);
    EXPECT_EQ(engine->preferences().file(), dataFolder / "prefs.json");
    EXPECT_TRUE(Application::isHeadless());
}

}  // namespace
