// The log of a run as a player finds it: one file per run under the data folder (logs/pixelhaul.log,
// the newest few kept), each line with its time; standard error holds only warnings and errors unless
// --verbose; a burst of one repeated line is the line and one count, in the file and on standard error;
// and a window that opens with no sound device says so in one line, without the sound libraries' noise.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/Process.h"

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using testsupport::Process;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Lines(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

/// The lines that contain `fragment`.
std::vector<std::string> With(const std::vector<std::string>& lines, const std::string& fragment) {
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    return found;
}

/// How the lines of one repeated text were written: each burst as the text and then one count.
struct Folding {
    int lines = 0;
    /// How often the text was logged: one for the text itself, N for each "(repeated N more times)".
    int occurrences = 0;
    /// Every count line follows a line of the text itself.
    bool countsFollowTheText = true;
};

Folding FoldingOf(const std::vector<std::string>& lines, const std::string& text) {
    Folding folding;
    bool afterText = false;
    const std::regex count(R"( \(repeated ([0-9]+) more times?\))");
    for (const std::string& line : With(lines, text)) {
        ++folding.lines;
        const std::string rest = line.substr(line.find(text) + text.size());
        std::smatch match;
        if (rest.empty()) {
            ++folding.occurrences;
            afterText = true;
        } else if (std::regex_match(rest, match, count)) {
            folding.occurrences += std::stoi(match[1]);
            folding.countsFollowTheText = folding.countsFollowTheText && afterText;
            afterText = false;
        } else {
            ADD_FAILURE() << "neither the text nor its count: " << line;
        }
    }
    return folding;
}

class RunLog : public testing::Test {
protected:
    RunLog() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pixelhaul-run-log-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    ~RunLog() override { std::filesystem::remove_all(folder); }
    std::filesystem::path Data() const { return folder / "data"; }
    std::filesystem::path LogFile(const std::string& name = "pixelhaul.log") const { return Data() / "logs" / name; }

    std::filesystem::path folder;
};

// The bot runs back often on level 3; the hero's controller logs "run back" each time.
TEST_F(RunLog, ARunKeepsItsLogInTheDataFolderAndStandardErrorOnlyWhatNeedsAttention) {
    const Process::Result run =
        Process::Pixelhaul({"--headless", "--autoplay", "--level", "3", "--data-dir", Data().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "") << "no warning in a sound run, and no info line without --verbose";

    const std::vector<std::string> lines = FileLines(LogFile());
    ASSERT_FALSE(lines.empty());
    const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[(debug|info|warning|error)\] .+)");
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
    // The run takes well under a second of real time (longer under sanitizers): few bursts.
    const Folding runBack = FoldingOf(lines, "[info] run back");
    EXPECT_GE(runBack.occurrences, 10);
    EXPECT_LE(runBack.lines * 3, runBack.occurrences) << "folded";
    EXPECT_TRUE(runBack.countsFollowTheText);
    EXPECT_THAT(lines.back(), HasSubstr("[info] Run: result: completed level=3 frames="));
}

TEST_F(RunLog, VerboseAlsoPrintsTheInfoLinesFoldedAsInTheFile) {
    const Process::Result run =
        Process::Pixelhaul({"--headless", "--autoplay", "--level", "3", "--verbose", "--data-dir", Data().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> err = Lines(run.err);
    EXPECT_THAT(err, Contains("[info] run back"));
    const Folding runBack = FoldingOf(err, "[info] run back");
    EXPECT_GE(runBack.occurrences, 10);
    EXPECT_LE(runBack.lines * 3, runBack.occurrences) << run.err;
    EXPECT_TRUE(runBack.countsFollowTheText);
    EXPECT_THAT(err, Contains(AllOf(StartsWith("[info] Run: pixelhaul "),
                                    testing::EndsWith(", data folder " + Data().string()))));
    EXPECT_THAT(err, Not(Contains(HasSubstr("[debug]"))));
}

TEST_F(RunLog, EachRunStartsAFreshFileAndTheNewestFiveAreKept) {
    for (int run = 1; run <= 7; ++run) {
        const Process::Result result =
            Process::Pixelhaul({"--headless", "--frames", std::to_string(run), "--data-dir", Data().string()});
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Data() / "logs"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_THAT(names, ElementsAre("pixelhaul.1.log", "pixelhaul.2.log", "pixelhaul.3.log", "pixelhaul.4.log",
                                   "pixelhaul.log"));
    for (int age = 0; age <= 4; ++age) {
        const std::string name = age == 0 ? "pixelhaul.log" : "pixelhaul." + std::to_string(age) + ".log";
        EXPECT_THAT(FileLines(LogFile(name)),
                    Contains(HasSubstr("result: stopped level=1 frames=" + std::to_string(7 - age))))
            << name;
    }
}

// A window on a virtual display, on a machine that may have no sound device: at most the one line that
// says so reaches standard error; what the sound libraries said is in the log file.
TEST_F(RunLog, AWindowWithoutASoundDeviceSaysSoInOneLine) {
    if (!std::filesystem::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const Process::Result run = Process::Run(
        "/usr/bin/xvfb-run",
        {"-a", "-s", "-screen 0 640x480x24", PIXELHAUL_EXE, "--frames", "10", "--data-dir", Data().string()}, "",
        {{"ALSOFT_LOGFILE", std::nullopt}, {"ALSOFT_LOGLEVEL", std::nullopt}, {"ALSOFT_DRIVERS", std::nullopt}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = FileLines(LogFile());
    // Lines of our own start with their level; a sanitizer build may add its report after them.
    const std::vector<std::string> logged = With(Lines(run.err), "] ");
    EXPECT_THAT(run.err, Not(HasSubstr("ALSA lib")));
    EXPECT_THAT(run.err, Not(HasSubstr("AL lib")));
    if (With(lines, "no sound device opened").empty()) {
        EXPECT_THAT(logged, testing::IsEmpty()) << "a sound device opened";
        return;
    }
    EXPECT_THAT(logged, ElementsAre("[warning] Audio: no sound device opened; sounds are silent"));
    EXPECT_THAT(run.err, StartsWith(logged.front()));
    EXPECT_THAT(lines, Contains(AllOf(HasSubstr("[debug] Audio: OpenAL: "), Not(HasSubstr("AL lib")))));
}

}  // namespace
