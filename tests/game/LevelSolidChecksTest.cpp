// What stands in the way on foot: an item, a pad, an enemy or the hero inside a wall or a solid prop
// (problems naming both), walls and solid props that close every way to the finish (a warning naming
// what closes it), and enemies next to a bridge's strip (a warning).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/levels/LevelFile.h"

namespace {

// One piece of ground, "floor", 10 wide from z = 0 to 40, with the hero at z 2 and the finish at z 38;
// `elements` follow from elements[1] on.
std::string OnFloor(const std::string& elements, const std::string& hero = "[0, 0, 2]") {
    // The ground is centred at z 20 and 40 long, with its top at y 0 and its edges at x -5 and 5;
    // the gap figures below depend on those edges. `hero` is pasted in as JSON text, so it must be
    // a bracketed array. As in the other level builders, `elements` needs no leading comma, and
    // the ground keeps index 0.
    return R"({"format": 1, "hero": {"position": )" + hero +
           R"(}, "finish": {"position": [0, 1, 38]}, "elements": [)"
           R"({"kind": "ground", "id": "floor", "position": [0, -0.5, 20], "size": [10, 1, 40]})" +
           (elements.empty() ? "" : ", " + elements) + "]}";
}

// Covers x -2 to 2 and z 18 to 22, leaving 3 units free on both sides, well over the 1.25 the hero
// needs. So it can hold misplaced items without adding a warning about the way to the finish.
const std::string Block = R"({"kind": "wall", "id": "block", "position": [0, 1, 20], "size": [4, 2, 4]})";
// Reaches from x -5 to 5, exactly edge to edge. With no gap left at its ends, only the finish line
// is expected and no clearance warning.
const std::string Across = R"({"kind": "wall", "id": "across", "position": [0, 1, 20], "size": [10, 2, 1]})";

// One row, filled by position: problems come before warnings, and an empty list means that nothing
// of that sort may be reported.
struct Case {
    const char* what;
    // A full level in JSON, as built by OnFloor or Bridged, since Parse takes nothing smaller
    // here.
    std::string text;
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
};

// Being inside a solid is a problem, closing the way only a warning. For a group the piece at
// fault is named: two pieces around z 17.5 lie at 17 and 18, and the one at 18 meets the block's
// face. When the way is closed, one element is named if taking it away would open the way, the
// first in order if several would. For two walls one behind the other neither is enough alone, so
// both are named.
TEST(LevelSolidChecks, WhatStandsInsideSolidsOrClosesTheWayGivesItsLines) {
    // The same name is passed to Parse in the loop, and every expected line begins with it.
    const std::string F = "Level7.json: ";
    // "almost" spans x -4.5 to 5.1, so it runs over the right edge and leaves 0.5 on the left.
    // That gives two warnings, the gap's first and then the finish's, and the row relies on that
    // order. The last two rows guard against false alarms: a fence only 0.2 high doesn't block,
    // and neither does a prop with "solid" false, however large its scale.
    const std::vector<Case> cases = {
        // inside a wall or a solid prop
        {"a pixel inside a wall",
         OnFloor(Block + R"(, {"kind": "pixel", "id": "hidden", "position": [0, 0.25, 20]})"),
         {F + R"(elements[2] (id "hidden").position: is inside elements[1] (id "block"), a wall, so the hero )"
              "cannot pick it up and the bot keeps turning back for it; move one of them"},
         {}},
        {"a piece of a group inside a wall",
         OnFloor(Block + R"(, {"kind": "pixelGroup", "id": "pile", "position": [0, 0.25, 17.5], "grid": [1, 2]})"),
         {F + R"(elements[2] (id "pile").position: is inside elements[1] (id "block"), a wall, so the hero )"
              "cannot pick up the piece at [0, 0.25, 18] and the bot keeps turning back for it; move one of them"},
         {}},
        {"an enemy inside a wall",
         OnFloor(Block + R"(, {"kind": "enemy", "id": "grunt", "position": [1, 0, 21]})"),
         {F + R"(elements[2] (id "grunt").position: is inside elements[1] (id "block"), a wall, so it cannot )"
              "move, the hero cannot reach it and its drop is lost; move one of them"},
         {}},
        {"a runner inside a solid prop",
         OnFloor(R"({"kind": "prop", "id": "oak", "position": [2, 0, 10], "model": "tree"}, )"
                 R"({"kind": "runner", "id": "quick", "position": [2, 0, 10]})"),
         {F + R"(elements[2] (id "quick").position: is inside elements[1] (id "oak"), a solid prop, so it )"
              "cannot move, the hero cannot reach it and its drop is lost; move one of them"},
         {}},
        {"a pad inside a crate",
         OnFloor(R"({"kind": "prop", "id": "box", "position": [2, 0, 10], "model": "crate", "scale": 2}, )"
                 R"({"kind": "weaponPad", "id": "pad", "position": [2, 0, 10], "weaponType": "Rocket"})"),
         {F + R"(elements[2] (id "pad").position: is inside elements[1] (id "box"), a solid prop, so the hero )"
              "cannot step on it; move one of them"},
         {}},
        {"the hero inside a wall",
         OnFloor(R"({"kind": "wall", "id": "cell", "position": [0, 1, 2], "size": [2, 2, 2]})"),
         {F + R"(hero.position: is inside elements[1] (id "cell"), a wall, so he starts stuck; move one of them)"},
         {}},
        {"a pixel inside a prop that is only drawn is fine",
         OnFloor(R"({"kind": "prop", "position": [-3, 0, 10], "model": "rock", "solid": false}, )"
                 R"({"kind": "pixel", "position": [-3, 0.25, 10]})"),
         {},
         {}},

        // the way to the finish
        {"a wall across the whole way",
         OnFloor(Across),
         {},
         {F + R"(finish: warning: no way on foot leads to it from the hero's start: elements[1] (id "across") )"
              "closes it"}},
        {"a gap beside a wall narrower than the hero",
         OnFloor(R"({"kind": "wall", "id": "almost", "position": [0.3, 1, 20], "size": [9.6, 2, 1]})"),
         {},
         {F + R"(elements[1] (id "almost"): warning: the gap of 0.5 units at its end near [-4.5, 20] to the edge )"
              "of the ground is closed to the hero: he keeps 0.5 from walls and edges, so he needs more than 1.25 "
              "to pass",
          F + R"(finish: warning: no way on foot leads to it from the hero's start: elements[1] (id "almost") )"
              "closes it"}},
        {"two walls that meet, either of which would open it on its own",
         OnFloor(R"({"kind": "wall", "id": "left", "position": [-2.5, 1, 20], "size": [5, 2, 1]}, )"
                 R"({"kind": "wall", "id": "right", "position": [2.5, 1, 20], "size": [5, 2, 1]})"),
         {},
         {F + R"(finish: warning: no way on foot leads to it from the hero's start: elements[1] (id "left") )"
              "closes it"}},
        {"two walls one behind the other, each across the way",
         OnFloor(R"({"kind": "wall", "id": "first", "position": [0, 1, 15], "size": [10, 2, 1]}, )"
                 R"({"kind": "wall", "id": "second", "position": [0, 1, 25], "size": [10, 2, 1]})"),
         {},
         {F + R"(finish: warning: no way on foot leads to it from the hero's start: elements[1] (id "first") and )"
              R"(elements[2] (id "second") close it)"}},
        {"a row of solid props closing it",
         OnFloor(R"({"kind": "prop", "id": "a", "position": [-3.5, 0, 20], "model": "crate", "scale": 3.5}, )"
                 R"({"kind": "prop", "id": "b", "position": [0, 0, 20], "model": "crate", "scale": 3.5}, )"
                 R"({"kind": "prop", "id": "c", "position": [3.5, 0, 20], "model": "crate", "scale": 3.5})"),
         {},
         {F + R"(finish: warning: no way on foot leads to it from the hero's start: elements[1] (id "a") )"
              "closes it"}},
        {"a wall with room to walk round it", OnFloor(Block), {}, {}},
        {"a low fence the hero steps over",
         OnFloor(R"({"kind": "wall", "position": [0, 0.1, 20], "size": [10, 0.2, 1]})"),
         {},
         {}},
        {"a prop that is only drawn never closes the way",
         OnFloor(R"({"kind": "prop", "position": [0, 0, 20], "model": "crate", "scale": 12, "solid": false})"),
         {},
         {}},
    };
    // Every row runs even when an earlier one fails, as EXPECT records a failure and carries on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelFile file = LevelFile::Parse(c.text, "Level7.json");
        // An exact match, so rows that expect an empty list also prove that harmless levels stay
        // silent.
        EXPECT_EQ(file.ProblemLines(), c.problems);
        EXPECT_EQ(file.WarningLines(), c.warnings);
    }
}

