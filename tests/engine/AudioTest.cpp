// Audio clips from WAV files, audio sources, and the audio system's silent output that keeps time and
// records what played.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/Time.h"
#include "engine/WavFile.h"
#include "tests/support/EngineTest.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using engine::WavFile;

namespace {

// Also fixes the sample counts used below: 0.1 s of mono is 800 samples, and 0.5 s of stereo is
// 4000 frames or 8000 samples.
constexpr int kRate = 8000;

/// A clip of `seconds` holding a simple ramp, so that every sample differs from its neighbour.
std::shared_ptr<AudioClip> Tone(const std::string& name, double seconds, int channels = 1) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate) * static_cast<std::size_t>(channels));
    // Values run from -30000 to 29999 and so fit 16 bits. The ramp restarts at i = 1622, where
    // 1622 * 37 = 60014 leaves 14 and gives -29986.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i * 37 % 60000 - 30000);
    return std::make_shared<AudioClip>(name, std::move(samples), channels, kRate);
}

/// Frames of 1/60 s in `seconds`.
int Frames(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

// Shared helpers for the audio suites; the engine, its log, the data folder and Step() come from
// the EngineTest base.
class AudioTest : public testsupport::EngineTest {
protected:
    AudioSystem& Audio() { return AudioSystem::Current(); }
    // Returns a reference to the live list, so a later call also shows sounds begun since, without
    // anything being reset between steps.
    const std::vector<engine::PlayRecord>& Played() { return Audio().played(); }
    // Repeated calls make separate objects even under the same name, which the tests with many
    // sources rely on.
    AudioSource& Source(const char* name = "speaker") { return GameObject::Create(name).AddComponent<AudioSource>(); }
    // Writes bytes unchecked, so that damaged files can be made. An existing file is replaced, and
    // the stream closes on return, before a test loads the file.
    void WriteBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(dataFolder / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// The two empty subclasses share one fixture and merely give the tests separate suite names to
// filter and report by.
class AudioClips : public AudioTest {};
class AudioPlayback : public AudioTest {};

// --- clips --------------------------------------------------------------------------------------------

TEST_F(AudioClips, WavFileRoundTripKeepsEverySample) {
    // The name differs per channel count because clips are shared by name: loading one name twice
    // could return the mono clip in the stereo round.
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        auto tone = Tone("tone", 0.5, channels);
        const std::string name = "tone" + std::to_string(channels);
        ASSERT_TRUE(WavFile::Write(dataFolder / (name + ".wav"), tone->samples(), channels, kRate));
        Audio().SetSoundFolder(dataFolder);
        auto clip = AudioClip::Load(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->channels(), channels);
        EXPECT_EQ(clip->frequency(), kRate);
        EXPECT_EQ(clip->samples(), tone->samples());
        // Length counts frames, not samples: the stereo clip has 8000 samples, which are 4000
        // frames and 0.5 s at 8000 Hz.
        EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    }
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), 0);
}

TEST_F(AudioClips, AClipIsReadOnceThenShared) {
    auto tone = Tone("tone", 0.1);
    WavFile::Write(dataFolder / "tone.wav", tone->samples(), 1, kRate);
    Audio().SetSoundFolder(dataFolder);
    auto first = AudioClip::Load("tone");
    // With the file gone, the second Load can succeed only from memory. Comparing the shared
    // pointers demands the very same clip, not an equal copy.
    std::filesystem::remove(dataFolder / "tone.wav");
    EXPECT_EQ(AudioClip::Load("tone"), first);
}

