// The game's sound services: the sound manager (effects, pitched effects, music, the player's switches)
// and the level's sound cues (MySound), on the engine's silent recording audio output.
#include "services/SoundManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/Time.h"
#include "services/MySound.h"
#include "services/Preference.h"
#include "tests/support/EngineTest.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using engine::Ref;
using Kembra::Preference;
using Kembra::SoundManager;

namespace {

using Clips = std::vector<std::shared_ptr<AudioClip>>;

// The samples are a constant non-zero level, since the tests look only at names, times and
// sources. The length follows from the sample count: 0.25 s at 8000 samples a second gives 2000
// samples of one channel.
std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
    constexpr int kRate = 8000;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate), 1000);
    return std::make_shared<AudioClip>(name, std::move(samples), 1, kRate);
}

/// Frames of 1/60 s in `seconds`.
int Frames(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

// Fixture shared by all the sound tests. Manager() builds the object under test, Played() and
// PlayedClips() run a frame and read what the audio system recorded, and SourcesOn() tells which
// source is which by its position on the object.
class SoundManagerTest : public testsupport::EngineTest {
protected:
    /// A manager woken on an object that already holds `sources` audio sources, with the clips "hit"
    /// (0.25 s), "theme" (1 s) and "jingle" (0.5 s) unless others are given.
    SoundManager& Manager(int sources = 0, Clips clips = {}) {
        // An empty list stands for the three default clips, so a manager without any clips cannot
        // be had through this helper.
        if (clips.empty()) clips = {Clip("hit", 0.25), Clip("theme", 1.0), Clip("jingle", 0.5)};
        GameObject& object = GameObject::Create("Sound");
        // The object stays inactive while it is put together, so the manager wakes only at
        // SetActive(true), when the designer's sources are already there for it to find.
        object.SetActive(false);
        for (int i = 0; i < sources; ++i) designerSources.push_back(&object.AddComponent<AudioSource>());
        SoundManager& manager = object.AddComponent<SoundManager>(std::move(clips));
        object.SetActive(true);
        return manager;
    }
    /// The sounds begun so far (after running the frame in which they were asked for).
    const std::vector<engine::PlayRecord>& Played() {
        // Each call moves the game on by 1/60 s, which counts in tests that measure time. The
        // result refers to the audio system's own record, so a test that goes on to play more
        // sounds and compares them with earlier ones takes a copy.
        Step();
        return AudioSystem::Current().played();
    }
    // Gives the clip names in the order the sounds began. It goes through Played(), so it runs a
    // frame too.
    std::vector<std::string> PlayedClips() {
        std::vector<std::string> names;
        for (const auto& r : Played()) names.push_back(r.clip);
        return names;
    }
    // Sources come in component order. On a manager made without designer sources, index 0 is the
    // effects source, index 1 the music source, and the pitched sources follow from index 2 as
    // they are added.
    static std::vector<AudioSource*> SourcesOn(const SoundManager& m) {
        std::vector<AudioSource*> out;
        for (auto& c : m.gameObject().components())
            if (auto* s = dynamic_cast<AudioSource*>(c.get())) out.push_back(s);
        return out;
    }
    // Play records hold their source as a Ref, so a raw pointer has to be wrapped before the two
    // can be compared.
    static Ref<AudioSource> RefTo(AudioSource* s) { return Ref<AudioSource>(s); }

    std::vector<AudioSource*> designerSources;
};

using Strings = std::vector<std::string>;

// --- registration and sources ---------------------------------------------------------------------

TEST_F(SoundManagerTest, RegistersItselfWhenItWakesAndIsNoneOnceItsObjectIsGone) {
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    SoundManager& m = Manager();
    EXPECT_EQ(SoundManager::Instance(), &m);
    // Instance is read again only after a frame has run, so the destruction has been carried out
    // by then.
    GameObject::Destroy(&m.gameObject());
    Step();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
}

TEST_F(SoundManagerTest, UsesTheFirstTwoSourcesOfItsObjectOrTwoNewOnes) {
    struct Case {
        int designerSources;
        std::size_t sourcesAfter;
        bool usesDesignerSources;
    };
    // A single designer source is not enough and is left alone: two are added, 1 + 2 = 3, and the
    // manager plays on indexes 1 and 2. With three, the first two are used and the third stays
    // idle.
    for (Case c : {Case{0, 2, false}, Case{1, 3, false}, Case{2, 2, true}, Case{3, 3, true}}) {
        SCOPED_TRACE(c.designerSources);
        designerSources.clear();
        // The record of played sounds is shared by the cases. Without clearing it, the second case
        // would find four entries where it expects two.
        AudioSystem::Current().ClearPlayed();
        SoundManager& m = Manager(c.designerSources);
        std::vector<AudioSource*> sources = SourcesOn(m);
        ASSERT_EQ(sources.size(), c.sourcesAfter);
        // The two it plays on: the first two, or the two it added after the designer's.
        const std::size_t first = c.usesDesignerSources ? 0 : static_cast<std::size_t>(c.designerSources);
        m.PlaySfx("hit");
        m.PlayMusic("theme");
        const auto& played = Played();
        ASSERT_EQ(played.size(), 2u);
        EXPECT_TRUE(played[0].source == RefTo(sources[first])) << "effects";
        EXPECT_TRUE(played[1].source == RefTo(sources[first + 1])) << "music";
        // The manager has to be gone before the next case wakes its own, because there is one
        // registered instance at a time.
        GameObject::Destroy(&m.gameObject());
        Step();
    }
}

// --- effects ----------------------------------------------------------------------------------------

TEST_F(SoundManagerTest, EffectPlaysItsClipOnceOnTheEffectsSourceMixedWithEarlierOnes) {
    SoundManager& m = Manager();
    m.PlaySfx("hit");
    m.PlaySfx("hit");
    const auto& played = Played();
    ASSERT_EQ(played.size(), 2u);
    for (const auto& r : played) {
        EXPECT_EQ(r.clip, "hit");
        EXPECT_TRUE(r.oneShot);
        EXPECT_FALSE(r.loop);
        EXPECT_TRUE(r.source == RefTo(SourcesOn(m)[0]));
    }
    // Only one frame has passed since both 0.25 s clips began, so a count of two means that they
    // sound together.
    EXPECT_EQ(AudioSystem::Current().playingCount(), 2u) << "the second does not cut the first";
}

TEST_F(SoundManagerTest, WithEffectsOffNothingStartsAndSwitchingOnAffectsOnlyLaterEffects) {
    SoundManager& m = Manager();
    m.PlaySfx("hit");
    // The first effect must have begun before the switch goes off; the count of 1 below then shows
    // that it goes on sounding.
    Step();
    Preference::Instance()->SetSfxOn(false);
    EXPECT_EQ(AudioSystem::Current().playingCount(), 1u) << "switching off does not silence what plays";
    m.PlaySfx("hit");
    m.PlaySfx("hit", 1.5f);
    MySound& cues = m.gameObject().AddComponent<MySound>();
    cues.PlaySound(MySound::Fire);
    // Three requests were made while effects were off: a plain one, a pitched one and a cue
    // through MySound. The only entry is the effect from before.
    EXPECT_EQ(PlayedClips(), Strings{"hit"});
    EXPECT_EQ(SourcesOn(m).size(), 2u) << "no pitched source made";

    Preference::Instance()->SetSfxOn(true);
    // Half a second gives a request that had been stored, rather than dropped, time to show up in
    // the record.
    Step(Frames(0.5));
    EXPECT_EQ(PlayedClips(), Strings{"hit"}) << "nothing asked for while off starts later";
    m.PlaySfx("jingle");
    EXPECT_EQ(PlayedClips(), (Strings{"hit", "jingle"}));
}

TEST_F(SoundManagerTest, KeyWithoutAClipPlaysNothingAndLogsNothing) {
    SoundManager& m = Manager();
    // Anything logged while the manager was being set up is dropped, so the check at the end sees
    // only what the lookups log.
    log.Clear();
    // Besides an empty and an unknown name, the keys differ from "hit" only in case or in a space
    // at either end, so a lookup that ignored case or trimmed its key would be caught.
    for (const char* key : {"", "missing", "HIT", "Hit", " hit", "hit "}) {
        SCOPED_TRACE(key);
        m.PlaySfx(key);
        m.PlaySfx(key, 1.2f);
        m.PlayMusic(key);
        // For the empty key this also makes sure that having no music set is not mistaken for
        // music with an empty name.
        EXPECT_FALSE(m.IsMusicPlaying(key));
    }
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(log.Entries().empty());
    // Still only the effects and music sources: a pitched request adds a source only once its clip
    // has been found.
    EXPECT_EQ(SourcesOn(m).size(), 2u);
}

TEST_F(SoundManagerTest, ClipsAreFoundByTheirExactNamesAndTheFirstOfANameWins) {
    auto first = Clip("hit", 0.25), second = Clip("hit", 0.5);
    SoundManager& m = Manager(0, {Clip("Hit", 0.25), first, second});
    // One report for the two clips named "hit". "Hit" differs in case and is not a duplicate.
    EXPECT_EQ(log.Count("listed twice"), 1);
    m.PlaySfx("Hit");
    m.PlaySfx("hit");
    EXPECT_EQ(PlayedClips(), (Strings{"Hit", "hit"}));
    // With the frame run by PlayedClips() that makes 19 frames, about 0.32 s. This is past the end
    // of a 0.25 s clip but not of the 0.5 s one, so the count tells which "hit" was chosen.
    Step(Frames(0.3));
    EXPECT_EQ(AudioSystem::Current().playingCount(), 0u) << "the 0.25 s clip played, not the 0.5 s one";
}

// --- pitched effects ---------------------------------------------------------------------------------

TEST_F(SoundManagerTest, PitchedEffectsUseSourcesOfTheirOwnAndTheFirstFreedIsReusedFirst) {
    // A time scale of 0 is the paused game. Sources must be freed there as well, or each pitched
    // effect during a pause would add another one.
    for (float timeScale : {1.f, 0.f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        AudioSystem::Current().ClearPlayed();
        SoundManager& m = Manager();
        m.PlaySfx("hit", 1.5f);
        m.PlaySfx("hit", 0.75f);
        // A copy, because the record grows with the third effect below and the first entries are
        // compared with it afterwards.
        const auto played = Played();
        ASSERT_EQ(played.size(), 2u);
        EXPECT_FLOAT_EQ(played[0].pitch, 1.5f);
        EXPECT_FLOAT_EQ(played[1].pitch, 0.75f);
        EXPECT_FALSE(played[0].source == played[1].source);
        std::vector<AudioSource*> sources = SourcesOn(m);
        // Two sources from waking plus one for each pitched effect. Both effects began in the same
        // frame, so the second could not share the first one's source.
        ASSERT_EQ(sources.size(), 4u);
        EXPECT_TRUE(played[0].source == RefTo(sources[2]));
        EXPECT_TRUE(played[1].source == RefTo(sources[3]));

        // Both free again after the clip's length (0.25 s) of real time, whatever their pitch.
        Step(Frames(0.35));
        m.PlaySfx("hit", 2.f);
        const auto again = Played();
        // The record was not cleared in between, so the third effect is at index 2. Both pitched
        // sources were free by then, and the one that was taken first is taken again.
        ASSERT_EQ(again.size(), 3u);
        EXPECT_TRUE(again[2].source == played[0].source);
        EXPECT_FLOAT_EQ(again[2].pitch, 2.f);
        EXPECT_EQ(SourcesOn(m).size(), 4u) << "no source added, none removed";
        GameObject::Destroy(&m.gameObject());
        Step();
    }
}

TEST_F(SoundManagerTest, PitchedEffectSourceStaysBusyUntilItsClipLengthHasPassed) {
    SoundManager& m = Manager();
    // Giving a pitch is what selects a source of its own, even when that pitch is 1.
    m.PlaySfx("jingle", 1.f);
    // 15 frames are 0.25 s, half of the 0.5 s jingle, so the first source is still busy and the
    // second request needs another one.
    Step(Frames(0.25));
    m.PlaySfx("jingle", 1.f);
    const auto played = Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_FALSE(played[0].source == played[1].source);
    EXPECT_EQ(SourcesOn(m).size(), 4u);
}

TEST_F(SoundManagerTest, PlainEffectsNeverTakeAPitchedSource) {
    SoundManager& m = Manager();
    m.PlaySfx("hit", 1.3f);
    // 0.4 s is longer than the 0.25 s clip, so the pitched source is idle and could be picked by
    // mistake. The plain effect must still go to the effects source, at pitch 1.
    Step(Frames(0.4));
    m.PlaySfx("hit");
    const auto played = Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_TRUE(played[1].source == RefTo(SourcesOn(m)[0]));
    EXPECT_FLOAT_EQ(played[1].pitch, 1.f);
}

// --- music ------------------------------------------------------------------------------------------

TEST_F(SoundManagerTest, MusicStartsAfterItsDelayOnTheMusicSourceAndLoopsAsAsked) {
    SoundManager& m = Manager();
    m.PlayMusic("theme", true, 0.5f);
    // The music counts as current from the moment it is asked for, even while its delay is running
    // and nothing sounds yet.
    EXPECT_TRUE(m.IsMusicPlaying("theme"));
    EXPECT_TRUE(Played().empty());
    // 36 frames on top of the one run by Played() make about 0.62 s, past the 0.5 s delay.
    Step(Frames(0.6));
    const auto& played = AudioSystem::Current().played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "theme");
    EXPECT_TRUE(played[0].loop);
    EXPECT_FALSE(played[0].oneShot);
    // The start may fall on the first frame after the delay but not before it. The tolerance takes
    // up rounding in the summed frame times.
    EXPECT_GE(played[0].time, 0.5 - 1e-6);
    AudioSource* music = SourcesOn(m)[1];
    EXPECT_TRUE(played[0].source == RefTo(music));
    // Three seconds are three times the length of the theme, so it can only still be playing
    // because it loops.
    Step(Frames(3.0));
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundManagerTest, AskingForTheCurrentMusicAgainDoesNothingEvenOnceItHasEnded) {
    SoundManager& m = Manager();
    m.PlayMusic("jingle", false);
    EXPECT_EQ(PlayedClips(), Strings{"jingle"});
    m.PlayMusic("jingle", false);
    Step(Frames(0.6));
    EXPECT_FALSE(SourcesOn(m)[1]->isPlaying());
    // The key alone decides whether music is the current one: asking with a different loop
    // setting, after the clip has run out, still starts nothing.
    m.PlayMusic("jingle", true);
    EXPECT_EQ(PlayedClips(), Strings{"jingle"});
    EXPECT_TRUE(m.IsMusicPlaying("jingle"));

    // StopMusic also drops the key, so the same name counts as new music afterwards and starts
    // again.
    m.StopMusic();
    EXPECT_FALSE(m.IsMusicPlaying("jingle"));
    m.PlayMusic("jingle", false);
    EXPECT_EQ(PlayedClips(), (Strings{"jingle", "jingle"}));
}

TEST_F(SoundManagerTest, OtherMusicReplacesTheCurrentOne) {
    SoundManager& m = Manager();
    m.PlayMusic("theme");
    Step();
    m.PlayMusic("jingle", false);
    EXPECT_TRUE(m.IsMusicPlaying("jingle"));
    EXPECT_FALSE(m.IsMusicPlaying("theme"));
    EXPECT_EQ(PlayedClips(), (Strings{"theme", "jingle"}));
    // The theme loops, so it would still be counted here if the jingle had merely been started
    // beside it.
    EXPECT_EQ(AudioSystem::Current().playingCount(), 1u) << "the theme was stopped";
}

TEST_F(SoundManagerTest, UnknownMusicKeepsTheCurrentKey) {
    SoundManager& m = Manager();
    m.PlayMusic("theme");
    // The lookup fails before anything is changed: the theme keeps its key and is neither stopped
    // nor restarted.
    m.PlayMusic("nothing");
    EXPECT_TRUE(m.IsMusicPlaying("theme"));
    EXPECT_EQ(PlayedClips(), Strings{"theme"});
}

TEST_F(SoundManagerTest, WithMusicOffPlayMusicAndResumeMusicDoNothingAndKeepTheKey) {
    SoundManager& m = Manager();
    m.PlayMusic("jingle", false);
    Step();
    Preference::Instance()->SetMusicOn(false);
    EXPECT_TRUE(SourcesOn(m)[1]->isPlaying()) << "switching off does not silence what plays";
    // A request made while music is off is dropped, not remembered, so the key stays with the
    // jingle.
    m.PlayMusic("theme");
    EXPECT_TRUE(m.IsMusicPlaying("jingle"));
    EXPECT_FALSE(m.IsMusicPlaying("theme"));
    // The jingle has to run out first. While it still played, ResumeMusic would do nothing anyway
    // and the check would prove nothing about the switch.
    Step(Frames(0.6));
    m.ResumeMusic();
    EXPECT_EQ(PlayedClips(), Strings{"jingle"});
    EXPECT_TRUE(m.IsMusicPlaying("jingle"));

    Preference::Instance()->SetMusicOn(true);
    // The music that comes back is the jingle, the last one accepted, and not the theme asked for
    // while music was off.
    m.ResumeMusic();
    EXPECT_EQ(PlayedClips(), (Strings{"jingle", "jingle"}));
}

TEST_F(SoundManagerTest, ResumeMusicRestartsOnlyMusicThatIsSetAndNotPlaying) {
    SoundManager& m = Manager();
    // Four situations follow in turn: no music set, music still playing, music that has ended, and
    // music that was stopped. Only the third one starts anything.
    m.ResumeMusic();
    EXPECT_TRUE(Played().empty()) << "no music set";
    m.PlayMusic("jingle", false);
    Step();
    m.ResumeMusic();
    EXPECT_EQ(PlayedClips(), Strings{"jingle"}) << "still playing";
    Step(Frames(0.6));
    m.ResumeMusic();
    EXPECT_EQ(PlayedClips(), (Strings{"jingle", "jingle"}));
    m.StopMusic();
    m.ResumeMusic();
    EXPECT_EQ(PlayedClips(), (Strings{"jingle", "jingle"})) << "stopped music is forgotten";
}

TEST_F(SoundManagerTest, SetLoopMusicSwitchesTheLoopOfThePlayingMusic) {
    SoundManager& m = Manager();
    AudioSource* music = SourcesOn(m)[1];
    m.PlayMusic("jingle", false);
    m.SetLoopMusic(true);
    // Two seconds are four lengths of the jingle, so the loop switched on after the start has
    // taken effect.
    Step(Frames(2.0));
    EXPECT_TRUE(music->isPlaying());
    m.SetLoopMusic(false);
    // Switching the loop off lets the current pass play to its end. That takes at most 0.5 s, so
    // 0.6 s is enough wherever the pass stood.
    Step(Frames(0.6));
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundManagerTest, StopMusicSilencesTheMusicSource) {
    SoundManager& m = Manager();
    m.PlayMusic("theme");
    Step();
    m.StopMusic();
    EXPECT_FALSE(SourcesOn(m)[1]->isPlaying());
    EXPECT_EQ(AudioSystem::Current().playingCount(), 0u);
}

// The settings screen's music switch acts at once, unlike the switch alone: off stops the music that
// plays, on starts it again.
TEST_F(SoundManagerTest, TheMusicSwitchAppliedStopsTheMusicAndStartsItAgain) {
    SoundManager& m = Manager();
    AudioSource* music = SourcesOn(m)[1];
    m.PlayMusic("theme");
    Step();
    Preference::Instance()->SetMusicOn(false);
    // The preference by itself leaves the sound alone; this call makes the music source follow it.
    m.ApplyMusicSwitch();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(m.IsMusicPlaying("theme")) << "the music asked for is kept";
    // Dropped because music is off. The theme stays the current music, which is why it is the one
    // that returns below.
    m.PlayMusic("jingle");
    Step(Frames(1.0));
    EXPECT_EQ(PlayedClips(), Strings{"theme"}) << "nothing starts while off";

    Preference::Instance()->SetMusicOn(true);
    m.ApplyMusicSwitch();
    EXPECT_TRUE(music->isPlaying());
    // The second entry shows that the theme was started anew, not continued, and the next check
    // that it loops as it did before.
    EXPECT_EQ(PlayedClips(), (Strings{"theme", "theme"}));
    EXPECT_TRUE(Played().back().loop);
    m.ApplyMusicSwitch();
    EXPECT_EQ(PlayedClips(), (Strings{"theme", "theme"})) << "playing music is not restarted";
}

TEST_F(SoundManagerTest, HeldMusicStaysWhereItIsAndGoesOnFromThere) {
    SoundManager& m = Manager();
    AudioSource* music = SourcesOn(m)[1];
    m.PlayMusic("jingle", false);
    // 18 frames play 0.3 s of the 0.5 s jingle and leave 0.2 s to go.
    Step(Frames(0.3));
    m.HoldMusic(true);
    EXPECT_TRUE(m.MusicHeld());
    Step(Frames(2.0));
    // A held source still reports that it is playing, so isPlaying() alone cannot tell held music
    // from sounding music.
    EXPECT_TRUE(music->isPlaying()) << "held half a second clip for two seconds";
    m.HoldMusic(false);
    EXPECT_FALSE(m.MusicHeld());
    // This brings the played time to 0.4 s, so the clip is still going. The 0.2 s after it pass
    // the end at 0.5 s. Had the clip begun anew on release, it would still be playing then.
    Step(Frames(0.1));
    EXPECT_TRUE(music->isPlaying());
    Step(Frames(0.2));
    EXPECT_FALSE(music->isPlaying());
    // A single entry: holding and releasing do not count as a new start.
    EXPECT_EQ(PlayedClips(), Strings{"jingle"});
}

// --- the generated clips ----------------------------------------------------------------------------

const char* const kGameClips[] = {"BreakDown1",    "BreakDown2",  "BreakDown3",  "fire",         "rocket_fire",
                                  "rocket_impact", "use_pixel",   "pick_pixel",  "bridge_plank", "pad_pay",
                                  "button",        "runner_call", "brute_stomp", "hazard_burn",  "spinner_hit",
                                  "music",         "win",         "lose"};

TEST_F(SoundManagerTest, GeneratedClipsAllLoadWithPositiveLength) {
    for (const char* name : kGameClips) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::Load(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GT(clip->length(), 0.f);
    }
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), 0);
}

