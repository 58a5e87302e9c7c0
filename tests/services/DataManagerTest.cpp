// The player-data record: a fresh identifier, loading before the first frame, saving on pause, resume,
// loss of focus and quit.
#include "services/DataManager.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/Application.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "tests/support/EngineTest.h"

using Data::DataManager;
using Data::PlayerData;

namespace {

class PlayerDataStore : public testsupport::EngineTest {
protected:
    // The record is loaded during the step, not by Instance, so PlayerData must not be used before
    // it. Tests call this again after Restart, because the old reference belongs to the previous
    // engine run.
    DataManager& Manager() {
        DataManager& manager = *DataManager::Instance();
        Step();  // loads before its first frame
        return manager;
    }
    static std::string StoredText() { return engine::Preferences::GetString("playerdata1"); }
};

TEST_F(PlayerDataStore, FreshInstallGetsTheDefaultRecordWithAnEightDigitId) {
    DataManager& manager = Manager();
    ASSERT_NE(manager.PlayerData(), nullptr);
    const PlayerData& data = *manager.PlayerData();
    EXPECT_TRUE(std::regex_match(data.UserID, std::regex("[0-9]{8}"))) << data.UserID;
    EXPECT_NE(data.UserID, "00000000");
    EXPECT_EQ(data.TotalGold, 500);
    EXPECT_EQ(data.MaxLevel, 1);
    EXPECT_EQ(data.CurrentLevel, 1);
    EXPECT_FALSE(engine::Preferences::HasKey("playerdata1")) << "not written before the first save";
    EXPECT_EQ(manager.appkey, "3e8d07b6c");
}

// Short numbers are padded on the left, so 5 becomes "00000005" and the id always has the same
// length. The loop sets a fixed seed before each draw, which makes a failing id repeatable.
TEST_F(PlayerDataStore, IdentifiersAreEightDigitsWithLeadingZeros) {
    EXPECT_EQ(DataManager::FormatUserId(5), "00000005");
    EXPECT_EQ(DataManager::FormatUserId(1234), "00001234");
    EXPECT_EQ(DataManager::FormatUserId(99999999), "99999999");
    for (std::uint32_t seed = 1; seed < 200; ++seed) {
        engine::Random::InitState(seed);
        std::string id = DataManager::NewUserId();
        ASSERT_TRUE(std::regex_match(id, std::regex("[0-9]{8}"))) << id;
        ASSERT_NE(id, "00000000");
    }
}

TEST_F(PlayerDataStore, EachPauseResumeFocusLossAndQuitSavesAndFlushes) {
    DataManager& manager = Manager();
    const std::filesystem::path prefs = dataFolder / "prefs.json";
    struct Case {
        const char* what;
        std::function<void()> notify;
        bool saves;
    };
    const std::vector<Case> cases = {
        {"pause", [] { engine::Application::Pause(true); }, true},
        {"resume", [] { engine::Application::Pause(false); }, true},
        {"focus lost", [] { engine::Application::Focus(false); }, true},
        {"focus gained", [] { engine::Application::Focus(true); }, false},
    };
    // Gold differs in each case, from 601 for pause to 604 for focus gained, so text left over
    // from an earlier save cannot pass as a new one.
    int gold = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager.PlayerData()->TotalGold = ++gold;
        c.notify();
        bool saved = StoredText().find("\"TotalGold\":" + std::to_string(gold)) != std::string::npos;
        EXPECT_EQ(saved, c.saves);
        if (c.saves) {
            EXPECT_FALSE(engine->preferences().Dirty()) << "flushed to disk at once";
        }
    }
    manager.PlayerData()->MaxLevel = 9;
    // Focus gained did not save 604, and MaxLevel was changed with no notification after it. Both
    // values survive, which shows that quitting writes the record as well.
    Restart();
    DataManager& again = Manager();
    EXPECT_EQ(again.PlayerData()->MaxLevel, 9);
    EXPECT_EQ(again.PlayerData()->TotalGold, gold);
}

// Keys absent from the stored text keep their defaults, here 500 gold and current level 1. Saving
// writes only the four known fields in a fixed order, so "extra" is lost and the key order of the
// input does not matter.
TEST_F(PlayerDataStore, StoredRecordLoadsAndExtraKeysAreDroppedAtTheNextSave) {
    engine::Preferences::SetString("playerdata1", R"({"extra":1,"MaxLevel":4,"UserID":"00000005"})");
    DataManager& manager = Manager();
    EXPECT_EQ(manager.PlayerData()->UserID, "00000005");
    EXPECT_EQ(manager.PlayerData()->MaxLevel, 4);
    EXPECT_EQ(manager.PlayerData()->TotalGold, 500);
    engine::Application::Pause(true);
    EXPECT_EQ(StoredText(), R"({"UserID":"00000005","TotalGold":500,"MaxLevel":4,"CurrentLevel":1})");
}

TEST_F(PlayerDataStore, UnreadableRecordIsReplacedByAFreshOne) {
    for (const char* stored : {"not json", "[1,2]", R"({"TotalGold":"lots"})", ""}) {
        SCOPED_TRACE(stored);
        engine::Preferences::SetString("playerdata1", stored);
        Restart();
        DataManager& manager = Manager();
        EXPECT_EQ(manager.PlayerData()->TotalGold, 500);
        EXPECT_EQ(manager.PlayerData()->UserID.size(), 8u);
        // Losing focus forces a save, since loading alone writes nothing. The check after it looks
        // for the record's opening text at position 0.
        engine::Application::Focus(false);
        EXPECT_EQ(StoredText().rfind("{\"UserID\":\"", 0), 0u);
        engine::Preferences::DeleteAll();
    }
}

TEST_F(PlayerDataStore, ReloadSavesThenLoadsTheSameRecord) {
    DataManager& manager = Manager();
    manager.PlayerData()->CurrentLevel = 3;
    const std::string id = manager.PlayerData()->UserID;
    // No notification has saved level 3 yet. Reloading without saving first would find nothing
    // stored and produce a new record with level 1 and another id.
    manager.ReloadData();
    EXPECT_EQ(manager.PlayerData()->CurrentLevel, 3);
    EXPECT_EQ(manager.PlayerData()->UserID, id);
}

}  // namespace
