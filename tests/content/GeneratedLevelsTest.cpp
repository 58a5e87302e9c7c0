// The endless campaign's generated levels: levels 13 to 40 of the default seed pass the checker and the
// bot completes each (one test case a level, so that they run side by side); the same number, seed and
// variant give the same bytes in two runs, on any machine and from the command line; a variant made
// unwinnable is turned down and the next one proven; the level cache trusts only sound entries; and the
// campaign goes from the last hand-built level into generated level 13 in one process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Implementation.h"
#include "backends/StandIns.h"
#include "cli/BotProof.h"
#include "cli/ProcessLevelProver.h"
#include "content/BootScene.h"
#include "content/GameplayScene.h"
#include "content/levels/LevelBridge.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelFileLimits.h"
#include "content/levels/LevelNumbering.h"
#include "content/levels/generator/GeneratedLevels.h"
#include "content/levels/generator/LevelCache.h"
#include "content/levels/generator/LevelForge.h"
#include "content/levels/generator/LevelGenerator.h"
#include "engine/AtomicFile.h"
#include "engine/Button.h"
#include "engine/SceneLoader.h"
#include "game/level/GameManager.h"
#include "game/level/LevelCompleted.h"
#include "game/level/UIController.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameFolders.h"
#include "tests/support/Process.h"

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

constexpr int Seed = LevelGenerator::DefaultSeed;

BotProof Prover() { return BotProof(testsupport::GameFolders::Resources(), testsupport::GameFolders::Sounds()); }