TEST_F(SoundManagerTest, GeneratedBreakSoundsDifferAndTheMusicLoopsWithoutAClick) {
    auto a = AudioClip::Load("BreakDown1"), b = AudioClip::Load("BreakDown2"), c = AudioClip::Load("BreakDown3");
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a->samples(), b->samples());
    // Each pair is compared, since two unequal pairs would still allow the first and the last
    // sound to be the same.
    EXPECT_NE(b->samples(), c->samples());
    EXPECT_NE(a->samples(), c->samples());
    auto music = AudioClip::Load("music");
    ASSERT_TRUE(music);
    EXPECT_GE(music->length(), 2.f);
    // When the music loops, its last sample is followed by its first. With both within 200 of
    // zero, the step at the seam is at most 400 on a 16-bit scale that reaches 32767, too small to
    // be heard as a click.
    EXPECT_LE(std::abs(music->samples().front()), 200);
    EXPECT_LE(std::abs(music->samples().back()), 200);
}

// --- MySound ----------------------------------------------------------------------------------------

class MySoundTest : public SoundManagerTest {};

TEST_F(MySoundTest, MapsEverySoundToItsClipKey) {
    // The numbers are written out beside the names so that inserting or reordering a sound shows
    // up here, even if its key still matches.
    struct Case {
        MySound::Sound sound;
        std::int32_t value;
        const char* key;
    };
    const Case cases[] = {
        {MySound::BreakDown1, 0, "BreakDown1"},    {MySound::BreakDown2, 1, "BreakDown2"},
        {MySound::BreakDown3, 2, "BreakDown3"},    {MySound::Fire, 3, "fire"},
        {MySound::RocketFire, 4, "rocket_fire"},   {MySound::RocketImpact, 5, "rocket_impact"},
        {MySound::UsePixel, 6, "use_pixel"},       {MySound::PickPixel, 7, "pick_pixel"},
        {MySound::BridgePlank, 8, "bridge_plank"}, {MySound::PadPay, 9, "pad_pay"},
        {MySound::Button, 10, "button"},           {MySound::RunnerCall, 11, "runner_call"},
        {MySound::BruteStomp, 12, "brute_stomp"},  {MySound::HazardBurn, 13, "hazard_burn"},
        {MySound::SpinnerHit, 14, "spinner_hit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(static_cast<std::int32_t>(c.sound), c.value);
        EXPECT_EQ(MySound::KeyOf(c.sound), c.key);
    }
    // The count is one past the last value, 14, so it also serves as the first invalid sound in
    // the next check.
    EXPECT_EQ(MySound::SoundCount, 15);
    // A value out of range gives an empty key, and the manager plays nothing for that.
    EXPECT_EQ(MySound::KeyOf(static_cast<MySound::Sound>(MySound::SoundCount)), "");
    EXPECT_EQ(MySound::KeyOf(MySound::Music::Play), "music");
    EXPECT_EQ(MySound::KeyOf(MySound::Music::Win), "win");
    EXPECT_EQ(MySound::KeyOf(MySound::Music::Lose), "lose");
    EXPECT_EQ(MySound::KeyOf(static_cast<MySound::Music>(MySound::MusicCount)), "");
}

// Every cue and every music has its clip among the generated ones.
TEST_F(MySoundTest, EveryKeyNamesAGeneratedClip) {
    std::vector<std::string> keys;
    for (std::int32_t i = 0; i < MySound::SoundCount; ++i) keys.emplace_back(MySound::KeyOf(MySound::Sound(i)));
    for (std::int32_t i = 0; i < MySound::MusicCount; ++i)
        keys.emplace_back(MySound::KeyOf(static_cast<MySound::Music>(i)));
    // 15 cues and 3 pieces of music make 18 keys, as many as there are generated clips.
    EXPECT_EQ(keys.size(), std::size(kGameClips));
    for (const auto& key : keys) EXPECT_TRUE(AudioClip::Load(key)) << key;
}

TEST_F(MySoundTest, ThePlayLoopLoopsTheJinglesPlayOnceAndAPitchedCueKeepsItsPitch) {
    Clips clips;
    for (const char* name : kGameClips) clips.push_back(AudioClip::Load(name));
    SoundManager& m = Manager(0, clips);
    // PlayMusic is static and works here before any MySound component has been made; it needs only
    // the sound manager.
    MySound::PlayMusic(MySound::Music::Play);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played().back().clip, "music");
    EXPECT_TRUE(Played().back().loop);
    // The level may ask for its loop again at any time: the key is already current, so no second
    // entry appears.
    MySound::PlayMusic(MySound::Music::Play);
    EXPECT_EQ(Played().size(), 1u) << "the loop goes on";
    MySound::PlayMusic(MySound::Music::Win);
    EXPECT_EQ(Played().back().clip, "win");
    EXPECT_FALSE(Played().back().loop);
    EXPECT_TRUE(m.IsMusicPlaying("win"));

    MySound& cues = GameObject::Create("Level").AddComponent<MySound>();
    cues.PlaySound(MySound::PickPixel, 1.5f);
    EXPECT_EQ(Played().back().clip, "pick_pixel");
    EXPECT_FLOAT_EQ(Played().back().pitch, 1.5f);
}

