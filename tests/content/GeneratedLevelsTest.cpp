// The endless campaign's generated levels: levels 13 to 60 of the default seed pass the checker and the
// bot completes each (one test case a level, so that they run side by side), each with hostiles, a pixel
// supply within what the hand-built levels hold, a clear start, pixels that stand out from the ground,
// walls on ground, an opening of its own, and the new kinds in use across them; the same number, seed and
// variant give the same bytes in two runs, on any machine and from the command line; a variant made
// unwinnable is turned down and the next one proven; the level cache trusts only sound entries; and the
// campaign goes from the last hand-built level into generated level 13 in one process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/Implementation.h"
#include "backends/StandIns.h"
#include "cli/BotProof.h"
#include "cli/ProcessLevelProver.h"
#include "content/BootScene.h"
#include "content/GameplayScene.h"
#include "content/levels/LevelBoss.h"
#include "content/levels/LevelBridge.h"
#include "content/levels/LevelBrute.h"
#include "content/levels/LevelContrast.h"
#include "content/levels/LevelEnemy.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelFileLimits.h"
#include "content/levels/LevelGround.h"
#include "content/levels/LevelHazard.h"
#include "content/levels/LevelNumbering.h"
#include "content/levels/LevelPixel.h"
#include "content/levels/LevelPixelGroup.h"
#include "content/levels/LevelProp.h"
#include "content/levels/LevelRunner.h"
#include "content/levels/LevelSpinner.h"
#include "content/levels/LevelWall.h"
#include "content/levels/generator/GeneratedLevels.h"
#include "content/levels/generator/LevelCache.h"
#include "content/levels/generator/LevelCurve.h"
#include "content/levels/generator/LevelForge.h"
#include "content/levels/generator/LevelGenerator.h"
#include "content/levels/generator/LevelSketch.h"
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

// --- levels 13 to 60 are proven, and play as a level designer wants ---

/// Pixels lying on the ground of `level` at its start.
int GroundPixels(const LevelDescription& level) {
    int pixels = static_cast<int>(level.elements.Of<LevelPixel>().size());
    for (const LevelPixelGroup& group : level.elements.Of<LevelPixelGroup>()) pixels += group.Count();
    return pixels;
}

/// The fewest and the most pixels a hand-built level lays on its ground.
std::pair<int, int> HandBuiltSupply() {
    std::pair<int, int> range{1 << 30, 0};
    const std::filesystem::path folder = testsupport::GameFolders::Resources() / "Levels";
    for (int number = 1; std::filesystem::exists(folder / ("Level" + std::to_string(number) + ".json")); ++number) {
        const LevelFile file = LevelFile::Read(folder / ("Level" + std::to_string(number) + ".json"));
        const int pixels = GroundPixels(file.level());
        range = {std::min(range.first, pixels), std::max(range.second, pixels)};
    }
    return range;
}

int Hostiles(const LevelDescription& level) {
    const LevelElements& e = level.elements;
    return static_cast<int>(e.Of<LevelEnemy>().size() + e.Of<LevelRunner>().size() + e.Of<LevelBrute>().size() +
                            e.Of<LevelBoss>().size());
}

/// How far ahead of the start the player sees as the level opens. [Units: wu]
constexpr float OpeningDepth = 12.f;

/// What the player sees first: every element within OpeningDepth of the start, colours left out.
std::string Opening(const LevelDescription& level) {
    LevelDescription first;
    first.hero = level.hero;
    const auto near = [&](engine::Vec3 at) { return at.z < OpeningDepth; };
    for (LevelGround ground : level.elements.Of<LevelGround>())
        if (near(ground.box.position - engine::Vec3(0.f, 0.f, ground.box.size.z / 2.f))) {
            ground.id.clear();
            ground.color = {};
            first.elements.Of<LevelGround>().push_back(ground);
        }
    for (LevelPixelGroup pile : level.elements.Of<LevelPixelGroup>())
        if (near(pile.position)) {
            pile.id.clear();
            pile.color = {};
            first.elements.Of<LevelPixelGroup>().push_back(pile);
        }
    for (LevelProp prop : level.elements.Of<LevelProp>())
        if (near(prop.position)) {
            prop.id.clear();
            first.elements.Of<LevelProp>().push_back(prop);
        }
    return LevelFile::Write(first);
}

class GeneratedLevel : public testing::TestWithParam<int> {};

