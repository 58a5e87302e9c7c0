/*
 * Steps a headless engine and reads its clocks and random numbers through the static calls of
 * engine::Time and engine::Random. Those calls name no engine, so their results depend on the
 * engine the fixture currently holds and on the steps, seeds and draws made before. The Time tests
 * therefore step first and read afterwards, and replace the engine where counts must begin at zero
 * again. The Random tests check bounds over many draws, or seed the generator and compare whole
 * sequences, which makes draw order matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Random.h"
#include "engine/Time.h"
#include "tests/support/EngineTest.h"

namespace {

// Compared with EXPECT_EQ, so it must be the very float the engine uses for its default headless
// step.
constexpr float kFrame = 1.f / 60.f;

// Inside these tests a bare Time means this fixture, hence the engine:: prefix on the class under
// test.
class Time : public testsupport::EngineTest {
protected:
    /// Replaces the engine with one whose headless frames last `seconds`.
    void UseFrameTime(float seconds) {
        engine::EngineOptions options;
        options.dataFolder = dataFolder;
        options.fixedDeltaTime = seconds;
        // Destroys the old engine before the new one is built; assigning alone would construct the
        // second while the first was still alive.
        engine.reset();
        engine = std::make_unique<engine::Engine>(options);
    }
};

TEST_F(Time, HeadlessFramesLastASixtiethOfASecond) {
    for (int frames : {1, 100}) {
        Step(frames);
        EXPECT_EQ(engine::Time::deltaTime(), kFrame);
        EXPECT_EQ(engine::Time::unscaledDeltaTime(), kFrame);
        EXPECT_EQ(engine::Time::smoothDeltaTime(), kFrame);
    }
}

TEST_F(Time, ClocksAndFrameCountStartAtZeroAndAdvanceWithEveryStep) {
    auto expectAt = [](long long frames) {
        SCOPED_TRACE(frames);
        const double seconds = static_cast<double>(frames) * kFrame;
        EXPECT_EQ(engine::Time::frameCount(), frames);
        EXPECT_NEAR(engine::Time::time(), seconds, 1e-6);
        EXPECT_NEAR(engine::Time::unscaledTime(), seconds, 1e-6);
        EXPECT_NEAR(engine::Time::realtimeSinceStartup(), seconds, 1e-6) << "simulated when headless";
    };
    expectAt(0);
    long long total = 0;
    // The running totals are 1, 7, 60 and 300 frames, so the last two checks fall at 1 and 5
    // seconds.
    for (int frames : {1, 6, 53, 240}) {
        Step(frames);
        total += frames;
        expectAt(total);
    }
    Restart();
    expectAt(0);
}

TEST_F(Time, TimeScaleScalesFrameTimeAndGameTimeButNotTheRealClocks) {
    struct Case {
        float set, effective;
    };
    for (Case c : {Case{2.f, 2.f}, Case{0.5f, 0.5f}, Case{0.f, 0.f}, Case{-1.f, 0.f}}) {
        SCOPED_TRACE(c.set);
        // A fresh engine per case limits the totals to its own 30 frames: at scale 0.5 game time
        // ends at 0.25 s, the unscaled clocks at 0.5 s.
        Restart();
        engine::Time::SetTimeScale(c.set);
        EXPECT_EQ(engine::Time::timeScale(), c.effective);
        Step(30);
        EXPECT_FLOAT_EQ(engine::Time::deltaTime(), kFrame * c.effective);
        EXPECT_EQ(engine::Time::unscaledDeltaTime(), kFrame);
        EXPECT_NEAR(engine::Time::time(), 30.0 * kFrame * c.effective, 1e-6);
        EXPECT_NEAR(engine::Time::unscaledTime(), 30.0 * kFrame, 1e-6);
        EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 30.0 * kFrame, 1e-6);
        EXPECT_EQ(engine::Time::frameCount(), 30);
    }
}

TEST_F(Time, TargetFrameRateIsKeptAndNonPositiveMeansAsFastAsPossible) {
    EXPECT_EQ(engine::Time::targetFrameRate(), -1);
    struct Case {
        int set, kept;
    };
    // Non-positive values follow positive ones, so a kept -1 has to replace 30 or 60 and cannot be
    // a leftover default.
    for (Case c : {Case{30, 30}, Case{0, -1}, Case{60, 60}, Case{-5, -1}, Case{120, 120}}) {
        engine::Time::SetTargetFrameRate(c.set);
        EXPECT_EQ(engine::Time::targetFrameRate(), c.kept) << c.set;
    }
}

TEST_F(Time, SmoothFrameTimeFollowsTheFixedFrameTimeFromTheFirstFrame) {
    UseFrameTime(1.f / 30.f);
    Step();
    EXPECT_EQ(engine::Time::deltaTime(), 1.f / 30.f);
    EXPECT_FLOAT_EQ(engine::Time::smoothDeltaTime(), 1.f / 30.f);
    Step(10);
    EXPECT_FLOAT_EQ(engine::Time::smoothDeltaTime(), 1.f / 30.f);
}

TEST_F(Time, SmoothFrameTimeAveragesRecentFrames) {
    Step(10);
    engine->Step(0.1f);
    EXPECT_EQ(engine::Time::deltaTime(), 0.1f);
    // With the older frames at 1/60, staying below 0.05 means the 0.1 frame weighs less than 0.4
    // in the average: 0.0167 + 0.4 * 0.0833 = 0.05.
    float smooth = engine::Time::smoothDeltaTime();
    EXPECT_GT(smooth, kFrame);
    EXPECT_LT(smooth, 0.05f) << "one slow frame moves the average only a little";
    for (int i = 0; i < 100; ++i) engine->Step(0.1f);
    EXPECT_NEAR(engine::Time::smoothDeltaTime(), 0.1f, 1e-3f);
}

class Random : public testsupport::EngineTest {};

struct FloatRange {
    float a, b;
};
// Ends may come in either order, as in {3, -2}. The second range catches rounding: b - a is held
// in float steps of 2^-21, so a + (b - a) gives about 0.0215005875, just above b.
const std::vector<FloatRange> kFloatRanges = {
    {0.f, 1.f}, {-5.f, 0.0215005726f}, {0.1f, 0.7f}, {100.f, 100.5f}, {-1e6f, 1e6f}, {3.f, -2.f},
};

TEST_F(Random, FloatRangeStaysWithinBothEndsAndSpreadsOverThem) {
    for (const FloatRange& r : kFloatRanges) {
        SCOPED_TRACE(::testing::Message() << r.a << ".." << r.b);
        const float lo = std::min(r.a, r.b), hi = std::max(r.a, r.b);
        float lowest = hi, highest = lo;
        for (int i = 0; i < 20000; ++i) {
            float v = engine::Random::Range(r.a, r.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_LT(lowest, lo + 0.01f * (hi - lo));
        EXPECT_GT(highest, hi - 0.01f * (hi - lo));
    }
    for (int i = 0; i < 20000; ++i) {
        float v = engine::Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
    }
}

TEST_F(Random, FloatRangeReachesEachEndExactly) {
    // Seeds whose first draw is the lowest and the highest the generator can give.
    constexpr std::uint32_t kLowestFirst = 68341133, kHighestFirst = 14784396;
    for (const FloatRange& r : kFloatRanges) {
        SCOPED_TRACE(::testing::Message() << r.a << ".." << r.b);
        // Seeds again before each check, as the extreme value is the first draw only. A change to
        // the generator's algorithm calls for new seeds.
        engine::Random::InitState(kLowestFirst);
        EXPECT_EQ(engine::Random::Range(r.a, r.b), std::min(r.a, r.b));
        engine::Random::InitState(kHighestFirst);
        EXPECT_EQ(engine::Random::Range(r.a, r.b), std::max(r.a, r.b));
    }
    engine::Random::InitState(kLowestFirst);
    EXPECT_EQ(engine::Random::value(), 0.f);
    engine::Random::InitState(kHighestFirst);
    EXPECT_EQ(engine::Random::value(), 1.f);
}

TEST_F(Random, EqualEndsGiveThatValue) {
    for (float a : {0.f, 0.1f, -3.7f, 1e6f, 1e-30f}) EXPECT_EQ(engine::Random::Range(a, a), a) << a;
    for (int a : {5, 0, -3, INT_MAX, INT_MIN}) EXPECT_EQ(engine::Random::Range(a, a), a) << a;
    // Int ends are not swapped as float ends are: the first argument comes back.
    EXPECT_EQ(engine::Random::Range(5, 2), 5) << "an empty int range gives its lower end";
}

TEST_F(Random, IntRangeGivesEveryValueUpToButNotTheUpperEnd) {
    struct Case {
        int min, max;
    };
    for (Case c : {Case{0, 3}, Case{-2, 2}, Case{7, 8}, Case{-10, 10}}) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
        std::map<int, int> seen;
        for (int i = 0; i < 500 * (c.max - c.min); ++i) ++seen[engine::Random::Range(c.min, c.max)];
        // This many distinct keys, running from min to max - 1, leaves no room for a gap or a
        // stray value.
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min));
        EXPECT_EQ(seen.begin()->first, c.min);
        EXPECT_EQ(seen.rbegin()->first, c.max - 1);
    }
    // This range is 4294967295 wide, which overflows a plain int subtraction.
    for (int i = 0; i < 1000; ++i) EXPECT_NE(engine::Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

// Mixes float and int draws from the shared generator, two values per count. Ints below 1000 are
// exact as floats, so comparing sequences loses nothing.
std::vector<float> Draws(int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(engine::Random::Range(-1.f, 1.f));
        out.push_back(static_cast<float>(engine::Random::Range(0, 1000)));
    }
    return out;
}

TEST_F(Random, SameSeedGivesTheSameSequence) {
    engine::Random::InitState(42);
    std::vector<float> first = Draws(50);
    engine::Random::InitState(42);
    EXPECT_EQ(Draws(50), first);

    // Equal draws here need separate states: if the two objects shared one, b would receive the
    // draw after a's.
    engine::Random a(7), b(7);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(a.NextRange(0.f, 10.f), b.NextRange(0.f, 10.f));
        EXPECT_EQ(a.NextRange(0, 10), b.NextRange(0, 10));
    }
}

TEST_F(Random, DifferentSeedsGiveDifferentSequences) {
    engine::Random::InitState(42);
    std::vector<float> first = Draws(50);
    engine::Random::InitState(43);
    EXPECT_NE(Draws(50), first);
}

TEST_F(Random, FreshEnginesRepeatTheSequenceOfTheirSeed) {
    std::vector<float> first = Draws(20);
    Restart();
    EXPECT_EQ(Draws(20), first) << "same default seed";

    engine::EngineOptions options;
    options.dataFolder = dataFolder;
    options.seed = 1234;
    engine.reset();
    engine = std::make_unique<engine::Engine>(options);
    EXPECT_NE(Draws(20), first);
}

}  // namespace
