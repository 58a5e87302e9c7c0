// docs/decisions.md, the table of the places where the game does other than its first design: every
// row names a test (placeholder rows aside) and every test it names exists, the page describes the game
// in its own words, and the README and the engine guide link to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"

namespace {

std::filesystem::path SourceRoot() { return std::filesystem::path(PIXELHAUL_FIXTURES_DIR).parent_path().parent_path(); }

std::string ReadDoc(const std::string& relative) {
    return engine::AtomicFile::Read(SourceRoot() / relative).value_or("");
}

/// The rows of the page's table, header and rule line left out, each as its cells.
std::vector<std::vector<std::string>> TableRows(const std::string& page) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(page);
    bool header = true;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("|")) continue;
        if (header || line.starts_with("|---")) {
            header = false;
            continue;
        }
        std::vector<std::string> cells;
        std::istringstream parts(line.substr(1));
        for (std::string cell; std::getline(parts, cell, '|');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

/// "Suite.Name" of every test in this binary; a parameterised one under its written suite and name,
/// without the instantiation's prefix or the parameter's suffix.
std::set<std::string> RegisteredTests() {
    std::set<std::string> names;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        std::string suiteName = suite.name();
        suiteName = suiteName.substr(suiteName.find('/') + 1);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            std::string testName = suite.GetTestInfo(t)->name();
            names.insert(suiteName + "." + testName.substr(0, testName.find('/')));
        }
    }
    return names;
}

TEST(DecisionsDoc, EveryRowNamesATestThatExists) {
    const std::string page = ReadDoc("docs/decisions.md");
    const auto rows = TableRows(page);
    ASSERT_GE(rows.size(), 30u);
    const std::set<std::string> registered = RegisteredTests();
    const std::regex testName("`([A-Za-z0-9_]+\\.[A-Za-z0-9_]+)`");
    for (const auto& cells : rows) {
        ASSERT_EQ(cells.size(), 5u) << cells.front();
        SCOPED_TRACE(cells[1]);
        const std::string& tests = cells[4];
        if (tests.find("*placeholder*") != std::string::npos) continue;
        int named = 0;
        for (std::sregex_iterator it(tests.begin(), tests.end(), testName), end; it != end; ++it, ++named)
            EXPECT_TRUE(registered.contains((*it)[1].str())) << (*it)[1].str() << " is no test of this suite";
        EXPECT_GE(named, 1) << "a row without a test";
    }
}

TEST(DecisionsDoc, DescribesTheGameInItsOwnWordsAndTheGuidesLinkToIt) {
    const std::string page = ReadDoc("docs/decisions.md");
    ASSERT_FALSE(page.empty());
    const std::regex designDocument("\\bspec(ification)?s?\\b|\\bPart [0-9]", std::regex::icase);
    EXPECT_FALSE(std::regex_search(page, designDocument)) << "the page names the game's rules, not a document";
    EXPECT_NE(ReadDoc("README.md").find("docs/decisions.md"), std::string::npos);
    EXPECT_NE(ReadDoc("docs/engine.md").find("decisions.md"), std::string::npos);
}

}  // namespace