TEST_F(AudioClips, WhatIsNotSixteenBitPcmIsNoneWithOneLogLine) {
    auto good = WavFile::Encode(Tone("t", 0.1)->samples(), 1, kRate);
    // Overwrites bytes at an offset in a copy, leaving `good` intact for the next case. It does
    // not grow the data, so offset plus length must stay within the file.
    auto with = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
        auto out = good;
        for (std::size_t i = 0; i < bytes.size(); ++i) out[at + i] = bytes[i];
        return out;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The offsets are those of a plain WAV header: form type at 8, sample format at 20, channels
    // at 22, rate at 24 and bits per sample at 34, with numbers little-endian. The format chunk
    // ends at byte 36, so a cut at 30 falls inside it and a cut at 36 falls right before the data
    // chunk.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}},
        {"not WAVE", with(8, {'A', 'V', 'I', ' '})},
        {"float samples", with(20, {3, 0})},
        {"8-bit samples", with(34, {8, 0})},
        {"three channels", with(22, {3, 0})},
        {"no sample rate", with(24, {0, 0, 0, 0})},
        {"cut in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
        {"no data chunk", std::vector<std::uint8_t>(good.begin(), good.begin() + 36)},
    };
    Audio().SetSoundFolder(dataFolder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("bad.wav", c.bytes);
        // Cleared each round so that the count below belongs to this case alone. Entries of any
        // level count, so a second message of a lower level would fail too.
        log.Clear();
        EXPECT_FALSE(AudioClip::Load("bad"));
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_TRUE(log.Contains("bad"));
    }
}

TEST_F(AudioClips, MissingOrUnsafeNameIsNoneWithOneLogLine) {
    Audio().SetSoundFolder(dataFolder);
    // Besides a missing file, these are an empty name, a step up to the parent folder, an absolute
    // path and a backslash separator.
    for (const char* name : {"nothing_here", "", "../tone", "/etc/passwd", "a\\b"}) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_FALSE(AudioClip::Load(name));
        EXPECT_EQ(log.Entries().size(), 1u);
    }
}

TEST_F(AudioClips, DecodingSkipsUnknownChunksAndAcceptsAnOversizedLastChunk) {
    auto good = WavFile::Encode(Tone("t", 0.1)->samples(), 1, kRate);
    // A "LIST" chunk of odd size (padded) between the format and the data.
    std::vector<std::uint8_t> bytes(good.begin(), good.begin() + 36);
    // The size field says 3, but chunks start at even offsets, so a zero pad byte follows "abc". A
    // decoder that advanced by 3 would look for the data chunk one byte too early.
    const std::uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    bytes.insert(bytes.end(), std::begin(list), std::end(list));
    // The LIST chunk takes 12 bytes, which moves the data chunk from 36 to 48 and its size field
    // to 52, the four bytes overwritten next.
    bytes.insert(bytes.end(), good.begin() + 36, good.end());
    // A streaming writer's "unknown" data size.
    for (std::size_t i = 0; i < 4; ++i) bytes[36 + 12 + 4 + i] = 0xFF;
    // The data size now reads 0xFFFFFFFF, far more than is there, so the decoder has to take the
    // bytes up to the end of the input.
    auto data = WavFile::Decode(bytes);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->samples, Tone("t", 0.1)->samples());
}

// --- playback -----------------------------------------------------------------------------------------

TEST_F(AudioPlayback, HeadlessEngineHasTheSilentRecordingOutput) {
    // The playback tests rest on this: with the silent output, sounds advance with stepped frames
    // and each start is recorded, so results do not depend on hardware.
    EXPECT_FALSE(Audio().hasDevice());
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioPlayback, PlayStartsTheOwnClipAtTheEndOfTheFrameAndEndsWithTheClip) {
    AudioSource& source = Source();
    source.clip = Tone("one_second", 1.0);
    Step();
    source.Play();
    // A source counts as playing from the moment of the request, although the start is recorded
    // only during the next step.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(Played().empty()) << "begins at the frame's audio stage, right before render";
    Step();
    ASSERT_EQ(Played().size(), 1u);
    const engine::PlayRecord& r = Played()[0];
    EXPECT_EQ(r.clip, "one_second");
    EXPECT_FALSE(r.oneShot);
    EXPECT_FALSE(r.loop);
    EXPECT_FLOAT_EQ(r.pitch, 1.f);
    EXPECT_TRUE(r.source == engine::Ref<AudioSource>(source));
    EXPECT_NEAR(r.time, engine::Time::unscaledTime(), 1e-9);
    // The two steps bracket the end of the clip: 54 frames make 0.9 s, still inside the second,
    // and 12 more make 1.1 s.
    Step(Frames(0.9));
    EXPECT_TRUE(source.isPlaying());
    Step(Frames(0.2));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Audio().playingCount(), 0u);
}