TEST_F(MySoundTest, PlaysEverySoundThroughTheSoundManager) {
    Clips clips;
    for (const char* name : kGameClips) clips.push_back(AudioClip::Load(name));
    SoundManager& m = Manager(0, clips);
    // This must be checked before the component is added, as adding it is what sets Instance.
    EXPECT_FALSE(MySound::Instance);
    MySound& cues = GameObject::Create("Level").AddComponent<MySound>();
    EXPECT_TRUE(MySound::Instance == Ref<MySound>(cues));
    for (std::int32_t sound = 0; sound < MySound::SoundCount; ++sound)
        MySound::Instance->PlaySound(MySound::Sound(sound));
    // All 15 cues are asked for within one frame, and the record keeps them in the order of the
    // requests, so index i belongs to sound i.
    const auto& played = Played();
    ASSERT_EQ(played.size(), 15u);
    const Strings keys = {"BreakDown1",    "BreakDown2",  "BreakDown3",  "fire",         "rocket_fire",
                          "rocket_impact", "use_pixel",   "pick_pixel",  "bridge_plank", "pad_pay",
                          "button",        "runner_call", "brute_stomp", "hazard_burn",  "spinner_hit"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(played[i].clip, keys[i]);
        EXPECT_TRUE(played[i].oneShot);
        EXPECT_TRUE(played[i].source == RefTo(SourcesOn(m)[0])) << "the effects source";
    }
}

TEST_F(MySoundTest, WithoutASoundManagerNothingPlays) {
    // No manager is made in this test, so the cue finds none to play through. It must stay silent
    // and log nothing, which lets a level run without the sound service.
    MySound& cues = GameObject::Create("Level").AddComponent<MySound>();
    cues.PlaySound(MySound::Fire);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
