/*
 * Runs the pixelhaul program as a child process and checks what a shell script would see of it:
 * the exit code, the output and the error text. Exit code 0 stands for a run that did what was
 * asked, 1 for a bot stopped by a limit before it finished the level, and 2 for bad usage, which
 * must also leave the output empty. Runs that play get a temporary data folder named after the
 * test process, cleared before use and removed afterwards. Most texts are compared whole, so a
 * change of wording in the program has to be made here as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Process.h"

using testsupport::Process;

namespace {

// Drops the newlines at the end, then takes what follows the last one left: "a\nb\n" gives "b".
// For empty text find_last_not_of returns npos, and adding 1 wraps it to 0, so the result is
// empty.
std::string LastLine(const std::string& text) {
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    auto pos = trimmed.rfind('\n');
    return pos == std::string::npos ? trimmed : trimmed.substr(pos + 1);
}

TEST(CommandLine, HeadlessRunStopsAtItsLimitAndSaysSoLast) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string lastLine;
    };
    // Without a limit a run stops after 600 frames. Half a second is 30 frames, so 60 frames make
    // a second, and with both limits the earlier one wins: 5 frames against 60 seconds. The bot's
    // result line also carries pixels and kills.
    const std::vector<Case> cases = {
        {{"--headless"}, 0, "result: stopped level=1 frames=600"},
        {{"--headless", "--frames", "12"}, 0, "result: stopped level=1 frames=12"},
        {{"--headless", "--max-seconds", "0.5"}, 0, "result: stopped level=1 frames=30"},
        {{"--headless", "--frames", "5", "--max-seconds", "60", "--level", "4"}, 0, "result: stopped level=4 frames=5"},
        {{"--headless", "--autoplay", "--frames", "3"}, 1, "result: stopped level=1 frames=3 pixels=0 kills=0"},
    };
    const auto folder = std::filesystem::temp_directory_path() / ("pixelhaul-cli-run-" + std::to_string(::getpid()));
    // Each case is copied because the data folder is added to its arguments below.
    for (Case c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // A fresh data folder each time: the run writes the profile, and never into the user's own.
        std::filesystem::remove_all(folder);
        c.args.insert(c.args.end(), {"--data-dir", folder.string()});
        auto run = Process::Pixelhaul(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(LastLine(run.out), c.lastLine);
    }
    std::filesystem::remove_all(folder);
}

// The bot plays until the level ends: level 3 takes it longer than the 600 frames of a run without it.
TEST(CommandLine, AHeadlessRunWithTheBotAndNoLimitPlaysUntilTheLevelEnds) {
    const auto folder = std::filesystem::temp_directory_path() / ("pixelhaul-cli-bot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    auto run = Process::Pixelhaul({"--headless", "--autoplay", "--level", "3", "--data-dir", folder.string()});
    std::filesystem::remove_all(folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string result = LastLine(run.out);
    // Searching backwards from position 0 can only match at the start, so this tests a prefix. It
    // is an ASSERT because the next line reads the number behind it.
    ASSERT_EQ(result.rfind("result: completed level=3 frames=", 0), 0u) << result;
    // The 7 is the length of "frames=", and stoll stops at the first character after the digits.
    // More than 600 proves that the default limit does not apply to the bot.
    EXPECT_GT(std::stoll(result.substr(result.find("frames=") + 7)), 600) << result;
}

TEST(CommandLine, BadUsageGivesOneClearLineAndExitTwo) {
    // An unknown option, values that are zero, negative or not a number, and an option without its
    // value.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"--level", "0"}, {"--level", "x"}, {"--frames", "-3"}, {"--max-seconds", "0"}, {"--frames"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        auto run = Process::Pixelhaul(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("pixelhaul: ", 0), 0u) << run.err;
    }
}

// A number past its limit is refused with one line naming the limit: taken as the largest number, cast
// from an infinite double, or wrapped round, it used to run something nobody asked for.
TEST(CommandLine, ANumberPastItsLimitIsRefusedWithTheLimitNamed) {
    // The start of each message; the refused value follows exactly as it was typed.
    const std::string frames = "--frames: must be a whole number from 1 to 1000000000, got ";
    const std::string seconds = "--max-seconds: must be a number of seconds above 0 and at most 10000000, got ";
    const std::string size = "--window-size: must be WIDTHxHEIGHT, each 64 to 8192, got ";
    // Both large window sizes would wrap to valid ones in 32 bits: 4294968096 is 2^32 + 800 and
    // 4294967896 is 2^32 + 600. The value nan compares false with every bound, so a check that
    // only looks for values outside the range would let it through. 1e3 is refused because a frame
    // count must be written in plain digits.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames", "99999999999999999999"}, frames + "99999999999999999999"},
        {{"--frames", "1000000001"}, frames + "1000000001"},
        {{"--frames", "1e3"}, frames + "1e3"},
        {{"--max-seconds", "1e308"}, seconds + "1e308"},
        {{"--max-seconds", "inf"}, seconds + "inf"},
        {{"--max-seconds", "nan"}, seconds + "nan"},
        {{"--window-size", "4294968096x600"}, size + "4294968096x600"},
        {{"--window-size", "800x4294967896"}, size + "800x4294967896"},
        {{"--window-size", "800x600x"}, size + "800x600x"},
        {{"bench", "render", "--frames", "99999999999999999999"}, frames + "99999999999999999999"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        auto run = Process::Pixelhaul(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_EQ(run.err, "pixelhaul: " + message + " (see pixelhaul --help)\n");
    }
}

/// The lines of `text` that begin (after their indent and a short form such as "-h,") with `name`.
std::vector<std::string> LinesNaming(const std::string& text, const std::string& name) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // A blank line has no first character to find, and substr would throw on npos; min turns
        // that into the line's size, which gives an empty string.
        std::string start = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        // Removes exactly three characters, so "-h,--help" becomes "--help".
        if (start.size() > 3 && start[0] == '-' && start[1] != '-' && start[2] == ',') start.erase(0, 3);
        // The space after the name keeps "--level" from matching the line of "--level-file"; the
        // second test takes a line that holds the name alone.
        if (start.rfind(name + " ", 0) == 0 || start == name) found.push_back(line);
    }
    return found;
}

TEST(CommandLine, HelpListsEveryOptionAndCommandOnOneLineEach) {
    auto run = Process::Pixelhaul({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    for (const char* option :
         {"--headless", "--autoplay", "--level", "--level-file", "--data-dir", "--resources", "--frames",
          "--max-seconds", "--seed", "--verbose", "--screenshot", "--window-size", "--help", "--version"}) {
        const std::vector<std::string> lines = LinesNaming(run.out, option);
        // Stops the test here when the count is wrong, since lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << option << "\n" << run.out;
        // The option, maybe its value, then what it does.
        EXPECT_THAT(lines[0], testing::MatchesRegex(".*" + std::string(option) + "( [A-Zx]+)? +[A-Z][a-z].*"))
            << lines[0];
    }
    for (const char* command : {"save show", "save write", "levels check", "bench render"}) {
        const std::vector<std::string> lines = LinesNaming(run.out, command);
        ASSERT_EQ(lines.size(), 1u) << command << "\n" << run.out;
        // The expression must match the whole line: an indent of exactly two spaces, the command,
        // then a text that begins with a capital and a small letter.
        EXPECT_THAT(lines[0], testing::MatchesRegex(std::string("  ") + command + " +[A-Z][a-z].*")) << lines[0];
    }
}

TEST(CommandLine, VersionNamesTheVersionAndTheCommitOfTheBuild) {
    auto run = Process::Pixelhaul({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // The test is compiled with its own copy of the version and commit, so it must come from the
    // same build as the program.
    EXPECT_EQ(run.out, std::string("pixelhaul ") + PIXELHAUL_VERSION + " (commit " + PIXELHAUL_COMMIT + ")\n");
    EXPECT_THAT(PIXELHAUL_COMMIT, testing::MatchesRegex("[0-9a-f]{40}|unknown"));
    EXPECT_EQ(run.err, "");
}

TEST(CommandLine, DataDirIsCreatedForTheRun) {
    auto folder = std::filesystem::temp_directory_path() / ("pixelhaul-cli-" + std::to_string(::getpid()));
    // Cleared first, so that finding the folder after the run proves the program made it.
    std::filesystem::remove_all(folder);
    auto run = Process::Pixelhaul({"--headless", "--frames", "1", "--data-dir", folder.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove_all(folder);
}

}  // namespace