TEST_F(AudioPlayback, ASoundAskedForInAFrameHasBegunWhenThatFrameRenders) {
    // The hook overwrites this in every frame: the first step stores 0, and the one after Play
    // must store 1. A start that came after rendering would leave it at 0.
    std::size_t startedAtRender = 0;
    // Hooked before the audio system exists, as a renderer attached first would be.
    engine->AddStageHook(engine::Engine::Stage::Render, [&] { startedAtRender = Played().size(); });
    AudioSource& source = Source();
    source.clip = Tone("blip", 0.5);
    Step();
    source.Play();
    Step();
    EXPECT_EQ(startedAtRender, 1u);
}

TEST_F(AudioPlayback, SettingsMadeRightAfterPlayApplyFromTheStart) {
    AudioSource& source = Source();
    source.clip = Tone("theme", 0.5);
    // No step lies between Play and the two assignments, so this holds only because the settings
    // are read when the sound begins, not when it is requested.
    source.Play();
    source.loop = true;
    source.pitch = 1.5f;
    Step();
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_TRUE(Played()[0].loop);
    EXPECT_FLOAT_EQ(Played()[0].pitch, 1.5f);
}

TEST_F(AudioPlayback, OneShotsMixInAndAreNotCutByLaterSounds) {
    AudioSource& source = Source();
    source.clip = Tone("music", 1.0);
    auto shot = Tone("shot", 0.5);
    source.PlayOneShot(shot);
    EXPECT_FALSE(source.isPlaying()) << "a one-shot is not the source's own clip";
    Step();
    source.PlayOneShot(shot);
    source.Play();
    Step();
    // Two one-shots and the own clip. The second one-shot must not replace the first, though both
    // use the same clip on the same source.
    EXPECT_EQ(Audio().playingCount(), 3u);
    source.Play();  // restarting the own clip leaves the one-shots alone
    Step();
    EXPECT_EQ(Audio().playingCount(), 3u);
    // The restart is a new start, so it is recorded, but it takes the place of the running own
    // clip, which is why the count above stays at 3.
    ASSERT_EQ(Played().size(), 4u);
    EXPECT_TRUE(Played()[0].oneShot);
    EXPECT_TRUE(Played()[1].oneShot);
    EXPECT_FALSE(Played()[2].oneShot);
    EXPECT_FALSE(Played()[3].oneShot);
    // 0.55 s outlasts both half-second shots, while the own clip, restarted one step ago, has
    // almost half of its second left.
    Step(Frames(0.55));
    EXPECT_EQ(Audio().playingCount(), 1u) << "the one-shots played to their end";
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioPlayback, OneShotNeverLoops) {
    AudioSource& source = Source();
    // The source's loop flag is set on purpose: it must apply to the own clip and not to
    // one-shots.
    source.loop = true;
    source.PlayOneShot(Tone("shot", 0.25));
    Step();
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_FALSE(Played()[0].loop);
    Step(Frames(0.3));
    EXPECT_EQ(Audio().playingCount(), 0u);
}