std::filesystem::path TempFolder(const std::string& what) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("pixelhaul-generated-" + what + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

/// FNV-1a over the bytes: a short fingerprint of a level file.
std::uint64_t Fingerprint(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ULL;
    return hash;
}

std::string Generated(int number, int variant = 0) {
    return LevelFile::Write(LevelGenerator::Generate(number, Seed, variant));
}

// --- levels 13 to 40 are proven ---

class GeneratedLevel : public testing::TestWithParam<int> {};

TEST_P(GeneratedLevel, PassesTheCheckerAndTheBotCompletesIt) {
    BotProof prover = Prover();
    const LevelForge::Result made = LevelForge::Make(GetParam(), Seed, prover);
    ASSERT_TRUE(made.proven) << testing::PrintToString(made.rejected);
    EXPECT_EQ(LevelForge::CheckerSays(made.text, GetParam()), "");
    EXPECT_TRUE(made.verdict.proven);
    EXPECT_LE(made.verdict.seconds, ILevelProver::TimeBound);
    EXPECT_EQ(made.level.variant, made.variant);
    EXPECT_EQ(made.level.seed, Seed);
}

INSTANTIATE_TEST_SUITE_P(DefaultSeed, GeneratedLevel, testing::Range(13, 41),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// --- the same bytes ---

TEST(LevelGenerator, TheSameNumberSeedAndVariantGiveTheSameBytesOnEveryRunAndMachine) {
    for (int number : {13, 27, 40, 99}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(Generated(number), Generated(number));
        EXPECT_NE(Generated(number), Generated(number, 1)) << "a variant is another level";
        EXPECT_NE(LevelFile::Write(LevelGenerator::Generate(number, Seed + 1, 0)), Generated(number))
            << "a seed is another campaign";
    }
    // Pinned: the generator uses only its own whole-number random stream and quarter units, so these
    // fingerprints hold on every machine and build. Tuning the generator changes them (docs/levels.md).
    EXPECT_EQ(Fingerprint(Generated(13)), 3716454721337424592ULL) << Generated(13);
    EXPECT_EQ(Fingerprint(Generated(40)), 12007141309293743192ULL);
}

TEST(LevelGenerator, TheCommandWritesTheBytesTheTestMakes) {
    const std::filesystem::path folder = TempFolder("command");
    std::filesystem::create_directories(folder);
    // Level 45's first variant is turned down by the bot, so its file also carries the reason.
    const testsupport::Process::Result run = testsupport::Process::Pixelhaul(
        {"levels", "generate", "--from", "44", "--count", "2", "--out", folder.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("Level44.json: level 44, variant "));
    EXPECT_THAT(run.out, HasSubstr(" units, bot "));
    BotProof prover = Prover();
    for (int number : {44, 45}) {
        SCOPED_TRACE(number);
        const LevelForge::Result made = LevelForge::Make(number, Seed, prover);
        ASSERT_TRUE(made.proven);
        EXPECT_EQ(engine::AtomicFile::Read(folder / ("Level" + std::to_string(number) + ".json")).value_or(""),
                  made.text);
    }
    std::filesystem::remove_all(folder);
}

TEST(LevelsProve, PrintsAResultLineForEachFile) {
    const std::filesystem::path folder = TempFolder("prove");
    const std::filesystem::path file = folder / "Level13.json";
    ASSERT_TRUE(engine::AtomicFile::Write(file, Generated(13)));
    const testsupport::Process::Result run = testsupport::Process::Pixelhaul({"levels", "prove", file.string()});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_THAT(run.out, StartsWith("result: completed level=13 frames="));
    EXPECT_THAT(run.out, HasSubstr(" file=" + file.string()));
    std::filesystem::remove_all(folder);
}

// --- an unwinnable variant ---

/// A level number whose first variant has a bridge: the one to make unwinnable.
int NumberWithABridge() {
    for (int number = 13; number < 60; ++number)
        if (!LevelGenerator::Generate(number, Seed, 0).elements.Of<LevelBridge>().empty()) return number;
    return 0;
}

TEST(LevelForge, AVariantMadeUnwinnableIsTurnedDownAndTheNextOneIsProven) {
    const int number = NumberWithABridge();
    ASSERT_NE(number, 0);
    // A cube of a thousand pixels: the first bridge costs more than every pixel before it.
    const auto unwinnable = [](int n, int seed, int variant) {
        LevelDescription level = LevelGenerator::Generate(n, seed, variant);
        if (variant == 0) level.hero.pixelRate = 1000;
        return level;
    };
    BotProof prover = Prover();
    const LevelForge::Result made = LevelForge::Make(number, Seed, prover, unwinnable);
    ASSERT_TRUE(made.proven) << testing::PrintToString(made.rejected);
    EXPECT_EQ(made.variant, 1);
    ASSERT_EQ(made.rejected.size(), 1u);
    EXPECT_THAT(made.rejected[0], StartsWith("variant 0: checker: Level" + std::to_string(number) + ".json: "));
    EXPECT_THAT(made.rejected[0], HasSubstr("building it takes one cube (1001 pixels at pixelRate 1000)"));
    // The file says why, as much of it as a level file's text may hold.
    ASSERT_TRUE(made.level.rejected);
    EXPECT_LE(made.level.rejected->size(), LevelFileLimits::LongestText);
    EXPECT_THAT(*made.level.rejected, EndsWith("..."));
    EXPECT_EQ(made.rejected[0].substr(0, made.level.rejected->size() - 3),
              made.level.rejected->substr(0, made.level.rejected->size() - 3));

    // The bot, too, cannot finish it: the proof would turn it down without the checker.
    const LevelVerdict bot = prover.Prove(unwinnable(number, Seed, 0), number);
    EXPECT_FALSE(bot.proven);
    EXPECT_THAT(bot.why, StartsWith("bot: stuck at ("));
}

// --- the level cache ---

/// A prover that passes every level and counts its calls: the cache, not the proof, is under test.
class CountingProver : public ILevelProver {
public:
    LevelVerdict Prove(const LevelDescription&, int) override {
        ++calls;
        LevelVerdict verdict;
        verdict.proven = true;
        return verdict;
    }
    int calls = 0;
};

class LevelCacheTest : public testsupport::EngineTest {};

TEST_F(LevelCacheTest, ASoundEntryStartsAtOnceADamagedOneIsMadeAgain) {
    CountingProver prover;
    const Kembra::Implementation<ILevelProver>::Scoped proving(prover);
    const LevelCache cache = GeneratedLevels::Current().cache();  // a copy: the engine restarts below
    const std::filesystem::path entry = cache.PathOf(20);
    EXPECT_EQ(entry, dataFolder / "levels" / "Level20.json");

    const std::optional<LevelDescription> made = GeneratedLevels::Current().Take(20);
    ASSERT_TRUE(made);
    EXPECT_EQ(GeneratedLevels::Current().lastSource(), GeneratedLevels::Source::MadeNow);
    EXPECT_EQ(prover.calls, 1);
    EXPECT_EQ(engine::AtomicFile::Read(entry).value_or(""), Generated(20));

    Restart();
    EXPECT_EQ(GeneratedLevels::Current().Take(20), made);
    EXPECT_EQ(GeneratedLevels::Current().lastSource(), GeneratedLevels::Source::Cache);
    EXPECT_EQ(prover.calls, 1) << "a cached level is not proven again";

    struct Damage {
        const char* what;
        std::string text;
    };
    std::string edited = Generated(20);
    edited.replace(edited.find("\"health\": 1"), 11, "\"health\": 9");
    const std::string otherSeed = LevelFile::Write(LevelGenerator::Generate(20, Seed + 1, 0));
    for (const Damage& damage : {Damage{"cut short", Generated(20).substr(0, 200)}, Damage{"edited", edited},
                                 Damage{"of another seed", otherSeed}, Damage{"not JSON", "\x01\x02"}}) {
        SCOPED_TRACE(damage.what);
        ASSERT_TRUE(engine::AtomicFile::Write(entry, damage.text));
        bool damaged = false;
        EXPECT_FALSE(cache.Find(20, Seed, &damaged));
        EXPECT_TRUE(damaged);
        EXPECT_FALSE(std::filesystem::exists(entry)) << "a damaged entry is removed";
        ASSERT_TRUE(engine::AtomicFile::Write(entry, damage.text));
        const int before = prover.calls;
        EXPECT_EQ(GeneratedLevels::Current().Take(20), made);
        EXPECT_EQ(GeneratedLevels::Current().lastSource(), GeneratedLevels::Source::MadeNow);
        EXPECT_EQ(prover.calls, before + 1);
        EXPECT_EQ(engine::AtomicFile::Read(entry).value_or(""), Generated(20));
    }
}

// --- the campaign from 12 into 13 ---

class CampaignIntoGenerated : public testsupport::EngineTest {
protected:
    /// Steps until a level flow other than `previous` (none: any) has placed its level.
    GameManager* WaitForLevel(engine::Ref<GameManager> previous) {
        for (int frame = 0; frame < 900; ++frame) {
            backends::StandIns::WaitUntilIdle();
            Step();
            GameManager* flow = GameManager::Instance();
            if (flow && flow->Id() != previous.Id() && flow->levelInstance) return flow;
        }
        return nullptr;
    }
};

TEST_F(CampaignIntoGenerated, WhileTheLastHandBuiltLevelPlaysTheWorkerProvesLevelThirteenWhichPlaysNext) {
    ProcessLevelProver prover(PIXELHAUL_EXE, testsupport::GameFolders::Resources());
    const Kembra::Implementation<ILevelProver>::Scoped proving(prover);
    const int last = LevelNumbering::ShippedCount();
    ASSERT_EQ(last, 12);
    BootScene::Register();
    GameplayScene::Register(last);
    engine::SceneLoader::LoadSingle(BootScene::Name);
    GameManager* twelve = WaitForLevel({});
    ASSERT_NE(twelve, nullptr);
    EXPECT_EQ(twelve->levelInstance->name(), "Level12");

    // The player plays level 12 for a while; the worker proves level 13 meanwhile.
    StepSeconds(2.0);
    twelve->LevelCompleted();
    Step();
    engine::Button* play = twelve->uiController->levelCompletedPopup->playButton.Get();
    ASSERT_NE(play, nullptr);
    const engine::Ref<GameManager> first = twelve;
    play->onClick.Invoke();

    GameManager* thirteen = WaitForLevel(first);
    ASSERT_NE(thirteen, nullptr);
    EXPECT_EQ(thirteen->levelPlay, 13);
    EXPECT_EQ(thirteen->levelInstance->name(), "Level13") << "no wrap-around to Level1";
    EXPECT_EQ(GeneratedLevels::Current().lastSource(), GeneratedLevels::Source::Worker);
    EXPECT_EQ(engine::AtomicFile::Read(dataFolder / "levels" / "Level13.json").value_or(""),
              LevelForge::Make(13, Seed, prover).text)
        << "kept in the data folder's level cache";
    GeneratedLevels::Current().Wait();  // for level 14, before the prover goes
}

}  // namespace
