// The runner, brute, hazard and spinner kinds as level files give them: read with their defaults and
// written back unchanged, each field outside its range refused with one line naming the element, built
// with their roles, tags and looks; and the checker's warning for pixels that stand out too little from
// the ground under them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/levels/LevelBrute.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelHazard.h"
#include "content/levels/LevelRunner.h"
#include "content/levels/LevelSpinner.h"
#include "engine/GameObject.h"
#include "game/enemies/Brute.h"
#include "game/enemies/Hazard.h"
#include "game/enemies/Runner.h"
#include "game/enemies/Spinner.h"
#include "tests/support/EngineTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// One piece of ground, 10 x 40 units from z = 0, then `elements`.
std::string LevelWith(const std::string& elements, const std::string& ground = "") {
    // The `ground` text lands inside the ground object, before its closing brace, so it must be
    // empty or start with a comma, as in `, "color": "#7fb069"`. The ground is elements[0] and the
    // first of `elements` is elements[1], which the expected messages below count on. The ground's
    // top lies at y = -0.5 + 0.5 = 0, and it spans x from -5 to 5.
    return R"({"format": 1, "hero": {"position": [0, 0, 2]}, "finish": {"position": [0, 1, 38]}, "elements": [)"
           R"({"kind": "ground", "position": [0, -0.5, 20], "size": [10, 1, 40])" +
           ground + "}, " + elements + "]}";
}

// Each element gives some fields and leaves others out, so one text covers both values read and
// defaults filled in. The ids become the names of the built objects, by which the last test finds
// them. No comma follows the spinner, because LevelWith closes the list right after it.
const std::string AllFour = R"({"kind": "runner", "id": "r", "position": [1, 0, 20], "speed": 5}, )"
                            R"({"kind": "brute", "id": "b", "position": [-1, 0, 24], "health": 9}, )"
                            R"({"kind": "hazard", "id": "h", "position": [0, 0, 12], "width": 6, "length": 2}, )"
                            R"({"kind": "spinner", "id": "s", "position": [2, 0, 30], "length": 4, "speed": -60})";

TEST(HostileKinds, AreReadWithTheirDefaultsAndWrittenBackUnchanged) {
    const LevelFile file = LevelFile::Parse(LevelWith(AllFour), "Kinds.json");
    ASSERT_THAT(file.ProblemLines(), IsEmpty());
    const LevelElements& e = file.level().elements;
    // This must stop the test when it fails, since the next lines index the list.
    ASSERT_EQ(e.Of<LevelRunner>().size(), 1u);
    EXPECT_EQ(e.Of<LevelRunner>()[0].speed, 5.f);
    EXPECT_EQ(e.Of<LevelRunner>()[0].health, 1) << "a default";
    EXPECT_EQ(e.Of<LevelBrute>()[0].health, 9);
    EXPECT_EQ(e.Of<LevelBrute>()[0].scale, 1.4f) << "a default";
    EXPECT_EQ(e.Of<LevelHazard>()[0].width, 6.f);
    EXPECT_EQ(e.Of<LevelSpinner>()[0].speed, -60.f);
    // The two levels are compared, not the two texts, so the writer may change its layout without
    // breaking this test. A field lost in writing would come back as its default and show as a
    // difference wherever the file gave another value.
    const LevelFile again = LevelFile::Parse(LevelFile::Write(file.level()), "Kinds.json");
    EXPECT_THAT(again.ProblemLines(), IsEmpty());
    EXPECT_TRUE(again.level() == file.level());
    // A brute neither flies back nor shrinks; a runner never shrinks.
    EXPECT_EQ(e.Of<LevelBrute>()[0].AsEnemy().bossAttackedBackDistance, 0.f);
    // This is a factor, so 1 means no change in size, where the distance above has 0 for no
    // movement.
    EXPECT_EQ(e.Of<LevelBrute>()[0].AsEnemy().bossAttackedScaled, 1.f);
    EXPECT_EQ(e.Of<LevelRunner>()[0].AsEnemy().bossAttackedScaled, 1.f);
}