TEST_F(AudioPlayback, PlayDelayedStartsAfterTheDelayAndCountsAsPlayingMeanwhile) {
    AudioSource& source = Source();
    source.clip = Tone("late", 0.5);
    // The delay is measured in unscaled time. The sound is due 0.5 s after this and over at 1.0 s;
    // the checks fall at about 0.4, 0.6, 0.9 and 1.2 s.
    const double askedAt = engine::Time::unscaledTime();
    source.PlayDelayed(0.5f);
    EXPECT_TRUE(source.isPlaying());
    Step(Frames(0.4));
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(source.isPlaying());
    Step(Frames(0.2));
    ASSERT_EQ(Played().size(), 1u);
    // A start may come late by part of a frame but never early; the small tolerance absorbs
    // floating-point rounding.
    EXPECT_GE(Played()[0].time, askedAt + 0.5 - 1e-6);
    Step(Frames(0.3));
    EXPECT_TRUE(source.isPlaying());
    Step(Frames(0.3));
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioPlayback, StopDuringTheDelayMeansItNeverStarts) {
    AudioSource& source = Source();
    source.clip = Tone("late", 0.5);
    source.PlayDelayed(0.3f);
    Step(Frames(0.1));
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // Goes on to 0.6 s, well past the 0.3 s at which the sound would have begun.
    Step(Frames(0.5));
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioPlayback, PitchScalesHowLongTheClipPlays) {
    struct Case {
        float pitch;
        double lasts;
    };
    // The playing time is the length divided by the pitch: one second at pitch 4 lasts 0.25 s.
    // Checks at about 90% and 110% of that time catch an end that comes too early or too late.
    for (Case c : {Case{1.f, 1.0}, Case{2.f, 0.5}, Case{0.5f, 2.0}, Case{4.f, 0.25}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource& source = Source();
        source.clip = Tone("second", 1.0);
        source.pitch = c.pitch;
        source.Play();
        Step();
        Step(Frames(c.lasts * 0.9));
        EXPECT_TRUE(source.isPlaying());
        Step(Frames(c.lasts * 0.2));
        EXPECT_FALSE(source.isPlaying());
    }
}

TEST_F(AudioPlayback, LoopingClipPlaysUntilStoppedOrUntilTheLoopIsSwitchedOff) {
    AudioSource& source = Source();
    source.clip = Tone("loop", 0.5);
    source.loop = true;
    source.Play();
    // More than six rounds of the half-second clip, which must still count as a single start.
    Step(Frames(3.2));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(Played().size(), 1u) << "one start, going round";
    source.loop = false;  // ends at the end of the current round
    // At most one round, 0.5 s, can remain when the loop is switched off, so 0.55 s is enough from
    // any position.
    Step(Frames(0.55));
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.Play();
    Step(Frames(1.2));
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // No step comes between Stop and this check, so the sounds must be gone at once and not at the
    // next frame.
    EXPECT_EQ(Audio().playingCount(), 0u);
}

TEST_F(AudioPlayback, StopEndsTheOwnClipAndTheOneShots) {
    AudioSource& source = Source();
    AudioSource& other = Source("other");
    source.clip = Tone("music", 2.0);
    // Both sources hold the same clip object, so Stop has to pick its sounds by source and not by
    // clip.
    other.clip = source.clip;
    source.Play();
    source.PlayOneShot(Tone("shot", 1.0));
    other.Play();
    Step();
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(other.isPlaying()) << "another source is not touched";
    EXPECT_EQ(Audio().playingCount(), 1u);
}

TEST_F(AudioPlayback, DisablingDeactivatingOrDestroyingTheSourceStopsItsSounds) {
    struct Case {
        const char* how;
        // Lambdas without captures convert to plain function pointers, which is enough since each
        // gets its source as the argument.
        void (*end)(AudioSource&);
    };
    const Case cases[] = {
        {"disabled", [](AudioSource& s) { s.SetEnabled(false); }},
        {"object deactivated", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"destroyed", [](AudioSource& s) { GameObject::Destroy(&s); }},
        {"object destroyed", [](AudioSource& s) { GameObject::Destroy(&s.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Every case needs a fresh source, because some of them destroy it. After `end` the
        // reference is not used again.
        AudioSource& source = Source();
        source.clip = Tone("music", 2.0);
        source.loop = true;
        source.Play();
        source.PlayOneShot(Tone("shot", 1.0));
        Step();
        ASSERT_EQ(Audio().playingCount(), 2u);
        c.end(source);
        // The step lets the frame carry out the change. The sounds last a second or loop, so after
        // so few frames they cannot have ended by themselves.
        Step();
        EXPECT_EQ(Audio().playingCount(), 0u);
    }
}

TEST_F(AudioPlayback, SourceThatIsNotActiveAndEnabledDoesNotPlay) {
    AudioSource& source = Source();
    source.clip = Tone("music", 1.0);
    source.SetEnabled(false);
    log.Clear();
    source.Play();
    source.PlayOneShot(source.clip);
    Step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Played().empty());
    // One warning for each refused call, Play and PlayOneShot.
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), 2);
}

TEST_F(AudioPlayback, PlayWithoutAClipPlaysNothing) {
    AudioSource& source = Source();
    // The source has no clip yet, so this covers a missing own clip, and the next call covers a
    // null one-shot.
    source.Play();
    source.PlayOneShot(nullptr);
    Step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioPlayback, SoundsKeepRealTimeWhileGameTimeIsPaused) {
    AudioSource& source = Source();
    source.clip = Tone("music", 0.5);
    // A scale of zero stops game time, so the clip can end only if sounds follow unscaled time.
    engine::Time::SetTimeScale(0.f);
    source.Play();
    Step(Frames(0.6));
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioPlayback, APausedSourceHoldsItsSoundsWhereTheyAreAndGoesOnFromThere) {
    AudioSource& source = Source();
    source.clip = Tone("theme", 1.0);
    source.Play();
    source.PlayOneShot(Tone("jingle", 0.5));
    Step(Frames(0.4));
    source.paused = true;
    // The hold is longer than either clip, so sounds that kept running silently would be over by
    // the checks below.
    Step(Frames(3.0));
    EXPECT_TRUE(source.isPlaying()) << "held, not over";
    EXPECT_EQ(Audio().playingCount(), 2u) << "the one-shot is held too";
    EXPECT_EQ(Played().size(), 2u) << "holding starts nothing";

    source.paused = false;
    Step(Frames(0.5));
    EXPECT_TRUE(source.isPlaying()) << "0.4 s played before the hold, 0.5 s after: 0.1 s to go";
    EXPECT_EQ(Audio().playingCount(), 1u) << "the half-second one-shot has played out";
    Step(Frames(0.2));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Played().size(), 2u) << "it went on, it did not start again";
}