// Two pieces of ground with a bridge between them (its deck z 20 to 22) and six pixels to pay for it;
// `elements` follow from elements[4] on.
std::string Bridged(const std::string& elements) {
    // The strip where the bridge is paid for is centred at z 19 and 1 deep, so it runs from z 18.5
    // to 19.5, and enemy distances are taken from there. The six pixels pay for the bridge;
    // without them a budget warning would join the expected lines. They take index 3, which is why
    // added enemies start at elements[4].
    return R"({"format": 1, "hero": {"position": [0, 0, 2]}, "finish": {"position": [0, 1, 38]}, "elements": [)"
           R"({"kind": "ground", "id": "near", "position": [0, -0.5, 10], "size": [10, 1, 20]}, )"
           R"({"kind": "ground", "id": "far", "position": [0, -0.5, 31], "size": [10, 1, 18]}, )"
           R"({"kind": "bridge", "id": "gap", "position": [0, 0.5, 19], "size": [10, 1, 1], )"
           R"("block": {"position": [0, 0.75, 21], "size": [10, 1.5, 2]}, )"
           R"("van": {"position": [0, -0.25, 21], "size": [10, 0.5, 2]}}, )"
           R"({"kind": "pixelGroup", "id": "pile", "position": [0, 0.25, 6], "grid": [3, 2]})" +
           (elements.empty() ? "" : ", " + elements) + "]}";
}

