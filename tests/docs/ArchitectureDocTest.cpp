// docs/architecture.md shows the layers as the build makes them: its table has one row per layer of
// cmake/Layers.cmake, bottom up, with the layers each links, and its drawing has exactly those arrows.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/AtomicFile.h"

namespace {

// Reads the build's layer table and the page as plain text from the source tree, two folders above
// the fixtures, and brings both to one form. BuildsLayers and PagesLayers each yield a list of
// Layer, which the first test compares as printed text, so the order of rows counts. PagesArrows
// yields pairs of folders, which the second test compares as sets in both directions, so the order
// of the drawing does not matter.
std::filesystem::path SourceRoot() { return std::filesystem::path(PIXELHAUL_FIXTURES_DIR).parent_path().parent_path(); }

// A read without a result becomes empty text. For the page that means no rows and no arrows, which
// fails the comparisons.
std::string Read(const std::string& relative) { return engine::AtomicFile::Read(SourceRoot() / relative).value_or(""); }

/// One layer: its target, its folder (with a trailing "/") and the folders of the layers it links.
struct Layer {
    std::string target;
    std::string folder;
    // Being a set, it sorts the links, so the two tables may name them in different orders.
    std::set<std::string> links;
};

// Listed compares layers through this text, so a field left out here would no longer be compared.
std::ostream& operator<<(std::ostream& out, const Layer& layer) {
    out << layer.target << " " << layer.folder << " ->";
    for (const std::string& link : layer.links) out << " " << link;
    return out;
}

/// One line per layer.
std::string Listed(const std::vector<Layer>& layers) {
    std::ostringstream out;
    for (const Layer& layer : layers) out << layer << "\n";
    return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Strips spaces only, not tabs. "  a b " has its first letter at 2 and its last at 4, so 3
// characters are kept. Text of nothing but spaces returns early, as substr would throw on npos.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// The rows of PIXELHAUL_LAYERS; outside libraries (the links that are no layer) left out.
std::vector<Layer> BuildsLayers() {
    const std::string cmake = Read("cmake/Layers.cmake");
    const auto start = cmake.find("set(PIXELHAUL_LAYERS");
    // The table ends at the first ")" after its start, so no row or remark inside it may contain
    // one.
    const std::string table = cmake.substr(start, cmake.find(')', start) - start);
    std::vector<std::pair<std::string, std::string>> rows;  // target, folder
    std::vector<std::vector<std::string>> linked;
    // A row is one quoted string of target|folder|links, and the links may be empty. "a|src/a|b c"
    // gives target a, folder src/a/ and the links b and c.
    const std::regex row(R"re("([^|"]+)\|([^|"]+)\|([^"]*)")re");
    for (auto it = std::sregex_iterator(table.begin(), table.end(), row); it != std::sregex_iterator(); ++it) {
        rows.emplace_back((*it)[1], (*it)[2].str() + "/");
        std::istringstream words((*it)[3]);
        linked.emplace_back();
        for (std::string word; words >> word;) linked.back().push_back(word);
    }
    // Built only after all rows are read, so a link is found wherever in the table its layer
    // stands.
    std::map<std::string, std::string> folderOf(rows.begin(), rows.end());
    std::vector<Layer> layers;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Layer layer{rows[i].first, rows[i].second, {}};
        // The check comes before the lookup because operator[] would add an unknown library with
        // an empty folder.
        for (const std::string& link : linked[i])
            if (folderOf.contains(link)) layer.links.insert(folderOf[link]);
        layers.push_back(layer);
    }
    return layers;
}

/// The words in backticks of a table cell.
std::set<std::string> Quoted(const std::string& cell) {
    std::set<std::string> words;
    const std::regex quoted("`([^`]+)`");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), quoted); it != std::sregex_iterator(); ++it)
        words.insert((*it)[1]);
    return words;
}