TEST(HostileKinds, EachFieldOutsideItsRangeIsRefusedWithOneLineNamingTheElement) {
    struct Case {
        std::string element;
        std::string line;
    };
    // The prefix ends in a dot so that each case adds just the field's name and the complaint. The
    // id appears in it because each element below gives one.
    const std::string F = "Kinds.json: elements[1] (id \"x\").";
    // Each element breaks a single rule and is valid otherwise, so exactly one line is due. The
    // values lie outside one end of the range: 6 is above the runner's 5.5, and -300 is below the
    // spinner's -240. In the last case the ground ends at x = 5, so a spinner at x = 20 is 20 - 5
    // = 15 units away.
    const std::vector<Case> cases = {
        {R"({"kind": "runner", "id": "x", "position": [0, 0, 20], "speed": 6})",
         F + "speed: must be from 3.5 to 5.5, got 6"},
        {R"({"kind": "runner", "id": "x", "position": [0, 0, 20], "health": 3})",
         F + "health: must be from 1 to 2, got 3"},
        {R"({"kind": "runner", "id": "x", "position": [0, 0, 20], "distanceToActive": 1})",
         F + "distanceToActive: must be from 2 to 16, got 1"},
        {R"({"kind": "brute", "id": "x", "position": [0, 0, 20], "health": 1})",
         F + "health: must be from 2 to 20, got 1"},
        {R"({"kind": "brute", "id": "x", "position": [0, 0, 20], "scale": 2.5})",
         F + "scale: must be from 1 to 2, got 2.5"},
        {R"({"kind": "brute", "id": "x", "position": [0, 0, 20], "speed": 4})",
         F + "speed: must be from 1.5 to 3.5, got 4"},
        {R"({"kind": "hazard", "id": "x", "position": [0, 0, 20], "width": 0.25})",
         F + "width: must be from 0.5 to 20, got 0.25"},
        {R"({"kind": "hazard", "id": "x", "position": [0, 0, 20], "length": 21})",
         F + "length: must be from 0.5 to 20, got 21"},
        {R"({"kind": "spinner", "id": "x", "position": [0, 0, 20], "speed": -300})",
         F + "speed: must be from -240 to 240, got -300"},
        {R"({"kind": "spinner", "id": "x", "position": [0, 0, 20], "length": 1})",
         F + "length: must be from 2 to 10, got 1"},
        {R"({"kind": "spinner", "id": "x", "position": [20, 0, 20]})",
         F + "position: not above any ground; the nearest is elements[0], 15 units away"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // ElementsAre with one line also fails when a second line appears, so a bad value that
        // sets off a follow-on problem is caught here.
        EXPECT_THAT(LevelFile::Parse(LevelWith(c.element), "Kinds.json").ProblemLines(), ElementsAre(c.line));
    }
}

TEST(HostileKinds, PixelsThatStandOutTooLittleFromTheGroundUnderThemAreAWarning) {
    struct Case {
        const char* what;
        // Extra fields for the ground object, starting with a comma; empty leaves the ground its
        // default colour.
        std::string ground;
        std::string pixels;
        // The contrast warnings due, in order and in full; an empty list means that none may
        // appear.
        std::vector<std::string> warnings;
    };
    // The first two cases use the same pixel without a colour, so its default #ffc93c is judged
    // against two grounds: a difference of 23 on yellow is under 30 and warns, while the default
    // green passes. The third keeps the yellow ground and changes the pixels, showing that the
    // pair of colours decides. The last has a 2 by 2 pile and still expects a single line.
    const std::vector<Case> cases = {
        {"yellow on yellow",
         R"(, "color": "#e9c46a")",
         R"({"kind": "pixel", "position": [0, 0.25, 6]})",
         {"Kinds.json: elements[1].color: warning: #ffc93c stands out too little from elements[0] under it "
          "(#e9c46a): a colour difference of 23, where 30 or more reads at a glance"}},
        {"yellow on the default green", "", R"({"kind": "pixel", "position": [0, 0.25, 6]})", {}},
        {"a pink pile on yellow",
         R"(, "color": "#e9c46a")",
         R"({"kind": "pixelGroup", "position": [0, 0.25, 6], "grid": [2, 2], "color": "#ff8fab"})",
         {}},
        {"a pile, once for all its pieces",
         R"(, "color": "#7fb069")",
         R"({"kind": "pixelGroup", "position": [0, 0.25, 6], "grid": [2, 2], "color": "#70a060"})",
         {"Kinds.json: elements[1].color: warning: #70a060 stands out too little from elements[0] under it "
          "(#7fb069): a colour difference of 6, where 30 or more reads at a glance"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelFile file = LevelFile::Parse(LevelWith(c.pixels, c.ground), "Kinds.json");
        // Low contrast is a warning and must not count as a problem, so this list stays empty even
        // in the cases that warn.
        ASSERT_THAT(file.ProblemLines(), IsEmpty());
        std::vector<std::string> contrast;
        // Other warnings the checker may give for these small levels are left out, so that this
        // test depends on the contrast rule alone.
        for (const std::string& line : file.WarningLines())
            if (line.find("stands out") != std::string::npos) contrast.push_back(line);
        EXPECT_EQ(contrast, c.warnings);
    }
}

class HostileKindsBuilt : public testsupport::EngineTest {
protected:
    /// The object named `name` anywhere under `node`.
    static const engine::Transform* Named(const engine::Transform& node, const std::string& name) {
        // The search is depth first and tests `node` itself before its children, so the first
        // match in that order wins when a name occurs twice.
        if (node.gameObject().name() == name) return &node;
        for (int i = 0; i < node.childCount(); ++i)
            if (const engine::Transform* found = Named(node.GetChild(i), name)) return found;
        return nullptr;
    }
};

TEST_F(HostileKindsBuilt, EachIsBuiltWithItsRoleTagAndLook) {
    const LevelFile file = LevelFile::Parse(LevelWith(AllFour), "Kinds.json");
    ASSERT_TRUE(file.ok());
    engine::GameObject& level = LevelBuilder::Build(file.level(), nullptr, "Kinds");
    const engine::Transform* runner = Named(level.transform(), "r");
    const engine::Transform* brute = Named(level.transform(), "b");
    const engine::Transform* hazard = Named(level.transform(), "h");
    const engine::Transform* spinner = Named(level.transform(), "s");
    // The search gives null for a name it does not find, so all four are checked before they are
    // dereferenced.
    ASSERT_TRUE(runner && brute && hazard && spinner);
    EXPECT_TRUE(runner->gameObject().GetComponent<Runner>());
    EXPECT_TRUE(runner->gameObject().CompareTag("enemies"));
    EXPECT_TRUE(brute->gameObject().GetComponent<Brute>());
    // The file gives the brute no scale, so the default of 1.4 has to reach the built object's
    // transform.
    EXPECT_FLOAT_EQ(brute->localScale().x, 1.4f);
    EXPECT_TRUE(hazard->gameObject().CompareTag("hazard"));
    // The component holds half sizes: the width of 6 in the file becomes 6 / 2 = 3.
    EXPECT_FLOAT_EQ(hazard->gameObject().GetComponent<Hazard>()->half.x, 3.f);
    EXPECT_TRUE(spinner->gameObject().CompareTag("spinner"));
    const Spinner* turning = spinner->gameObject().GetComponent<Spinner>();
    // The component is tested before its bar, so a missing Spinner fails the test without being
    // dereferenced.
    ASSERT_TRUE(turning && turning->bar);
    // The sign must survive the build, as a negative speed is within the allowed range of -240 to
    // 240.
    EXPECT_FLOAT_EQ(turning->speed, -60.f);
}

}  // namespace
