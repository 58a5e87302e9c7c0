// The log file of a run: every level with its local time, the files of earlier runs kept up to a count,
// and bursts of one repeated line folded into the line and a count of its repeats.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "src/LogFold.h"

using engine::Log;
using engine::LogFold;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// A file that cannot be opened gives an empty list, so a missing log shows up as a failed
// comparison and not as an exception.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The lines without their time stamps.
std::vector<std::string> Unstamped(const std::vector<std::string>& lines) {
    std::vector<std::string> texts;
    // The stamp is what stands before the first '[': "09:26:53.123 [info] run 7" becomes "[info]
    // run 7". On a line with no bracket find gives npos, and substr then throws std::out_of_range.
    for (const std::string& line : lines) texts.push_back(line.substr(line.find('[')));
    return texts;
}

class LogFile : public testing::Test {
protected:
    LogFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pixelhaul-log-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, which is why it needs a writable buffer.
        // Each test thus gets a folder of its own.
        folder = ::mkdtemp(pattern.data());
        Log::SetPrinting(false);
    }
    ~LogFile() override {
        // The log belongs to the process, not to the fixture, so the file has to be closed before
        // its folder is removed and the next test opens another.
        Log::CloseFile();
        std::filesystem::remove_all(folder);
    }
    void Open(int keep = 5) {
        std::string error;
        // A failed ASSERT returns from Open only; the calling test is marked as failed but carries
        // on.
        ASSERT_TRUE(Log::OpenFile(folder / "logs", "kembra-sample", keep, error)) << error;
    }
    std::filesystem::path File(const std::string& name = "kembra-sample.log") const { return folder / "logs" / name; }

    std::filesystem::path folder;
};

TEST_F(LogFile, HoldsEveryLevelEachLineWithItsLocalTime) {
    Open();
    Log::Debug("Audio: the library said something");
    Log::Info("Screenshot: shot.png");
    Log::Warning("Levels: no level named 'Levels/Nothing'");
    Log::Error("Level file Level9.json has problems");
    Log::CloseFile();
    // With no file open this line must go nowhere; the exact list of four below would fail if it
    // were still appended.
    Log::Info("after the file is closed");

    const std::vector<std::string> lines = Lines(File());
    EXPECT_THAT(Unstamped(lines),
                ElementsAre("[debug] Audio: the library said something", "[info] Screenshot: shot.png",
                            "[warning] Levels: no level named 'Levels/Nothing'",
                            "[error] Level file Level9.json has problems"));
    // regex_match must fit the whole line: date, time to the millisecond, a lower-case level in
    // brackets and at least one character of text.
    const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[[a-z]+\] .+)");
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
}

TEST_F(LogFile, KeepsTheNewestRunsAndDropsTheOldest) {
    // Seven runs against a limit of five, so the two oldest must be gone at the end.
    for (int run = 1; run <= 7; ++run) {
        Open(5);
        Log::Info("run " + std::to_string(run));
        Log::CloseFile();
    }
    EXPECT_THAT(Unstamped(Lines(File())), ElementsAre("[info] run 7"));
    // The number in a name is the age of the run: .1 holds run 6 and .4 holds run 3. The limit
    // counts the unnumbered current file too, so there is no .5.
    for (int age = 1; age <= 4; ++age)
        EXPECT_THAT(Unstamped(Lines(File("kembra-sample." + std::to_string(age) + ".log"))),
                    ElementsAre("[info] run " + std::to_string(7 - age)));
    EXPECT_FALSE(std::filesystem::exists(File("kembra-sample.5.log")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "logs"), {}), 5);
}

TEST_F(LogFile, ABurstOfOneLineIsTheLineAndOneCountWhenTheFileCloses) {
    Open();
    // The first line is written and the other 159 are only counted. The expected text relies on
    // the loop finishing within the second for which a burst is folded.
    for (int i = 0; i < 160; ++i) Log::Info("run back");
    Log::Info("MGIdle");
    // No other line follows this burst, so it is CloseFile that has to write its count.
    for (int i = 0; i < 3; ++i) Log::Warning("Audio: too many sounds");
    Log::CloseFile();
    EXPECT_THAT(Unstamped(Lines(File())), ElementsAre("[info] run back", "[info] run back (repeated 159 more times)",
                                                      "[info] MGIdle", "[warning] Audio: too many sounds",
                                                      "[warning] Audio: too many sounds (repeated 2 more times)"));
}

TEST_F(LogFile, AFileThatCannotBeOpenedIsRefusedWithItsReason) {
    // A plain file now has the name the log folder needs, so the folder cannot be made. The
    // temporary stream closes at the end of the statement, before OpenFile runs.
    std::ofstream(folder / "logs") << "a file where the folder should be";
    std::string error;
    EXPECT_FALSE(Log::OpenFile(folder / "logs", "kembra-sample", 5, error));
    EXPECT_THAT(error, testing::HasSubstr("cannot write the log file " + File().string()));
}

// The fold itself, on a clock of its own.
TEST(LogFold, FoldsRepeatsWithinASecondOfTheBurstsFirstLine) {
    struct Arrival {
        Log::Level level;
        const char* text;
        int milliseconds;
    };
    struct Case {
        const char* what;
        std::vector<Arrival> arrivals;
        /// What is written, flushed at the end: "text" or "text xN" for a count of N repeats.
        std::vector<std::string> written;
    };
    const Log::Level I = Log::Level::Info, W = Log::Level::Warning;
    // The window runs from the first line of a burst, not from its latest repeat. In the last case
    // the line at 1000 ms comes only 500 ms after the one before, yet it closes the count at x1
    // and is written anew. The line at 1200 ms is then 200 ms into the second burst and is folded.
    const std::vector<Case> cases = {
        {"one line", {{I, "a", 0}}, {"a"}},
        {"a burst", {{I, "a", 0}, {I, "a", 10}, {I, "a", 999}}, {"a", "a x2"}},
        {"another line ends the burst", {{I, "a", 0}, {I, "a", 5}, {I, "b", 6}, {I, "a", 7}}, {"a", "a x1", "b", "a"}},
        {"the same text at another level is another line", {{I, "a", 0}, {W, "a", 1}}, {"a", "a"}},
        {"a repeat after the second starts a new burst",
         {{I, "a", 0}, {I, "a", 500}, {I, "a", 1000}, {I, "a", 1200}},
         {"a", "a x1", "a", "a x1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogFold fold;
        std::vector<std::string> written;
        // A repeats of 0 marks the line itself and a positive number marks a count. The level is
        // dropped here, so the case with two levels is expected as a plain "a" twice.
        const auto write = [&written](Log::Level, std::string_view text, int repeats) {
            written.push_back(std::string(text) + (repeats ? " x" + std::to_string(repeats) : ""));
        };
        // Times are handed to the fold as offsets from a fixed point, so the cases need no waiting
        // and do not depend on how fast the test runs.
        const LogFold::Clock::time_point start{};
        for (const Arrival& a : c.arrivals)
            fold.Take(a.level, a.text, start + std::chrono::milliseconds(a.milliseconds), write);
        // A count still open after the last arrival is written only now; without this the second
        // case would give just "a".
        fold.Flush(write);
        EXPECT_THAT(written, ElementsAreArray(c.written));
    }
}

}  // namespace