/// The rows of the page's table of layers.
std::vector<Layer> PagesLayers(const std::string& page) {
    std::vector<Layer> layers;
    bool inTable = false;
    for (const std::string& line : Lines(page)) {
        if (line.starts_with("| layer (target)")) {
            inTable = true;
            continue;
        }
        // Skips everything before the heading row and the rule beneath it. After that, the first
        // line without a leading bar ends the table.
        if (!inTable || line.starts_with("|---")) continue;
        if (!line.starts_with("|")) break;
        std::vector<std::string> cells;
        std::istringstream parts(line.substr(1));
        for (std::string cell; std::getline(parts, cell, '|');) cells.push_back(cell);
        if (cells.size() < 3) break;
        // A cell without backticks gives an empty name, so the row stays in the list and shows up
        // in the comparison.
        const std::set<std::string> target = Quoted(cells[0]), folder = Quoted(cells[1]);
        layers.push_back(
            {target.empty() ? "" : *target.begin(), folder.empty() ? "" : *folder.begin(), Quoted(cells[2])});
    }
    return layers;
}

/// The arrows of the page's mermaid drawing, as folder pairs: "a --> b & c --> d" is a to b and c, and
/// those to d; a node is named by its label ("id[\"label\"]"), once given.
std::set<std::pair<std::string, std::string>> PagesArrows(const std::string& page) {
    std::map<std::string, std::string> labels;
    std::vector<std::vector<std::vector<std::string>>> chains;  // line, group, node ids
    bool inDrawing = false;
    const std::regex node(R"re(^([A-Za-z0-9_]+)(\["([^"]+)"\])?$)re");
    for (const std::string& line : Lines(page)) {
        if (line.starts_with("```mermaid")) {
            inDrawing = true;
            continue;
        }
        if (!inDrawing) continue;
        if (line.starts_with("```")) break;
        const std::string text = Trim(line);
        if (text.starts_with("flowchart") || text.empty()) continue;
        std::vector<std::vector<std::string>> groups;
        // Cuts the line at each arrow and each piece at "&": "a --> b & c --> d" becomes the
        // groups {a}, {b, c}, {d}.
        for (std::size_t at = 0;;) {
            const std::size_t arrow = text.find("-->", at);
            std::vector<std::string> group;
            std::istringstream items(text.substr(at, arrow == std::string::npos ? std::string::npos : arrow - at));
            for (std::string item; std::getline(items, item, '&');) {
                std::smatch parts;
                const std::string trimmed = Trim(item);
                // The test fails on any line in the drawing that is not made of nodes and arrows,
                // but reading goes on, with an empty id in that place.
                EXPECT_TRUE(std::regex_match(trimmed, parts, node)) << "not a node: " << trimmed;
                group.push_back(parts[1]);
                if (parts[3].matched) labels[parts[1]] = parts[3];
            }
            groups.push_back(group);
            if (arrow == std::string::npos) break;
            at = arrow + 3;
        }
        chains.push_back(groups);
    }
    // Arrows are named in a second pass, since a node's label may be given on a later line than
    // its first use. Each node of a group is joined to each of the next, so the example gives a-b,
    // a-c, b-d and c-d.
    std::set<std::pair<std::string, std::string>> arrows;
    for (const auto& groups : chains)
        for (std::size_t i = 0; i + 1 < groups.size(); ++i)
            for (const std::string& from : groups[i])
                for (const std::string& to : groups[i + 1]) arrows.emplace(labels[from], labels[to]);
    return arrows;
}

}  // namespace

TEST(ArchitectureDoc, TheLayerTableIsTheBuildsTable) {
    const std::vector<Layer> build = BuildsLayers();
    ASSERT_GE(build.size(), 10u) << "cmake/Layers.cmake: no table PIXELHAUL_LAYERS found";
    EXPECT_EQ(Listed(PagesLayers(Read("docs/architecture.md"))), Listed(build))
        << "the layer table in docs/architecture.md should hold the build's layers bottom up, as the second";
}

TEST(ArchitectureDoc, TheDrawingHasEveryArrowOfTheBuildAndNoOther) {
    std::set<std::pair<std::string, std::string>> build;
    for (const Layer& layer : BuildsLayers())
        for (const std::string& link : layer.links) build.emplace(layer.folder, link);
    ASSERT_FALSE(build.empty());
    const std::set<std::pair<std::string, std::string>> drawn = PagesArrows(Read("docs/architecture.md"));
    // Each direction has its own loop, so every missing and every extra arrow is reported by name
    // in one run.
    for (const auto& [from, to] : build)
        EXPECT_TRUE(drawn.contains({from, to})) << "not drawn: " << from << " --> " << to;
    for (const auto& [from, to] : drawn)
        EXPECT_TRUE(build.contains({from, to})) << "drawn, not built: " << from << " --> " << to;
}