TEST(LevelSolidChecks, EnemiesNextToABridgeAreWarnedAbout) {
    const std::string F = "Level7.json: ";
    // No row expects a problem, because an enemy near the strip leaves the level playable.
    const std::vector<Case> cases = {
        {"an enemy a unit and a half before the strip",
         Bridged(R"({"kind": "enemy", "id": "guard", "position": [0, 0, 17]})"),
         {},
         {F + R"(elements[4] (id "guard").position: warning: stands 1.5 units from the strip where )"
              R"(elements[2] (id "gap") is paid for: it meets the hero while he pays and builds there, and a bot )"
              "stuck there cannot tell it from an unpaid bridge"}},
        {"a brute a unit before it",
         Bridged(R"({"kind": "brute", "id": "big", "position": [0, 0, 17.5]})"),
         {},
         {F + R"(elements[4] (id "big").position: warning: stands 1 unit from the strip where )"
              R"(elements[2] (id "gap") is paid for: it meets the hero while he pays and builds there, and a bot )"
              "stuck there cannot tell it from an unpaid bridge"}},
        {"an enemy well away from it", Bridged(R"({"kind": "runner", "position": [0, 0, 30]})"), {}, {}},
        {"an enemy two units off is far enough", Bridged(R"({"kind": "enemy", "position": [0, 0, 16.5]})"), {}, {}},
    };
    // The same steps as in the test above, kept apart because these levels need a bridge.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelFile file = LevelFile::Parse(c.text, "Level7.json");
        // Guards the level itself: a problem here would mean the enemy or the bridge is misplaced,
        // and the warning would no longer be tested on its own.
        EXPECT_EQ(file.ProblemLines(), c.problems);
        // The distance is part of the text, so this also checks how it is measured and printed,
        // "1.5 units" against "1 unit".
        EXPECT_EQ(file.WarningLines(), c.warnings);
    }
}

}  // namespace
