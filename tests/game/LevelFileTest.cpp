/*
 * Holds the level format to its rules by feeding texts and folders to the checker and comparing
 * the problem lines, the descriptions read and the texts written. Small builders wrap a fragment
 * in an otherwise good level, so that a case differs from a sound file in one place and its
 * expected message can name that place. The designer's guide is read as data too: its examples
 * must pass and its tables must equal those generated from the format. The folder tests at the end
 * work on names alone, in a temporary folder made for each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/levels/JsonDuplicateKeys.h"
#include "content/levels/LevelBoss.h"
#include "content/levels/LevelBridge.h"
#include "content/levels/LevelColor.h"
#include "content/levels/LevelEnemy.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelFileLimits.h"
#include "content/levels/LevelFolder.h"
#include "content/levels/LevelGround.h"
#include "content/levels/LevelGuide.h"
#include "content/levels/LevelKinds.h"
#include "content/levels/LevelPixel.h"
#include "content/levels/LevelPixelGroup.h"
#include "content/levels/LevelWall.h"
#include "content/levels/LevelWeaponPad.h"
#include "engine/AtomicFile.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GameFolders.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

// A file that cannot be read gives an empty text and no failure here, so a test over such a text
// needs a check of its own that something was found, as the guide's tests have in their counts.
std::string ReadText(const std::filesystem::path& path) { return engine::AtomicFile::Read(path).value_or(""); }

// The levels the game itself loads, not copies, so an edit to one of them is checked by the tests
// below.
std::filesystem::path ShippedLevels() { return testsupport::GameFolders::Resources() / "Levels"; }

// Goes two folders up from the fixtures: /src/tests/fixtures gives /src. The macro must not end in
// a slash, because parent_path() would then spend its first step on the slash and stop one folder
// short.
std::filesystem::path SourceRoot() { return std::filesystem::path(PIXELHAUL_FIXTURES_DIR).parent_path().parent_path(); }

// A sound level with one piece of ground as elements[0], 10 x 40 units from z = 0; `elements` follow it
// from elements[1] on.
std::string WithElements(const std::string& elements) {
    // The ground's box is centred on its position, so it spans x from -5 to 5 and z from 0 to 40,
    // with its top at y = 0. The distances in the expected problem lines are measured from these
    // edges. A comma is put in only when elements follow, since JSON allows none before the
    // closing bracket; a caller giving several elements writes the commas between them.
    return R"({"format": 1, "hero": {"position": [0, 0, 2]}, "finish": {"position": [0, 1, 38]}, "elements": [)"
           R"({"kind": "ground", "position": [0, -0.5, 20], "size": [10, 1, 40]})" +
           (elements.empty() ? "" : ", " + elements) + "]}";
}

// The same level with its top-level fields given as `fields` instead.
std::string WithTop(const std::string& fields) { return "{" + fields + "}"; }

// These three hold one top-level field each, without a comma at either end and without "format",
// so that a case can leave out or replace a single field and join the rest itself. Ground is the
// whole elements list, with the same piece of ground that WithElements puts first.
const std::string Hero = R"("hero": {"position": [0, 0, 2]})";
const std::string Finish = R"("finish": {"position": [0, 1, 38]})";
const std::string Ground = R"("elements": [{"kind": "ground", "position": [0, -0.5, 20], "size": [10, 1, 40]}])";

// The ```json blocks of a Markdown text.
std::vector<std::string> JsonBlocks(const std::string& markdown) {
    // With "```json\n{}\n```" the opening fence is found at 0, the block starts at 8, the closing
    // fence is found at 11, and "{}\n" is kept.
    std::vector<std::string> blocks;
    // The line break belongs to the opening fence, so a fence with anything more after "json" on
    // its line is not taken.
    const std::string open = "```json\n", close = "```";
    for (std::size_t at = markdown.find(open); at != std::string::npos; at = markdown.find(open, at)) {
        at += open.size();
        const std::size_t end = markdown.find(close, at);
        // A block that is never closed is dropped, and the blocks before it are still returned.
        if (end == std::string::npos) break;
        blocks.push_back(markdown.substr(at, end - at));
        // Searching goes on behind the closing fence, so its backticks cannot be taken for the end
        // of the next block.
        at = end + close.size();
    }
    return blocks;
}

// The lines of a text, without their line breaks.
std::vector<std::string> LinesOf(const std::string& text) {
    // std::getline gives no extra empty line for a text that ends in a line break, and no line at
    // all for an empty text.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Compared with whole lines of the guide, so its spacing matters as much as its words: a header
// written differently there is not counted as a field table.
const std::string FieldTableHeader = "| field | type | default | meaning |";

// The field table that starts at line `at` of `lines`: its rows up to the first line that is no row.
std::string TableAt(const std::vector<std::string>& lines, std::size_t at) {
    // Each row gets its line break back, because the result is compared with LevelGuide's table
    // text as one string. An `at` past the last line gives an empty text.
    std::string table;
    for (; at < lines.size() && lines[at].starts_with("|"); ++at) table += lines[at] + "\n";
    return table;
}

// The first line of a Markdown heading whose title is `title` or has it as a word ("### enemy and boss"
// for "boss"); lines.size() when there is none.
std::size_t HeadingLine(const std::vector<std::string>& lines, const std::string& title) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].starts_with("#")) continue;
        // Cuts off the marks up to the first space. In a line without a space, find() gives npos,
        // and npos + 1 wraps round to 0, so the whole line is searched instead of substr()
        // throwing.
        std::istringstream words(lines[i].substr(lines[i].find(' ') + 1));
        // The whole title is tried first, since a title of several words can never equal a single
        // word in the loop below.
        if (lines[i].ends_with("# " + title)) return i;
        // A word of the title, with the comma that lists it ("gun, machineGun and tank").
        for (std::string word; words >> word;)
            if (word == title || word == title + ",") return i;
    }
    // One past the last index, so the caller can tell "not found" by comparing with the size
    // before it uses the result.
    return lines.size();
}

// --- the shipped levels and the guide ---

TEST(LevelFile, EveryShippedLevelReadsWithoutProblemsOrWarnings) {
    const LevelFolder folder(ShippedLevels());
    EXPECT_THAT(folder.problemLines(), IsEmpty());
    // Without this an empty folder would pass, as the loop below would have nothing to check.
    ASSERT_GE(folder.files().size(), 3u);
    for (const std::filesystem::path& path : folder.files()) {
        const LevelFile file = LevelFile::Read(path);
        EXPECT_THAT(file.ProblemLines(), IsEmpty()) << path;
        EXPECT_THAT(file.WarningLines(), IsEmpty()) << path;
        EXPECT_FALSE(file.level().name.empty()) << path;
    }
}

TEST(LevelFile, ShippedLevelsBringInOneThingAtATime) {
    // Returns the description by value, so it outlives the LevelFile, which is gone when the call
    // ends.
    auto level = [](int n) {
        return LevelFile::Read(ShippedLevels() / ("Level" + std::to_string(n) + ".json")).level();
    };
    const LevelDescription first = level(1), second = level(2), third = level(3);

    const LevelElements &a = first.elements, &b = second.elements, &c = third.elements;
    // Either kind of piece will do: this fails only when single pixels and groups are both absent.
    EXPECT_FALSE(a.Of<LevelPixel>().empty() && a.Of<LevelPixelGroup>().empty());
    // What the later levels bring in must be absent here: level 2 adds the bridge and the enemies,
    // level 3 the weapon pad and the boss.
    EXPECT_TRUE(a.Of<LevelBridge>().empty() && a.Of<LevelEnemy>().empty() && a.Of<LevelBoss>().empty() &&
                a.Of<LevelWeaponPad>().empty());

    EXPECT_EQ(b.Of<LevelBridge>().size(), 1u);
    EXPECT_GE(b.Of<LevelEnemy>().size(), 2u);
    EXPECT_TRUE(b.Of<LevelWeaponPad>().empty() && b.Of<LevelBoss>().empty());

    EXPECT_EQ(c.Of<LevelWeaponPad>().size(), 1u);
    EXPECT_EQ(c.Of<LevelBoss>().size(), 1u);

    // No shipped piece of ground may be larger than 10 x 40, the size of the ground that
    // WithElements builds.
    for (const LevelDescription* each : {&first, &second, &third}) {
        for (const LevelGround& ground : each->elements.Of<LevelGround>()) {
            EXPECT_LE(ground.box.size.x, 10.f);
            EXPECT_LE(ground.box.size.z, 40.f);
        }
    }
}

TEST(LevelFile, EveryExampleInTheDesignersGuidePasses) {
    const std::vector<std::string> blocks = JsonBlocks(ReadText(SourceRoot() / "docs" / "levels.md"));
    int levels = 0, elements = 0;
    for (const std::string& block : blocks) {
        SCOPED_TRACE(block);
        // The last argument turns exceptions off: a block that does not parse becomes a discarded
        // value, which is no object, so the next line reports it with the block from the trace.
        const auto json = nlohmann::json::parse(block, nullptr, false);
        ASSERT_TRUE(json.is_object());
        // "format" tells a whole level from a single element; a block with neither "format" nor
        // "kind" fails below.
        if (json.contains("format")) {
            ++levels;
            EXPECT_THAT(LevelFile::Parse(block, "levels.md").ProblemLines(), IsEmpty());
            continue;
        }
        // An element on its own: it must pass in a level with room for it.
        ASSERT_TRUE(json.contains("kind"));
        ++elements;
        // The ground reaches from -50 to 50 both ways, so an example may stand nearly anywhere.
        // Hero and finish are kept out of the way at z = -40 and z = -45; the default finish is 1
        // deep and ends at -44.5, so the hero does not start inside it, which would be a problem
        // of its own.
        const std::string level =
            R"({"format": 1, "hero": {"position": [0, 0, -40]}, "finish": {"position": [0, 1, -45]}, "elements": [)"
            R"({"kind": "ground", "position": [0, -0.5, 0], "size": [100, 1, 100]}, )" +
            block + "]}";
        EXPECT_THAT(LevelFile::Parse(level, "levels.md").ProblemLines(), IsEmpty());
    }
    // Guards against passing on nothing, should the guide be unreadable or its fences change so
    // that no block is found.
    EXPECT_GE(levels, 2);
    EXPECT_GE(elements, 8);
}

// The guide's tables of fields are made from the same descriptions that read and write the files, so
// the guide says what the checker checks: each table stands under its heading, and the guide has no
// other field table.
TEST(LevelFile, TheGuidesFieldTablesAreTheOnesTheFormatDescribes) {
    const std::vector<std::string> guide = LinesOf(ReadText(SourceRoot() / "docs" / "levels.md"));
    std::set<std::string> described;
    // The first pass goes from the format to the guide: each generated table must stand under its
    // heading, letter for letter. The second pass, below, goes from the guide back to the format
    // and catches tables that no record accounts for.
    for (const LevelGuide::Table& table : LevelGuide::Tables(LevelKinds::BuiltIn())) {
        SCOPED_TRACE(table.heading);
        described.insert(table.text);
        const std::size_t heading = HeadingLine(guide, table.heading);
        ASSERT_LT(heading, guide.size()) << "docs/levels.md has no heading for " << table.heading;
        // Takes the first table header at or below the heading, even past another heading. A
        // section that lost its table is thus compared with the next one's and fails on the text.
        auto header = std::find(guide.begin() + static_cast<std::ptrdiff_t>(heading), guide.end(), FieldTableHeader);
        ASSERT_NE(header, guide.end());
        EXPECT_EQ(TableAt(guide, static_cast<std::size_t>(header - guide.begin())), table.text)
            << "the table under this heading in docs/levels.md should read:\n"
            << table.text;
    }
    std::size_t shown = 0;
    for (std::size_t i = 0; i < guide.size(); ++i) {
        if (guide[i] != FieldTableHeader) continue;
        ++shown;
        EXPECT_TRUE(described.contains(TableAt(guide, i))) << "a field table the format does not describe:\n"
                                                           << TableAt(guide, i);
    }
    // `described` is a set, so records with the same table text count once. A table shown twice in
    // the guide passes the lookup above, but makes this count too high.
    EXPECT_EQ(shown, described.size()) << "one table per described record (enemy and boss share theirs)";
}

// --- broken files ---

struct BrokenCase {
    // `what` only labels the trace. `lines` is the complete list expected, in order; an empty list
    // means that the text must be accepted.
    const char* what;
    std::string text;
    std::vector<std::string> lines;
};

// When a file has several problems, known fields are reported in the order the format lists them
// and unknown ones after them. In "several at once" the text gives health before scale, yet the
// line for scale comes first, as in the "known here" list. One cause should give one line: a later
// format stops further checks, and an enemy over a ground without a size is not also reported as
// over the void.
TEST(LevelFile, BrokenTextsGiveTheirProblemLines) {
    // Must stay the name handed to Parse in the loop below, followed by a colon and a space.
    const std::string F = "Level3.json: ";
    // Distances run from the ground's edges. The hero at z = -3 is 3 before its start, the enemy
    // at x = 8 is 3 beyond x = 5, and the pixel at z = 41 is 1 past the end. The group of two
    // columns at x = 5 has its pieces at 4.5 and 5.5, and the second is 0.5 outside. The pixel at
    // z = 42 is accepted because the bridge fills the gap from 40 to 45 between two grounds.
    const std::vector<BrokenCase> cases = {
        // the file as a whole
        {"an array", "[1, 2]", {F + "(file): must be a JSON object {...}, got [1, 2]"}},
        {"a number", "42", {F + "(file): must be a JSON object {...}, got 42"}},
        {"no format", WithTop(Hero + ", " + Finish + ", " + Ground), {F + "format: missing"}},
        {"a later format", R"({"format": 2, "whatever": true})", {F + "format: this game reads format 1, got 2"}},
        {"format as text",
         WithTop(R"("format": "1", )" + Hero + ", " + Finish + ", " + Ground),
         {F + R"(format: must be a whole number, got "1")"}},
        {"no finish", WithTop(R"("format": 1, )" + Hero + ", " + Ground), {F + "finish: missing"}},
        {"no hero", WithTop(R"("format": 1, )" + Finish + ", " + Ground), {F + "hero: missing"}},
        {"hero without position",
         WithTop(R"("format": 1, "hero": {"facing": 90}, )" + Finish + ", " + Ground),
         {F + "hero.position: missing"}},
        {"no elements", WithTop(R"("format": 1, )" + Hero + ", " + Finish), {F + "elements: missing"}},
        {"elements not a list",
         WithTop(R"("format": 1, )" + Hero + ", " + Finish + R"(, "elements": {"a": 1})"),
         {F + "elements: must be a list [...] of elements, got {...}"}},
        {"no ground",
         WithTop(R"("format": 1, )" + Hero + ", " + Finish + R"(, "elements": [])"),
         {F + "elements: no ground; the hero needs ground to stand on"}},
        {"top-level typo",
         WithTop(R"("format": 1, "nmae": "x", )" + Hero + ", " + Finish + ", " + Ground),
         {F + R"(nmae: unknown field (did you mean "name"?))"}},
        {"unknown top-level field",
         WithTop(R"("format": 1, "music": "x", )" + Hero + ", " + Finish + ", " + Ground),
         {F +
          "music: unknown field; known here: format, name, hero, finish, weapons, seed, variant, rejected, elements"}},
        {"name not text",
         WithTop(R"("format": 1, "name": 5, )" + Hero + ", " + Finish + ", " + Ground),
         {F + "name: must be a text in quotes, got 5"}},
        {"hero inside the finish",
         WithTop(R"("format": 1, "hero": {"position": [0, 0, 38]}, )" + Finish + ", " + Ground),
         {F + "finish: the hero starts inside it, so the level would be completed at once"}},
        {"hero over the void",
         WithTop(R"("format": 1, "hero": {"position": [0, 0, -3]}, )" + Finish + ", " + Ground),
         {F + "hero.position: not above any ground; the nearest is elements[0], 3 units away"}},
        {"a key given twice",
         WithElements(R"({"kind": "enemy", "position": [0, 0, 30], "health": 2, "health": 3})"),
         {F + "elements[1].health: given twice; only the last one counts"}},

        // element kinds and fields
        {"unknown kind",
         WithElements(R"({"kind": "lava", "position": [0, 0, 5]})"),
         {F + R"(elements[1].kind: unknown element kind "lava")"}},
        {"kind typo",
         WithElements(R"({"kind": "enemey", "position": [0, 0, 30]})"),
         {F + R"(elements[1].kind: unknown element kind "enemey" (did you mean "enemy"?))"}},
        {"kind typo, named by its id",
         WithElements(R"({"kind": "enemey", "id": "grunt", "position": [0, 0, 30]})"),
         {F + R"(elements[1] (id "grunt").kind: unknown element kind "enemey" (did you mean "enemy"?))"}},
        {"no kind", WithElements(R"({"position": [0, 0, 5]})"), {F + "elements[1].kind: missing"}},
        {"element not an object", WithElements("5"), {F + "elements[1]: must be an object {...}, got 5"}},
        {"field typo",
         WithElements(R"({"kind": "enemy", "position": [0, 0, 30], "helth": 3})"),
         {F + R"(elements[1].helth: unknown field (did you mean "health"?))"}},
        {"unknown field",
         WithElements(R"({"kind": "pixel", "position": [0, 0.25, 5], "speed": 3})"),
         {F + "elements[1].speed: unknown field; known here: kind, id, position, color"}},
        {"unknown field in a bridge part",
         WithElements(R"({"kind": "bridge", "position": [0, 0.5, 10], "block": {"position": [0, 0.5, 12], )"
                      R"("size": [4, 1, 2], "shade": 1}, "van": {"position": [0, 0, 12], "size": [4, 0.5, 2]}})"),
         {F + "elements[1].block.shade: unknown field; known here: position, size, yaw"}},

        // types
        {"position as text",
         WithElements(R"({"kind": "pixel", "position": "0,0,0"})"),
         {F + R"(elements[1].position: must be three numbers [x, y, z], got "0,0,0")"}},
        {"position of two",
         WithElements(R"({"kind": "pixel", "position": [1, 2]})"),
         {F + "elements[1].position: must be three numbers [x, y, z], got [1, 2]"}},
        {"health as text",
         WithElements(R"({"kind": "enemy", "position": [0, 0, 30], "health": "3"})"),
         {F + R"(elements[1].health: must be a whole number, got "3")"}},
        {"health not whole",
         WithElements(R"({"kind": "enemy", "position": [0, 0, 30], "health": 2.5})"),
         {F + "elements[1].health: must be a whole number, got 2.5"}},
        {"flag as text",
         WithElements(R"({"kind": "wall", "position": [6, 0, 5], "size": [1, 1, 1], "visible": "no"})"),
         {F + R"(elements[1].visible: must be true or false, got "no")"}},
        {"colour by name",
         WithElements(R"({"kind": "pixel", "position": [0, 0.25, 5], "color": "green"})"),
         {F + R"(elements[1].color: must be a colour "#rrggbb", got "green")"}},
        {"number out of range",
         WithElements(R"({"kind": "enemy", "position": [0, 0, 30], "facing": 1e7})"),
         {F + "elements[1].facing: must be between -1000000 and 1000000, got 10000000.0"}},

        // ranges
        {"negative price",
         WithElements(R"({"kind": "weaponPad", "position": [0, 0, 5], "weaponType": "Rocket", "price": -2})"),
         {F + "elements[1].price: must be 0 or more, got -2"}},
        {"negative count",
         WithElements(R"({"kind": "pixelGroup", "position": [0, 0.25, 5], "count": -3})"),
         {F + "elements[1].count: must be 1 or more, got -3"}},
        {"no health",
         WithElements(R"({"kind": "boss", "position": [0, 0, 30], "health": 0})"),
         {F + "elements[1].health: must be 1 or more, got 0"}},
        {"negative drop",
         WithElements(R"({"kind": "enemy", "position": [0, 0, 30], "pixelPerEnemy": -1})"),
         {F + "elements[1].pixelPerEnemy: must be 0 or more, got -1"}},
        {"flat ground",
         WithElements(R"({"kind": "ground", "position": [0, 0, 50], "size": [4, 0, 4]})"),
         {F + "elements[1].size: every side must be above 0, got [4, 0, 4]"}},
        {"no spacing",
         WithElements(R"({"kind": "pixelGroup", "position": [0, 0.25, 5], "count": 2, "spacing": 0})"),
         {F + "elements[1].spacing: must be above 0, got 0"}},
        {"negative distance",
         WithElements(R"({"kind": "enemy", "position": [0, 0, 30], "distanceToActive": -1})"),
         {F + "elements[1].distanceToActive: must be above 0, got -1"}},
        {"attack beyond activation",
         WithElements(R"({"kind": "enemy", "position": [0, 0, 30], "enemyAttackDistance": 12})"),
         {F +
          "elements[1].enemyAttackDistance: must be below distanceToActive (10), got 12; the enemy would never run"}},
        {"activation within attack",
         WithElements(R"({"kind": "enemy", "position": [0, 0, 30], "distanceToActive": 0.4})"),
         {F +
          "elements[1].distanceToActive: must be above enemyAttackDistance (0.5), got 0.4; the enemy would never run"}},
        {"weapon not one of the three",
         WithElements(R"({"kind": "weaponPad", "position": [0, 0, 5], "weaponType": "Gun"})"),
         {F + R"(elements[1].weaponType: must be "Rocket", "MachineGun" or "Tank", got "Gun")"}},
        {"pad without weapon",
         WithElements(R"({"kind": "weaponPad", "position": [0, 0, 5]})"),
         {F + "elements[1].weaponType: missing"}},

        // bridges and groups
        {"bridge without block",
         WithElements(
             R"({"kind": "bridge", "position": [0, 0.5, 10], "van": {"position": [0, 0, 12], "size": [4, 0.5, 2]}})"),
         {F + "elements[1].block: missing"}},
        {"bridge without van",
         WithElements(
             R"({"kind": "bridge", "position": [0, 0.5, 10], "block": {"position": [0, 0.5, 12], "size": [4, 1, 2]}})"),
         {F + "elements[1].van: missing"}},
        {"block without size",
         WithElements(
             R"({"kind": "bridge", "position": [0, 0.5, 10], "block": {"position": [0, 0.5, 12]}, "van": {"position": [0, 0, 12], "size": [4, 0.5, 2]}})"),
         {F + "elements[1].block.size: missing"}},
        {"count and grid",
         WithElements(R"({"kind": "pixelGroup", "position": [0, 0.25, 5], "count": 2, "grid": [2, 2]})"),
         {F + "elements[1].count: give either count (one row along +Z) or grid [columns, rows], not both"}},
        {"grid of none",
         WithElements(R"({"kind": "pixelGroup", "position": [0, 0.25, 5], "grid": [0, 3]})"),
         {F + "elements[1].grid: must be two whole numbers [columns, rows], each 1 or more, got [0, 3]"}},
        {"grid too big",
         WithElements(R"({"kind": "pixelGroup", "position": [0, 0.25, 5], "grid": [200, 200]})"),
         {F + "elements[1].grid: too many pieces: 40000, at most 10000 in one group"}},

        // ids
        {"empty id",
         WithElements(R"({"kind": "pixel", "id": "", "position": [0, 0.25, 5]})"),
         {F + "elements[1].id: must not be empty; leave it out for none"}},
        {"duplicate id",
         WithElements(R"({"kind": "pixel", "id": "twin", "position": [0, 0.25, 5]}, )"
                      R"({"kind": "pixel", "id": "twin", "position": [0, 0.25, 6]})"),
         {F + R"(elements[2] (id "twin").id: duplicate id "twin", first given at elements[1].id)"}},

        // placement
        {"enemy over the void",
         WithElements(R"({"kind": "enemy", "position": [8, 0, 30]})"),
         {F + "elements[1].position: not above any ground; the nearest is elements[0], 3 units away"}},
        {"pixel past the end",
         WithElements(R"({"kind": "pixel", "position": [0, 0.25, 41]})"),
         {F + "elements[1].position: not above any ground or bridge deck; the nearest is elements[0], 1 unit away"}},
        {"group partly over the void",
         WithElements(R"({"kind": "pixelGroup", "position": [5, 0.25, 10], "grid": [2, 1]})"),
         {F + "elements[1].position: the piece at [5.5, 0.25, 10] is not above any ground or bridge deck; the nearest "
              "is elements[0], 0.5 units away"}},
        {"pixel over a bridge deck",
         WithElements(
             R"({"kind": "ground", "position": [0, -0.5, 50], "size": [10, 1, 10]}, )"
             R"({"kind": "bridge", "position": [0, 0.5, 44], "block": {"position": [0, 0.5, 42.5], "size": [10, 1, 5]}, )"
             R"("van": {"position": [0, -0.25, 42.5], "size": [10, 0.5, 5]}}, )"
             R"({"kind": "pixel", "position": [0, 0.25, 42]})"),
         {}},
        {"a broken ground is one problem, not many",
         WithTop(
             R"("format": 1, )" + Hero + ", " + Finish +
             R"(, "elements": [{"kind": "ground", "position": [0, -0.5, 20]}, {"kind": "enemy", "position": [0, 0, 30]}])"),
         {F + "elements[0].size: missing"}},

        // several problems: all of them, in file order
        {"several at once",
         WithElements(
             R"({"kind": "enemy", "position": [0, 0, 30], "health": -1, "scale": 0, "pixelPerEnemy": 1.5, "hp": 1})"),
         {F + "elements[1].scale: must be above 0, got 0", F + "elements[1].health: must be 1 or more, got -1",
          F + "elements[1].pixelPerEnemy: must be a whole number, got 1.5",
          F + "elements[1].hp: unknown field; known here: kind, id, position, facing, scale, health, pixelPerEnemy, "
              "distanceToActive, enemyAttackDistance, bossAttackedBackDistance, bossAttackedScaled, speed"}},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelFile file = LevelFile::Parse(c.text, "Level3.json");
        // Compares the whole list, so an additional line or another order fails as well as a wrong
        // text.
        EXPECT_EQ(file.ProblemLines(), c.lines);
        // ok() must agree with the list: true exactly for the cases that expect no line.
        EXPECT_EQ(file.ok(), c.lines.empty());
    }
}

TEST(LevelFile, TextThatIsNotJsonIsOneProblemInTheParsersWords) {
    // Besides cut-off and malformed texts, the list has a number too large for a double (1e400)
    // and a name whose bytes are not UTF-8. Both must be refused as not JSON, and not slip through
    // as an odd value.
    for (const std::string text :
         {"", "{", "{\"format\": 1,", "nope", "{\"a\": }", "[1, 2,]", "{\"a\": 1e400}", "{\"name\": \"\xff\xfe\"}"}) {
        SCOPED_TRACE(text);
        const std::vector<std::string> lines = LevelFile::Parse(text, "Level5.json").ProblemLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_THAT(lines[0], StartsWith("Level5.json: (file): not JSON: "));
        // The line must go on after the prefix with what the parser said.
        EXPECT_GT(lines[0].size(), std::string("Level5.json: (file): not JSON: ").size());
        // The parser's message may quote the offending bytes, so this asks for printable ASCII
        // alone. The test holds whether char is signed or not: the byte 0xff is either -1, below
        // 0x20, or 255, above 0x7e.
        EXPECT_TRUE(std::all_of(lines[0].begin(), lines[0].end(), [](char c) { return c >= 0x20 && c < 0x7f; }))
            << lines[0];
    }
}

TEST(LevelFile, ABrokenFileNeverThrowsAndEveryProblemIsOneLine) {
    // Level 3 serves as the good file because it also has a weapon pad and a boss, so more kinds
    // of element get broken below.
    const std::string text = ReadText(ShippedLevels() / "Level3.json");
    // Every cut of a good file before its closing brace.
    for (std::size_t length = 0; length < text.rfind('}'); ++length) {
        // The longest cut has everything but the last closing brace, so each cut is incomplete
        // JSON and must give at least one line.
        const std::string cut = text.substr(0, length);
        std::vector<std::string> lines;
        ASSERT_NO_THROW(lines = LevelFile::Parse(cut, "Level3.json").ProblemLines()) << cut;
        EXPECT_FALSE(lines.empty()) << cut;
    }
    // Every field of every element, and every top-level field, given every kind of wrong value.
    const auto good = nlohmann::ordered_json::parse(text);
    // Some of these are right for some fields: true suits a flag, [1, 2, 3] a position, "x" a
    // name. The loops below therefore ask for no particular number of problems. 1e300 is valid
    // JSON but far outside the allowed range, and the text of 300 letters is over the 200-byte
    // limit.
    const std::vector<nlohmann::ordered_json> oddValues = {nullptr,
                                                           "x",
                                                           nlohmann::ordered_json::array(),
                                                           nlohmann::ordered_json::object(),
                                                           -1,
                                                           1e300,
                                                           true,
                                                           nlohmann::ordered_json::array({1, 2, 3}),
                                                           "#zzzzzz",
                                                           0.5,
                                                           std::string(300, 'k')};
    // Checks the form of whatever comes back, not whether something does. The ASSERT inside leaves
    // just this lambda, so the loops go on to the next value after a failure.
    auto expectSafe = [](const nlohmann::ordered_json& broken) {
        std::vector<std::string> lines;
        ASSERT_NO_THROW(lines = LevelFile::Parse(broken.dump(), "Level3.json").ProblemLines());
        for (const std::string& line : lines) {
            EXPECT_THAT(line, StartsWith("Level3.json: "));
            EXPECT_EQ(line.find('\n'), std::string::npos);
        }
    };
    for (auto& [key, value] : good.items())
        for (const auto& odd : oddValues) {
            // A fresh copy for each value, so that one field is wrong at a time and an earlier one
            // cannot hide its effect.
            auto broken = good;
            broken[key] = odd;
            expectSafe(broken);
        }
    for (std::size_t i = 0; i < good["elements"].size(); ++i)
        for (auto& [key, value] : good["elements"][i].items())
            for (const auto& odd : oddValues) {
                // Copying the whole level keeps the other elements good, so cross checks such as
                // placement and duplicate ids still run beside the broken field.
                auto broken = good;
                broken["elements"][i][key] = odd;
                expectSafe(broken);
            }
}

TEST(LevelFile, NamesInProblemLinesCannotBreakTheLine) {
    // Both names hold a real line break: the file name directly, the field name once the parser
    // has decoded its \n. Each must come out as "?", or one problem would be printed over two
    // lines.
    const LevelFile file = LevelFile::Parse(
        WithElements("{\"kind\": \"pixel\", \"position\": [0, 0.25, 5], \"a\\nb\": 1}"), "Level\n1.json");
    EXPECT_THAT(file.ProblemLines(), ElementsAre(StartsWith("Level?1.json: elements[1].a?b: unknown field")));
}

TEST(LevelFile, ReadingAFileThatIsNotThereOrIsAFolderIsOneProblem) {
    // Without a second argument the path itself heads the line; the next check passes a name,
    // which is shown instead of the path.
    EXPECT_THAT(LevelFile::Read("/nonexistent/Level1.json").ProblemLines(),
                ElementsAre("/nonexistent/Level1.json: (file): no such file"));
    EXPECT_THAT(LevelFile::Read(ShippedLevels(), "Levels").ProblemLines(),
                ElementsAre("Levels: (file): is a folder, not a level file"));
}

TEST(LevelFile, ReadingADeviceOrAFileTooLargeIsOneProblem) {
    // /dev/zero never ends, so the kind of file has to be checked before its content is read to
    // the end; otherwise this test would not return.
    EXPECT_THAT(LevelFile::Read("/dev/zero").ProblemLines(), ElementsAre("/dev/zero: (file): is not a regular file"));
    const std::filesystem::path big = std::filesystem::temp_directory_path() / "pixelhaul-level-too-large.json";
    // Spaces after the closing brace are legal JSON, so size is the only thing wrong. The padding
    // alone is as long as the limit, and the level in front of it takes the file over.
    ASSERT_TRUE(engine::AtomicFile::Write(big, WithElements("") + std::string(LevelFileLimits::MostBytes, ' ')));
    EXPECT_THAT(LevelFile::Read(big, "Level1.json").ProblemLines(),
                ElementsAre("Level1.json: (file): is larger than 262144 bytes, the most a level file may be"));
    std::filesystem::remove(big);
}

// Nesting `depth` lists and objects deep, with `inside` at the bottom.
std::string Nested(int depth, const std::string& inside) {
    // Makes lists alone: Nested(2, "1") is [[1]]. An object at the bottom has to come in through
    // `inside`, and adds a level of its own.
    return std::string(static_cast<std::size_t>(depth), '[') + inside +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(LevelFile, AFilePastALimitIsRefusedWithOneLineNamingTheLimit) {
    // The top-level object counts as one level. Nested(16, "") inside it is therefore 17 deep and
    // refused, while Nested(15, "") is exactly 16 and is read.
    const std::string tooDeep =
        "Level1.json: (file): nests lists and objects more than 16 deep, the most a level file may";
    struct Case {
        const char* what;
        std::string text;
        std::string line;
    };
    // The texts that nest too deep also lack "format", yet one line is expected: a limit is
    // checked before the fields are. The 40,000 lists take about 80,000 bytes, well below the size
    // limit, so it is the depth that refuses them. The size case shows that Parse keeps the limit
    // too, not just Read.
    const std::vector<Case> cases = {
        {"40,000 nested lists", WithTop(Hero + ", " + Finish + ", \"elements\": " + Nested(40000, "")), tooDeep},
        {"one past the nesting limit", WithTop(Hero + ", " + Finish + ", \"elements\": " + Nested(16, "")), tooDeep},
        {"larger than the size limit", WithElements("") + std::string(LevelFileLimits::MostBytes, ' '),
         "Level1.json: (file): is larger than 262144 bytes, the most a level file may be"},
        {"a text longer than the longest",
         WithTop("\"format\": 1, \"name\": \"" + std::string(201, 'n') + "\", " + Hero + ", " + Finish + ", " + Ground),
         "Level1.json: name: is longer than 200 bytes, the longest a text may be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THAT(LevelFile::Parse(c.text, "Level1.json").ProblemLines(), ElementsAre(c.line));
    }
    // At the limits a file is read as usual: a list 15 deep under the top object is an unknown field.
    const LevelFile atLimits =
        LevelFile::Parse(WithTop("\"format\": 1, \"name\": \"" + std::string(200, 'n') +
                                 "\", \"extra\": " + Nested(15, "") + ", " + Hero + ", " + Finish + ", " + Ground),
                         "Level1.json");
    // The complaint about "extra" shows that reading got as far as the fields, and its being the
    // sole line shows that the name of 200 bytes was accepted.
    EXPECT_THAT(atLimits.ProblemLines(), ElementsAre(StartsWith("Level1.json: extra: unknown field")));
}

// The duplicate-key check walks a deeply nested text (within or past the limit, as a caller may ask)
// at a cost in proportion to the text: it keeps no copy of the path per level.
TEST(JsonDuplicateKeys, DeepNestingCostsMemoryInProportionToTheText) {
    // A copy of the path for each level would show clearly: at 3 bytes for each "[0]", the copies
    // would add up to 3 x (1 + 2 + ... + 10000), about 150 MB, against the 8 MiB allowed below.
    constexpr int Depth = 10000;
    const std::string text = Nested(Depth, "{\"a\": 1, \"a\": 2}");
    // Stands after the text is built and is read before the expected path is put together, so that
    // the search is all that lies between.
    testsupport::AllocationCounter allocations;
    const std::vector<std::string> found = JsonDuplicateKeys::Find(text);
    EXPECT_LT(allocations.bytes(), 8u * 1024 * 1024);
    ASSERT_EQ(found.size(), 1u);
    std::string path;
    // Each list holds one item, so the path is index 0 at every level, followed by the repeated
    // key.
    for (int i = 0; i < Depth; ++i) path += "[0]";
    EXPECT_EQ(found[0], path + ".a");
}

// --- defaults and writing ---

TEST(LevelFile, DefaultsAreTheOnesTheGuideGives) {
    // Nothing is read from a file here: these are the values the records are constructed with,
    // written out so that changing a default has to be done on purpose.
    const LevelDescription level;
    EXPECT_EQ(level.format, 1);
    EXPECT_EQ(level.hero.facing, 0.f);
    EXPECT_EQ(level.hero.pixelRate, 5);
    EXPECT_EQ(level.finish.size, engine::Vec3(4, 2, 1));
    EXPECT_EQ(LevelGround().color, LevelColor::Parse("#7fb069"));
    EXPECT_EQ(LevelWall().color, LevelColor::Parse("#8d99ae"));
    EXPECT_TRUE(LevelWall().visible);
    EXPECT_FALSE(LevelWall().passable);
    EXPECT_EQ(LevelPixel().color, LevelColor::Parse("#ffc93c"));
    const LevelPixelGroup group;
    // With neither count nor grid given, a group is a single piece.
    EXPECT_EQ(group.Count(), 1);
    EXPECT_EQ(group.spacing, 1.f);
    EXPECT_EQ(group.timeToCollect, 2.f);
    const LevelBridge bridge;
    EXPECT_EQ(bridge.contact.size, engine::Vec3(4, 1, 1));
    EXPECT_FALSE(bridge.IsActive);
    const LevelWeaponPad pad;
    EXPECT_EQ(pad.price, 3);
    EXPECT_EQ(pad.facing, 0.f);
    const LevelEnemy enemy;
    // An enemy is turned half round by default, while the hero and the weapon pad start at 0.
    EXPECT_EQ(enemy.facing, 180.f);
    EXPECT_EQ(enemy.scale, 1.f);
    EXPECT_EQ(enemy.health, 1);
    EXPECT_EQ(enemy.pixelPerEnemy, 10);
    EXPECT_EQ(enemy.distanceToActive, 10.f);
    EXPECT_EQ(enemy.enemyAttackDistance, 0.5f);
    EXPECT_EQ(enemy.bossAttackedBackDistance, 0.2f);
    EXPECT_EQ(enemy.bossAttackedScaled, 0.8f);
}

// An optional field added here would weaken the defaults test below, which expects only the
// required ones to be set. The wall at x = 6 stands beside the ground, which ends at x = 5; walls
// need no ground under them, so the file still has no problems.
const std::string OneOfEachWithOnlyWhatIsRequired = WithElements(
    R"({"kind": "wall", "position": [6, 0.5, 20], "size": [1, 1, 40]},)"
    R"({"kind": "bridge", "position": [0, 0.5, 10], "block": {"position": [0, 0.5, 12], "size": [4, 1, 2]},)"
    R"( "van": {"position": [0, -0.25, 12], "size": [4, 0.5, 2]}},)"
    R"({"kind": "pixel", "position": [0, 0.25, 5]},)"
    R"({"kind": "pixelGroup", "position": [0, 0.25, 6]},)"
    R"({"kind": "weaponPad", "position": [0, 0, 8], "weaponType": "Tank"},)"
    R"({"kind": "enemy", "position": [0, 0, 30]},)"
    R"({"kind": "boss", "position": [0, 0, 32]})");

TEST(LevelFile, WhatAFileLeavesOutTakesTheDefaults) {
    const LevelFile file = LevelFile::Parse(OneOfEachWithOnlyWhatIsRequired, "Level1.json");
    ASSERT_THAT(file.ProblemLines(), IsEmpty());
    const LevelDescription& level = file.level();

    // Built from the required fields alone; the rest keep the values their types start with. The
    // comparison at the end thus fails if the reader fills in anything else for a field left out.
    LevelDescription expected;
    expected.hero.position = {0, 0, 2};
    expected.finish.position = {0, 1, 38};
    LevelElements& elements = expected.elements;
    // The ground comes from WithElements, not from the constant above, but it is part of the level
    // read and has to be expected too.
    elements.Of<LevelGround>().push_back({.id = "", .box = {{0, -0.5f, 20}, {10, 1, 40}, 0}});
    elements.Of<LevelWall>().push_back({.id = "", .box = {{6, 0.5f, 20}, {1, 1, 40}, 0}});
    LevelBridge bridge;
    bridge.contact.position = {0, 0.5f, 10};
    bridge.block = {{0, 0.5f, 12}, {4, 1, 2}, 0};
    bridge.van = {{0, -0.25f, 12}, {4, 0.5f, 2}, 0};
    elements.Of<LevelBridge>().push_back(bridge);
    elements.Of<LevelPixel>().push_back({.id = "", .position = {0, 0.25f, 5}});
    elements.Of<LevelPixelGroup>().push_back({.id = "", .position = {0, 0.25f, 6}});
    elements.Of<LevelWeaponPad>().push_back(
        {.id = "", .position = {0, 0, 8}, .weaponType = LevelWeaponPad::Weapon::Tank});
    elements.Of<LevelEnemy>().push_back({.id = "", .position = {0, 0, 30}});
    // The additional braces fill the nested part of LevelBoss that holds the id and position.
    elements.Of<LevelBoss>().push_back({{.id = "", .position = {0, 0, 32}}});
    // Compared with == inside EXPECT_TRUE so that a failure prints both levels as level files,
    // which can be read side by side.
    EXPECT_TRUE(level == expected) << LevelFile::Write(level) << "\n" << LevelFile::Write(expected);
}

TEST(LevelFile, WritingThenReadingGivesTheSameLevel) {
    // The text with one of each kind comes first, so that writing a kind is tested even when no
    // shipped level uses it.
    std::vector<std::string> texts = {OneOfEachWithOnlyWhatIsRequired};
    const LevelFolder shipped(ShippedLevels());
    for (const std::filesystem::path& path : shipped.files()) texts.push_back(ReadText(path));
    for (const std::string& text : texts) {
        const LevelFile read = LevelFile::Parse(text, "Level.json");
        ASSERT_THAT(read.ProblemLines(), IsEmpty());
        // The written text is not compared with the original, which may leave out defaults or be
        // laid out differently. What must hold is that it reads without problems, gives an equal
        // level, and comes out the same when written a second time.
        const std::string written = LevelFile::Write(read.level());
        const LevelFile again = LevelFile::Parse(written, "Level.json");
        EXPECT_THAT(again.ProblemLines(), IsEmpty()) << written;
        EXPECT_TRUE(again.level() == read.level()) << written;
        EXPECT_EQ(LevelFile::Write(again.level()), written);
    }
}

TEST(LevelFile, WritingKeepsEveryValueExactly) {
    // The values are chosen to be lost easily: quotes that need escaping, fractions such as 0.1f
    // that binary cannot hold exactly, a colour with alpha, and zeros where the default is not
    // zero. The level must also obey the format's rules, since reading it back may give no problem
    // line. The records are filled by position, so reordering their members changes what this test
    // sets.
    LevelDescription level;
    level.name = "Odd \"values\"";
    level.hero = {{0.1f, 0, 2.3f}, 37.5f, 7};
    level.finish = {{0, 1, 38}, {6, 2, 1}, 15};
    LevelElements& elements = level.elements;
    elements.Of<LevelGround>().push_back({"g", {{0, -0.5f, 20}, {10, 1, 40}, 0}, LevelColor::Rgb(0x123456)});
    elements.Of<LevelWall>().push_back(
        {"w", {{6, 0.5f, 20}, {1, 1, 40}, 45}, *LevelColor::Parse("#ff000080"), false, true});
    elements.Of<LevelPixelGroup>().push_back({"p", {0, 0.25f, 10}, {3, 2}, 0.7f, LevelColor::Rgb(0xabcdef), 0});
    elements.Of<LevelWeaponPad>().push_back({"m", {1, 0, 8}, 90, LevelWeaponPad::Weapon::MachineGun, 0});
    elements.Of<LevelEnemy>().push_back({"e", {0, 0, 30}, 170, 1.5f, 4, 0, 9.5f, 0.7f, 0, 0.9f});
    elements.Of<LevelBridge>().push_back({"b",
                                          {{0, 0.5f, 17}, {10, 1, 1}, 0},
                                          {{0, 0.5f, 19}, {10, 1, 3}, 0},
                                          {{0, -0.25f, 19}, {10, 0.5f, 3}, 0},
                                          true});
    const LevelFile read = LevelFile::Parse(LevelFile::Write(level), "Level.json");
    EXPECT_THAT(read.ProblemLines(), IsEmpty());
    EXPECT_TRUE(read.level() == level) << LevelFile::Write(read.level());
}

// --- small parts ---

TEST(LevelFile, PixelGroupsLayTheirPiecesOutAroundTheirPosition) {
    // Three columns 2 apart around x = 0 give -2, 0 and 2; two rows 2 apart around z = 10 give 9
    // and 11. The expected order runs through the columns of a row before it goes on to the next
    // row.
    const LevelPixelGroup group{.id = "", .position = {0, 0.25f, 10}, .grid = {3, 2}, .spacing = 2};
    EXPECT_THAT(group.PiecePositions(),
                ElementsAre(engine::Vec3(-2, 0.25f, 9), engine::Vec3(0, 0.25f, 9), engine::Vec3(2, 0.25f, 9),
                            engine::Vec3(-2, 0.25f, 11), engine::Vec3(0, 0.25f, 11), engine::Vec3(2, 0.25f, 11)));
    // The file gets a name of its own because `groups` below refers into its level; a temporary
    // would be gone by then.
    const LevelFile row =
        LevelFile::Parse(WithElements(R"({"kind": "pixelGroup", "position": [0, 0.25, 5], "count": 4})"), "L");
    const std::vector<LevelPixelGroup>& groups = row.level().elements.Of<LevelPixelGroup>();
    ASSERT_EQ(groups.size(), 1u);
    // count is shorthand for a single column: 4 pieces become 1 column of 4 rows. Reading settles
    // on this one form, so later code need not look at both.
    EXPECT_EQ(groups[0].grid, (LevelGrid{.columns = 1, .rows = 4}));
    EXPECT_EQ(groups[0].count, std::nullopt) << "a read level holds the grid only";
}

TEST(LevelFile, TurnedBoxesCoverWhatLiesOverThem) {
    // Turned by 90 degrees, the box reaches 5 either way along X and 1 along Z. Covers looks at
    // the footprint alone, so a point at height 7 counts, while z = 4.9 is outside. Contains
    // checks the height too: 0.4 is within half of 1, and 0.6 is not.
    const LevelBox box{{0, 0, 0}, {2, 1, 10}, 90};  // turned: 10 long along X
    EXPECT_TRUE(box.Covers({4.9f, 7, 0}));
    EXPECT_FALSE(box.Covers({0, 0, 4.9f}));
    EXPECT_TRUE(box.Contains({-4.9f, 0.4f, 0.9f}));
    EXPECT_FALSE(box.Contains({0, 0.6f, 0}));
}

TEST(LevelFile, ColoursReadAndWriteAsHexadecimal) {
    // Capital digits are accepted and written back in lower case; the next line shows that the two
    // digits of alpha are kept.
    EXPECT_EQ(LevelColor::Format(*LevelColor::Parse("#7FB069")), "#7fb069");
    EXPECT_EQ(LevelColor::Format(*LevelColor::Parse("#ff000080")), "#ff000080");
    // Five and seven digits lie right beside the accepted six and eight, so a check for a least or
    // a greatest length alone would let one of them through.
    for (const char* bad : {"", "#", "7fb069", "#7fb06", "#7fb0699", "#gggggg", "red"})
        EXPECT_FALSE(LevelColor::Parse(bad)) << bad;
}

// --- the folder of level files ---

class LevelFolderTest : public testing::Test {
protected:
    // GoogleTest constructs the fixture anew for each test, so no test sees another's files.
    // mkdtemp writes the unique name over the six X's in place, which is why `pattern` is a
    // writable string of its own. The path copies the result before `pattern` goes away.
    LevelFolderTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pixelhaul-levels-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    ~LevelFolderTest() override { std::filesystem::remove_all(folder); }
    // The content is no valid level, which does not matter as these tests look at names alone. The
    // stream is a temporary, closed at the end of the statement, so the file is in place before a
    // LevelFolder looks.
    void Touch(const std::string& name) { std::ofstream(folder / name) << "{}"; }
    std::filesystem::path folder;
};

TEST_F(LevelFolderTest, NumbersFilesAsTheGameLoadsThem) {
    EXPECT_EQ(LevelFolder::NumberOf("Level12.json"), 12);
    // A number with a leading zero, the number 0, a word, no number, a small first letter and
    // another extension: none of them is a level's name.
    for (const char* name : {"Level03.json", "Level0.json", "LevelTwo.json", "Level.json", "level1.json", "Level1.txt"})
        EXPECT_EQ(LevelFolder::NumberOf(name), std::nullopt) << name;

    // Created out of order, and up to 10, because sorting by text would put Level10.json before
    // Level2.json. The text file must be neither counted nor reported as a problem.
    for (const char* name : {"Level10.json", "Level2.json", "Level1.json", "notes.txt"}) Touch(name);
    for (int n = 3; n <= 9; ++n) Touch("Level" + std::to_string(n) + ".json");
    const LevelFolder levels(folder);
    ASSERT_EQ(levels.files().size(), 10u);
    EXPECT_EQ(levels.files().front().filename(), "Level1.json");
    EXPECT_EQ(levels.files()[1].filename(), "Level2.json");
    EXPECT_EQ(levels.files().back().filename(), "Level10.json");
    EXPECT_THAT(levels.problemLines(), IsEmpty());
}

TEST_F(LevelFolderTest, NamesWithoutANumberAndGapsAreProblems) {
    for (const char* name : {"Level1.json", "Level4.json", "Level05.json"}) Touch(name);
    const LevelFolder levels(folder);
    // Level05.json is listed among the files although its name is wrong, so it can still be
    // checked; it just does not count as level 5.
    EXPECT_EQ(levels.files().size(), 3u);
    const std::string f = folder.string() + "/";
    // The gaps come first, in order of number, then the wrong names. Gaps are sought up to 4, the
    // highest properly named level.
    EXPECT_THAT(levels.problemLines(),
                ElementsAre(f + "Level2.json: (file): missing; level numbers must run from 1 without a gap",
                            f + "Level3.json: (file): missing; level numbers must run from 1 without a gap",
                            f + "Level05.json: (file): the name must be Level and the level number, like "
                                "Level4.json, or the game never loads it"));
}

TEST_F(LevelFolderTest, GapsAreListedAndFilesThatAreNoLevelNameAreOneWarningEach) {
    // level16.json must not count as level 16: if it did, the gaps would run on from 5 to 15 and
    // the highest number would be 16.
    for (const char* name : {"Level1.json", "Level4.json", "level16.json", "My level.json", ".Level1.json.swp"})
        Touch(name);
    const LevelFolder levels(folder);
    EXPECT_THAT(levels.gaps(), ElementsAre(2, 3));
    const std::string f = folder.string() + "/";
    const std::string never =
        ": (file): not a level file name, so the game never loads it; a level is named Level "
        "and its number, like Level4.json";
    // The order is that of the bytes: a capital M sorts before a small l. These names are
    // warnings, whereas Level05.json above, which starts like a level's name, is a problem.
    EXPECT_THAT(levels.warningLines(), ElementsAre(f + "My level.json" + never, f + "level16.json" + never))
        << "hidden files (an editor's) are left alone";
    EXPECT_EQ(levels.files().size(), 2u);
    EXPECT_EQ(levels.highest(), 4);
}

TEST_F(LevelFolderTest, AFolderWithoutLevelsIsAProblem) {
    // The line says (folder) where the others say (file), as there is no single file to blame.
    EXPECT_THAT(LevelFolder(folder).problemLines(), ElementsAre(folder.string() + ": (folder): no Level*.json files"));
    // A folder that does not exist gives an empty list and does not throw.
    EXPECT_THAT(LevelFolder(folder / "none").files(), IsEmpty());
}

}  // namespace