TEST_P(GeneratedLevel, PassesTheCheckerTheBotCompletesItAndItPlaysFairly) {
    BotProof prover = Prover();
    const LevelForge::Result made = LevelForge::Make(GetParam(), Seed, prover);
    ASSERT_TRUE(made.proven) << testing::PrintToString(made.rejected);
    EXPECT_EQ(LevelForge::CheckerSays(made.text, GetParam()), "");
    EXPECT_TRUE(made.verdict.proven);
    EXPECT_LE(made.verdict.seconds, ILevelProver::TimeBound);
    EXPECT_EQ(made.level.variant, made.variant);
    EXPECT_EQ(made.level.seed, Seed);
    EXPECT_EQ(LevelForge::ByLuck(made.verdict), "");

    const LevelDescription& level = made.level;
    EXPECT_GE(Hostiles(level), 1) << "every level has something to fight";
    const auto [fewest, most] = HandBuiltSupply();
    EXPECT_GE(GroundPixels(level), fewest);
    EXPECT_LE(GroundPixels(level), most);
    // Clear ground round the hero's start: nothing to pick up, pay or fear within reach of his first step.
    const auto clear = [&](engine::Vec3 at) {
        return glm::length(at - level.hero.position) >= LevelSketch::ClearStart;
    };
    for (const LevelPixelGroup& pile : level.elements.Of<LevelPixelGroup>())
        for (engine::Vec3 piece : pile.PiecePositions()) EXPECT_TRUE(clear(piece - engine::Vec3(0.f, 0.25f, 0.f)));
    for (const LevelProp& prop : level.elements.Of<LevelProp>()) EXPECT_TRUE(clear(prop.position)) << prop.id;
    // ...and a first pile worth running to in sight of it, however little the level holds.
    int opening = 0;
    for (const LevelPixelGroup& pile : level.elements.Of<LevelPixelGroup>())
        for (engine::Vec3 piece : pile.PiecePositions()) opening += piece.z < OpeningDepth ? 1 : 0;
    EXPECT_GE(opening, 4);
    // The pixels stand out from every ground of the level.
    for (const LevelPixelGroup& pile : level.elements.Of<LevelPixelGroup>())
        for (const LevelGround& ground : level.elements.Of<LevelGround>())
            EXPECT_GE(LevelContrast::Difference(pile.color, ground.color), LevelContrast::PixelsOnGround);
    // No wall over the water: every wall stands on ground from end to end.
    for (const LevelWall& wall : level.elements.Of<LevelWall>()) {
        const auto corners = wall.box.Corners();
        for (engine::Vec2 corner : corners) {
            const engine::Vec2 inward = 0.01f * (engine::Vec2(wall.box.position.x, wall.box.position.z) - corner);
            const engine::Vec3 point(corner.x + inward.x, 0.f, corner.y + inward.y);
            const bool onGround =
                std::any_of(level.elements.Of<LevelGround>().begin(), level.elements.Of<LevelGround>().end(),
                            [&](const LevelGround& g) { return g.box.Covers(point); });
            EXPECT_TRUE(onGround) << wall.id << " at " << corner.x << ", " << corner.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DefaultSeed, GeneratedLevel, testing::Range(13, 61),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// Every variant a level may be proven in, so that whichever the proof keeps, no two of levels 13 to 60
// open alike; and across the first variants the new hostiles and obstacles all appear.
TEST(LevelGenerator, NoTwoLevelsOpenAlikeAndTheNewKindsAreInUse) {
    std::map<std::string, std::pair<int, int>> openings;
    int runners = 0, brutes = 0, hazards = 0, spinners = 0;
    for (int number = 13; number <= 60; ++number) {
        for (int variant = 0; variant < 3; ++variant) {
            const LevelDescription level = LevelGenerator::Generate(number, Seed, variant);
            const auto [seen, fresh] = openings.emplace(Opening(level), std::make_pair(number, variant));
            EXPECT_TRUE(fresh || seen->second.first == number)
                << "level " << number << " variant " << variant << " opens as level " << seen->second.first
                << " variant " << seen->second.second << " does";
            if (variant != 0) continue;
            runners += static_cast<int>(level.elements.Of<LevelRunner>().size());
            brutes += static_cast<int>(level.elements.Of<LevelBrute>().size());
            hazards += static_cast<int>(level.elements.Of<LevelHazard>().size());
            spinners += static_cast<int>(level.elements.Of<LevelSpinner>().size());
        }
    }
    EXPECT_GE(runners, 20);
    EXPECT_GE(brutes, 10);
    EXPECT_GE(hazards, 10);
    EXPECT_GE(spinners, 3);
}

// The curve rises in a saw-tooth: a harder level, then an easier one, and the trend still climbs.
TEST(LevelCurve, RisesInASawToothAHarderLevelThenAnEasierOne) {
    for (int number = 14; number < 60; number += 2) {
        SCOPED_TRACE(number);
        EXPECT_GT(LevelCurve::For(number, 0).step, LevelCurve::For(number + 1, 0).step);
        EXPECT_LT(LevelCurve::For(number, 0).step, LevelCurve::For(number + 2, 0).step);
    }
    EXPECT_GT(LevelCurve::For(13, 0).margin, LevelCurve::For(60, 0).margin) << "the margin shrinks";
}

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
    EXPECT_EQ(Fingerprint(Generated(13)), 9255318735153341082ULL) << Generated(13);
    EXPECT_EQ(Fingerprint(Generated(40)), 13914063707706861522ULL);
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