TEST_F(AudioPlayback, ManySoundsAtOnceAllPlayAndEnd) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 80; ++i) {
        AudioSource& s = Source();
        s.clip = Tone("n", 0.25);
        s.Play();
        sources.push_back(&s);
    }
    Step();
    // Every request must get a place of its own; an output that dropped or cut sounds at some
    // lower number would show here.
    EXPECT_EQ(Audio().playingCount(), 80u);
    EXPECT_EQ(Played().size(), 80u);
    Step(Frames(0.3));
    EXPECT_EQ(Audio().playingCount(), 0u);
}

// --- the sound device ---------------------------------------------------------------------------------

TEST(AudioDevice, WindowedEngineUsesTheDeviceWhenOneOpens) {
    // OpenAL Soft's silent "null" device: the test runs the device output on any machine, with or
    // without sound hardware, and makes no noise (unless the environment already names other drivers).
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    engine::Log::SetPrinting(false);
    // A local owner instead of a fixture: its destructor also runs when the test is skipped, and
    // as it is declared outside the block below, the engine is destroyed before its folder is
    // removed.
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("pixelhaul-audio-device-" + std::to_string(::getpid()));
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } folder;
    {
        engine::EngineOptions options;
        // Not being headless is what makes the engine try to open a sound device.
        options.headless = false;
        options.dataFolder = folder.path;
        engine::Engine windowed(options);
        AudioSystem& audio = AudioSystem::Current();
        // Even a silent device may fail to open, and that is a property of the machine, so the
        // test is skipped and not failed.
        if (!audio.hasDevice()) GTEST_SKIP() << "no sound device";
        AudioSource& source = GameObject::Create("speaker").AddComponent<AudioSource>();
        source.clip = Tone("loop", 0.5, 2);
        source.loop = true;
        source.Play();
        windowed.Step();
        EXPECT_TRUE(source.isPlaying());
        EXPECT_TRUE(audio.played().empty()) << "only the silent output records";
        source.Stop();
        EXPECT_FALSE(source.isPlaying());

        // A short sound ends on its own; the bound only guards against a hang.
        source.loop = false;
        source.clip = Tone("blip", 0.05);
        source.Play();
        // The device plays in real time, however fast the engine steps, so the wait is measured by
        // a steady clock and not in frames.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (source.isPlaying() && std::chrono::steady_clock::now() < giveUp) windowed.Step();
        EXPECT_FALSE(source.isPlaying());
    }
}

}  // namespace
