// OpenAL Soft's settings for a quiet start: its log goes into the engine's log at debug level, the
// back ends that could only fail through ALSA are left out when the kernel lists no sound card, and
// whatever the user set is left alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "src/OpenAlSettings.h"

using engine::Log;
using engine::OpenAlSettings;

namespace {

// Copies the value into a string, since the pointer from getenv may go stale once setenv or
// unsetenv runs. An unset variable gives nullopt, which stays distinct from one set to an empty
// string.
std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

/// Clears OpenAL Soft's variables for the test and puts them back afterwards.
class OpenAlSettingsTest : public testing::Test {
protected:
    static constexpr const char* Names[] = {"ALSOFT_LOGFILE", "ALSOFT_LOGLEVEL", "ALSOFT_DRIVERS"};
    // Every value is saved before its variable is cleared; the other way round, the destructor
    // would have nothing to put back.
    OpenAlSettingsTest() {
        for (const char* name : Names) {
            saved.emplace_back(name, Get(name));
            ::unsetenv(name);
        }
        Log::SetPrinting(false);
    }
    ~OpenAlSettingsTest() override {
        for (const auto& [name, value] : saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// Text alone is no card: the kernel's "no soundcards" line is not empty and still counts as none.
// A number counts with a leading space (" 0") and without one ("12").
TEST(OpenAlSoundCards, AreTheNumberedLinesOfTheKernelsList) {
    EXPECT_FALSE(OpenAlSettings::ListsASoundCard(""));
    EXPECT_FALSE(OpenAlSettings::ListsASoundCard("--- no soundcards ---\n"));
    EXPECT_TRUE(
        OpenAlSettings::ListsASoundCard(" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
                                        "                      HDA Intel PCH at 0xf7f10000 irq 32\n"));
    EXPECT_TRUE(OpenAlSettings::ListsASoundCard("12 [Device         ]: USB-Audio - USB Audio Device\n"));
}

TEST_F(OpenAlSettingsTest, ItsLogReachesTheEnginesLogAtDebugLevelOneWholeLineAtATime) {
    engine::LogCapture capture;
    // Declared outside the block because the path is checked again after the settings have gone,
    // when ALSOFT_LOGFILE no longer holds it.
    std::filesystem::path file;
    {
        OpenAlSettings settings;
        ASSERT_TRUE(Get("ALSOFT_LOGFILE"));
        file = *Get("ALSOFT_LOGFILE");
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(Get("ALSOFT_LOGLEVEL"), std::string(OpenAlSettings::LogLevel));

        std::ofstream log(file);
        // Ends in the middle of the second line, so Forward may pass on one message and must hold
        // back "(EE) ALCplayback". The flush puts the bytes into the file before Forward looks
        // there.
        log << "AL lib: (WW) jack_load: Failed to load libjack.so.0\nAL lib: (EE) ALCplayback" << std::flush;
        settings.Forward();
        EXPECT_EQ(capture.Count(Log::Level::Debug), 1);
        EXPECT_TRUE(capture.Contains("Audio: OpenAL: (WW) jack_load: Failed to load libjack.so.0"));
        // Completes the held line without another call of Forward: the destructor of the settings
        // has to deliver it. The stream was declared after them, so it closes first.
        log << "OSS_open: Could not open /dev/dsp\n" << std::flush;
    }
    EXPECT_EQ(capture.Count(Log::Level::Debug), 2) << "the rest is forwarded at the end";
    EXPECT_TRUE(capture.Contains("Audio: OpenAL: (EE) ALCplaybackOSS_open: Could not open /dev/dsp"));
    // OpenAL's own (WW) and (EE) marks do not raise the engine's level.
    EXPECT_EQ(capture.Count(Log::Level::Warning) + capture.Count(Log::Level::Info), 0);
    EXPECT_FALSE(std::filesystem::exists(file)) << "the scratch file goes";
    for (const char* name : Names) EXPECT_FALSE(Get(name)) << name << " is taken back";
}

TEST_F(OpenAlSettingsTest, WhatTheUserSetIsLeftAlone) {
    ::setenv("ALSOFT_LOGFILE", "/somewhere/openal.log", 1);
    ::setenv("ALSOFT_DRIVERS", "pulse", 1);
    {
        // Built after both variables are set, because the constructor decides what to leave alone.
        OpenAlSettings settings;
        EXPECT_EQ(Get("ALSOFT_LOGFILE"), "/somewhere/openal.log");
        EXPECT_FALSE(Get("ALSOFT_LOGLEVEL")) << "the user's log keeps the user's level";
        EXPECT_EQ(Get("ALSOFT_DRIVERS"), "pulse");
    }
    EXPECT_EQ(Get("ALSOFT_LOGFILE"), "/somewhere/openal.log");
    EXPECT_EQ(Get("ALSOFT_DRIVERS"), "pulse");
}

TEST_F(OpenAlSettingsTest, WithoutASoundCardTheBackEndsThatGoThroughAlsaAreLeftOut) {
    // Where this file does not exist the stream fails and the text is empty, which counts as no
    // card. The test thus runs on any machine and picks its expectation by the same list.
    std::ifstream cards("/proc/asound/cards");
    const std::string text{std::istreambuf_iterator<char>(cards), std::istreambuf_iterator<char>()};
    OpenAlSettings settings;
    if (OpenAlSettings::ListsASoundCard(text))
        EXPECT_FALSE(Get("ALSOFT_DRIVERS")) << "a machine with a card tries every back end";
    else
        EXPECT_EQ(Get("ALSOFT_DRIVERS"), std::string(OpenAlSettings::DriversWithoutAlsa));
}

}  // namespace
