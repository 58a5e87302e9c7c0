// What the checker catches that the format allows but play would trip over: things standing or resting
// at the wrong height, elements named by their ids, the nearest ground of a point over the void (all
// problems), and gaps at wall ends closed to the hero, items hugging walls and pixels that cannot pay
// for the next bridge or pad on the way, bridges whose barrier or deck leave the gap open or unjoined
// (warnings, which leave the file playable).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/levels/LevelFile.h"

namespace {

// A level of two pieces of ground, "near" (z 0 to 20) and "far" (z 22 to 40), 10 wide, with a bridge
// over the gap between them (its deck z 20 to 22); `elements` follow from elements[3] on.
std::string Level(const std::string& elements, int pixelRate = 5) {
    // Adjacent raw literals join at compile time, and only the rate and `elements` are spliced in.
    // The array order matters because expected lines name elements by index: "near" is 0, "far" is
    // 1 and "gap" is 2. Each ground is centred at y -0.5 and is 1 high, so its top is at y 0. The
    // deck, centred at -0.25 and 0.5 high, ends flush with it. `elements` must be objects parted
    // by commas with no comma at either end; an empty string also drops the joining comma, which
    // would otherwise leave the JSON invalid.
    return R"({"format": 1, "hero": {"position": [0, 0, 2], "pixelRate": )" + std::to_string(pixelRate) +
           R"(}, "finish": {"position": [0, 1, 38]}, "elements": [)"
           R"({"kind": "ground", "id": "near", "position": [0, -0.5, 10], "size": [10, 1, 20]}, )"
           R"({"kind": "ground", "id": "far", "position": [0, -0.5, 31], "size": [10, 1, 18]}, )"
           R"({"kind": "bridge", "id": "gap", "position": [0, 0.5, 19], "size": [10, 1, 1], )"
           R"("block": {"position": [0, 0.75, 21], "size": [10, 1.5, 2]}, )"
           R"("van": {"position": [0, -0.25, 21], "size": [10, 0.5, 2]}})" +
           (elements.empty() ? "" : ", " + elements) + "]}";
}

/// Six pixels on the near ground: one cube at rate 5, enough for the bridge.
const std::string Six = R"({"kind": "pixelGroup", "id": "pile", "position": [0, 0.25, 6], "grid": [3, 2]})";

// One row of the table. Rows are filled by position, so the two lists must stay in this order: a
// line put in the wrong one would expect a warning to be a problem, or the reverse.
struct Case {
    const char* what;
    // The whole level as JSON, not just its extra elements. Rows that change the ground or the
    // bridge itself write it all out instead of calling Level(), and their indices shift: there
    // Six is elements[2] and the bridge elements[3].
    std::string text;
    // The complete list in the order reported, as vectors compare by size and position; an empty
    // list means no problem may be reported. It also decides what ok() has to return.
    std::vector<std::string> problems;
    // Complete and ordered as well. One fault can cause two lines: a deck ending at z 22 before
    // ground that starts at z 24 brings a warning for the bridge and another for the finish it
    // cuts off.
    std::vector<std::string> warnings;
};

// Heights are measured from the top of the surface below. A pixel rests 0.25 above it, so over the
// step, whose top is 0.5 + 0.5 = 1, it must be at 1.25, while enemies and pads stand at the top
// itself. A hero 0.1 too high is still accepted. Off the side, distance runs to the nearest edge:
// x 7.5 against a ground edge at x 5 gives 2.5 units, and a pixel at x 6 beside the deck gives 1.
TEST(LevelPlayChecks, HeightsIdsClearanceAndBudgetGiveTheirLines) {
    // Each expected line starts with the name handed to Parse below, so the two must change
    // together.
    const std::string F = "Level14.json: ";
    // Wall gaps come from centre and half width. The first "bend" spans x -3.5 to 4.5, leaving 0.5
    // at the right edge, which is reported, and 1.5 at the left, which is above 1.25 and passes. A
    // gap of zero, where walls meet, is fine too. The budget figures fit cubes times pixelRate
    // plus one: one cube at rate 5 takes 6 pixels, and a price of 2 with one cube kept takes 3 * 5
    // + 1 = 16. At rate 1 two pixels are enough for the bridge.
    const std::vector<Case> cases = {
        {"a sound level", Level(Six), {}, {}},

        // heights
        {"a pixel in the air",
         Level(Six + R"(, {"kind": "pixel", "id": "high", "position": [0, 3, 8]})"),
         {F + R"(elements[4] (id "high").position: at y = 3 but must be at y = 0.25 to rest on elements[0] (id )"
              R"("near"), whose top is at y = 0)"},
         {}},
        {"an enemy floating over the far ground",
         Level(Six + R"(, {"kind": "enemy", "id": "grunt", "position": [0, 5, 30]})"),
         {F + R"(elements[4] (id "grunt").position: at y = 5 but must be at y = 0 to stand on elements[1] (id )"
              R"("far"), whose top is at y = 0)"},
         {}},
        {"a pad sunk into the ground",
         Level(Six + R"(, {"kind": "weaponPad", "position": [0, -1, 12], "weaponType": "Rocket", "price": 1})"),
         {F + R"(elements[4].position: at y = -1 but must be at y = 0 to stand on elements[0] (id "near"), )"
              R"(whose top is at y = 0)"},
         {}},
        {"a pixel resting on the deck", Level(Six + R"(, {"kind": "pixel", "position": [0, 0.25, 21]})"), {}, {}},
        {"a hero a little above the ground stands well enough",
         R"({"format": 1, "hero": {"position": [0, 0.1, 2]}, "finish": {"position": [0, 1, 18]}, "elements": [)"
         R"({"kind": "ground", "position": [0, -0.5, 10], "size": [10, 1, 20]}]})",
         {},
         {}},
        {"a group one piece of which hangs over a step",
         Level(Six + R"(, {"kind": "ground", "id": "step", "position": [3, 0.5, 14], "size": [2, 1, 2]}, )"
                     R"({"kind": "pixelGroup", "position": [2, 0.25, 14], "grid": [3, 1]})"),
         {F + "elements[5].position: the piece at [2, 0.25, 14] is at y = 0.25 but must be at y = 1.25 to rest on "
              R"(elements[4] (id "step"), whose top is at y = 1)"},
         {}},

        // ids and the nearest ground
        {"an enemy off the side, named by its id",
         Level(Six + R"(, {"kind": "enemy", "id": "lost", "position": [7.5, 0, 30]})"),
         {F + R"(elements[4] (id "lost").position: not above any ground; the nearest is elements[1] (id "far"), )"
              "2.5 units away"},
         {}},
        {"a pixel past the end, the nearest surface a deck",
         Level(Six + R"(, {"kind": "pixel", "position": [6, 0.25, 21]})"),
         {F + R"(elements[4].position: not above any ground or bridge deck; the nearest is the deck of )"
              R"(elements[2] (id "gap"), 1 unit away)"},
         {}},
        {"a problem in a nested field names the element by its id",
         Level(Six +
               R"(, {"kind": "bridge", "id": "second", "position": [0, 0.5, 29], "block": {"position": [0, 0, 30]}, )"
               R"("van": {"position": [0, 0, 30], "size": [1, 1, 1]}})"),
         {F + R"(elements[4] (id "second").block.size: missing)"},
         {}},

        // clearance
        {"a wall whose end leaves half a unit to the edge",
         Level(Six + R"(, {"kind": "wall", "id": "bend", "position": [0.5, 0.5, 10], "size": [8, 1, 0.5]})"),
         {},
         {F + R"(elements[4] (id "bend"): warning: the gap of 0.5 units at its end near [4.5, 10] to the edge of )"
              "the ground is closed to the hero: he keeps 0.5 from walls and edges, so he needs more than 1.25 "
              "to pass"}},
        {"a wall whose end leaves a unit to another wall",
         Level(Six + R"(, {"kind": "wall", "id": "side", "position": [-4.75, 0.5, 20], "size": [0.5, 1, 40]}, )"
                     R"({"kind": "wall", "id": "bend", "position": [0.75, 0.5, 10], "size": [8.5, 1, 0.5]})"),
         {},
         {F + R"(elements[5] (id "bend"): warning: the gap of 1 unit at its end near [-3.5, 10] to elements[4] )"
              R"((id "side") is closed to the hero: he keeps 0.5 from walls and edges, so he needs more than )"
              "1.25 to pass",
          // the two walls close the way between them
          F + R"(finish: warning: no way on foot leads to it from the hero's start: elements[4] (id "side") )"
              "closes it"}},
        {"walls that meet, and a wide opening, are fine",
         Level(Six + R"(, {"kind": "wall", "position": [-4.75, 0.5, 20], "size": [0.5, 1, 40]}, )"
                     R"({"kind": "wall", "position": [-1.5, 0.5, 10], "size": [6, 1, 0.5]})"),
         {},
         {}},
        {"a pixel against a wall",
         Level(Six + R"(, {"kind": "wall", "id": "side", "position": [-4.75, 0.5, 20], "size": [0.5, 1, 40]}, )"
                     R"({"kind": "pixel", "id": "tucked", "position": [-4.2, 0.25, 12]})"),
         {},
         {F + R"(elements[5] (id "tucked").position: warning: lies 0.3 units from elements[4] (id "side"); keep )"
              "items a unit from walls (the hero keeps 0.5 from them)"}},

        // bridges
        {"a block narrower than its deck",
         R"({"format": 1, "hero": {"position": [0, 0, 2]}, "finish": {"position": [0, 1, 38]}, "elements": [)"
         R"({"kind": "ground", "position": [0, -0.5, 10], "size": [10, 1, 20]}, )"
         R"({"kind": "ground", "position": [0, -0.5, 31], "size": [10, 1, 18]}, )" +
             Six + ", " +
             R"({"kind": "bridge", "id": "leaky", "position": [0, 0.5, 19], "block": {"position": [0, 0.75, 21], )"
             R"("size": [6, 1.5, 2]}, "van": {"position": [0, -0.25, 21], "size": [10, 0.5, 2]}}]})",
         {},
         {F + R"(elements[3] (id "leaky"): warning: its block does not cover its deck (van): before it is built, )"
              "the hero and the enemies can walk over the part left open"}},
        {"a deck short of the far ground",
         R"({"format": 1, "hero": {"position": [0, 0, 2]}, "finish": {"position": [0, 1, 38]}, "elements": [)"
         R"({"kind": "ground", "position": [0, -0.5, 10], "size": [10, 1, 20]}, )"
         R"({"kind": "ground", "position": [0, -0.5, 32], "size": [10, 1, 16]}, )" +
             Six + ", " +
             R"({"kind": "bridge", "id": "short", "position": [0, 0.5, 19], "block": {"position": [0, 0.75, 21], )"
             R"("size": [10, 1.5, 2]}, "van": {"position": [0, -0.25, 21], "size": [10, 0.5, 2]}}]})",
         {},
         {F + R"(elements[3] (id "short"): warning: its deck (van) does not reach ground at its height on both )"
              "sides of the gap: make it meet or overlap the ground at each end",
          F + "finish: warning: no way over ground and bridges leads to it from the hero's start"}},

        // budget
        {"too few pixels before the gap",
         Level(R"({"kind": "pixel", "position": [0, 0.25, 5]}, {"kind": "pixel", "position": [1, 0.25, 5]})"),
         {},
         {F + R"(elements[2] (id "gap"): warning: the hero comes to it holding 2 pixels with nothing left to )"
              "pick up, and building it takes one cube (6 pixels at pixelRate 5)"}},
        {"an enemy's drop before the gap pays for it",
         Level(R"({"kind": "enemy", "position": [0, 0, 12], "pixelPerEnemy": 6})"),
         {},
         {}},
        {"pixels behind the bridge do not pay for it",
         Level(R"({"kind": "pixelGroup", "position": [0, 0.25, 30], "grid": [4, 4]})"),
         {},
         {F + R"(elements[2] (id "gap"): warning: the hero comes to it holding 0 pixels with nothing left to )"
              "pick up, and building it takes one cube (6 pixels at pixelRate 5)"}},
        {"a lower pixelRate makes fewer pixels enough",
         Level(R"({"kind": "pixel", "position": [0, 0.25, 5]}, {"kind": "pixel", "position": [1, 0.25, 5]})", 1),
         {},
         {}},
        {"a pad dearer than the pixels before it, a cube kept for the gap",
         Level(Six + R"(, {"kind": "weaponPad", "id": "rocketPad", "position": [0, 0, 12], "weaponType": "Rocket", )"
                     R"("price": 2})"),
         {},
         {F + R"(elements[4] (id "rocketPad"): warning: the hero holds at most 6 pixels while he can reach it, )"
              "and its price of 2 cubes and a cube kept for the next gap take 16 pixels at pixelRate 5"}},
        {"a pad behind the bridge paid with the pixels there",
         Level(Six + R"(, {"kind": "pixelGroup", "position": [0, 0.25, 26], "grid": [4, 4]}, )"
                     R"({"kind": "weaponPad", "position": [0, 0, 32], "weaponType": "Tank", "price": 3})"),
         {},
         {}},
        {"a bridge that stands from the start costs nothing",
         R"({"format": 1, "hero": {"position": [0, 0, 2]}, "finish": {"position": [0, 1, 38]}, "elements": [)"
         R"({"kind": "ground", "position": [0, -0.5, 10], "size": [10, 1, 20]}, )"
         R"({"kind": "ground", "position": [0, -0.5, 31], "size": [10, 1, 18]}, )"
         R"({"kind": "bridge", "IsActive": true, "position": [0, 0.5, 19], "block": {"position": [0, 0.75, 21], )"
         R"("size": [10, 1.5, 2]}, "van": {"position": [0, -0.25, 21], "size": [10, 0.5, 2]}}]})",
         {},
         {}},
        {"a finish on ground no bridge reaches",
         R"({"format": 1, "hero": {"position": [0, 0, 2]}, "finish": {"position": [0, 1, 38]}, "elements": [)"
         R"({"kind": "ground", "position": [0, -0.5, 10], "size": [10, 1, 20]}, )"
         R"({"kind": "ground", "position": [0, -0.5, 35], "size": [10, 1, 10]}]})",
         {},
         {F + "finish: warning: no way over ground and bridges leads to it from the hero's start"}},
    };
    // The checks below are EXPECT, not ASSERT, so one failing row doesn't stop the others from
    // running.
    for (const Case& c : cases) {
        // Adds the row's description to any failure message until the end of this pass; without it
        // a failed comparison wouldn't tell which level it came from.
        SCOPED_TRACE(c.what);
        // Text and name go in directly, so a row needs no level on disk.
        const LevelFile file = LevelFile::Parse(c.text, "Level14.json");
        // Whole lines are compared, so a change to the wording, the ids or the number format (1
        // unit, 0.5 units) in the checker has to be made in the table too.
        EXPECT_EQ(file.ProblemLines(), c.problems);
        // Checked for rows with problems as well: those expect an empty list here, so a misplaced
        // item must not bring warnings along with its problem.
        EXPECT_EQ(file.WarningLines(), c.warnings);
        // The expected value is derived from the problems alone. The row with the narrow block,
        // for example, has one warning and no problem, so ok() must still be true there.
        EXPECT_EQ(file.ok(), c.problems.empty()) << "warnings leave a file playable";
    }
}

}  // namespace
