// A kind of level element that only this file knows, registered the way the built-in kinds are: the
// level file code reads it, checks it, writes it, builds it and documents it with nothing else changed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelColor.h"
#include "content/levels/LevelField.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelKinds.h"
#include "content/levels/LevelParts.h"
#include "content/levels/LevelRecordReader.h"
#include "engine/GameObject.h"
#include "engine/Primitive.h"
#include "game/level/LevelController.h"
#include "tests/support/EngineTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A coloured post standing on the ground, tagged "beacon".
struct LevelBeacon {
    // The value of "kind" in a level file that selects this type, and the name under which the
    // registry finds it.
    static constexpr std::string_view Kind = "beacon";

    // Empty when the file gives none. It is not listed in Fields, yet it is read and written back,
    // so a kind does not have to declare it.
    std::string id;
    engine::Vec3 position{0.f};
    // The initial value doubles as the default: it stands when the file leaves the colour out, and
    // the field table shows it as #ff00ff.
    engine::Color color = LevelColor::Rgb(0xff00ff);

    // This one list of fields serves reading, writing and the field table, through whichever
    // visitor is passed as `v`. Its order is the order in the written text, in the table and in
    // the "known here" message, so swapping the two lines changes texts the tests compare.
    // Required() makes an absent field a "missing" problem, and Means() supplies the table's last
    // column.
    template <class V>
    void Fields(V& v) {
        v(LevelField("position").Required().Means("Foot of the post; must lie over ground."), position);
        v(LevelField("color").Means("Colour of the post."), color);
    }
    void Check(LevelRecordReader& check) {
        // The place is checked only after the position itself was read. A missing or mistyped
        // position already has its own line, and without this guard the value left in the member
        // would be judged as well and could add a second, misleading one.
        if (check.Read("position")) check.Place(position, "position");
    }

    // Compares id, position and colour member by member, so a field added to the struct joins the
    // comparison without further work.
    bool operator==(const LevelBeacon&) const = default;
};

// The building half of the kind, passed to the registry next to LevelBeacon: it turns one beacon
// that was read into a tagged object with a box shape under the level's parent.
struct LevelBeaconTemplate {
    static constexpr engine::Vec3 PostSize{0.3f, 2.f, 0.3f};

    static void Build(const LevelBeacon& beacon, const LevelBuild& build) {
        // The object is named by the beacon's id, or "Beacon" when the id is empty. The reference
        // matters, since the tag and the shape must go on the object in the scene.
        auto& post = LevelParts::Child(build.parent, beacon.id, "Beacon", beacon.position);
        post.SetTag("beacon");
        LevelParts::BoxShape(post, PostSize, beacon.color);
    }
};

/// Registers the beacon once for the whole test program.
void RegisterBeacon() {
    // The local static is initialised on the first call, so later calls do not register again; a
    // second registration would return false. Looking the kind up as well lets this pass if it was
    // already registered elsewhere.
    static const bool registered = LevelKinds::Instance().Register<LevelBeacon, LevelBeaconTemplate>();
    ASSERT_TRUE(registered || LevelKinds::Instance().Find("beacon"));
}

// A level on one piece of ground, 10 x 40 units from z = 0, with `elements` after the ground.
std::string LevelWith(const std::string& elements) {
    return R"({"format": 1, "hero": {"position": [0, 0, 2]}, "finish": {"position": [0, 1, 38]}, "elements": [)"
           R"({"kind": "ground", "position": [0, -0.5, 20], "size": [10, 1, 40]}, )" +
           elements + "]}";
}

// The first beacon gives an id and a colour and the second neither, so the pair covers values from
// the file as well as defaults.
const std::string TwoBeacons = LevelWith(R"({"kind": "beacon", "id": "north", "position": [2, 0, 30], )"
                                         R"("color": "#00ff00"}, {"kind": "beacon", "position": [-2, 0, 10]})");

// Counts `root` itself and then all its descendants by recursion.
int CountTagged(const engine::Transform& root, std::string_view tag) {
    int count = root.gameObject().CompareTag(tag) ? 1 : 0;
    for (int i = 0; i < root.childCount(); ++i) count += CountTagged(root.GetChild(i), tag);
    return count;
}

class LevelKindsTest : public testsupport::EngineTest {
protected:
    // Registering before each test body lets the tests run alone or in any order. A fatal failure
    // in here makes the test framework skip the body.
    void SetUp() override { RegisterBeacon(); }
};

TEST_F(LevelKindsTest, AKindATestRegistersIsReadWrittenBackAndBuilt) {
    const LevelFile file = LevelFile::Parse(TwoBeacons, "Beacons.json");
    ASSERT_THAT(file.ProblemLines(), IsEmpty());
    const std::vector<LevelBeacon>& beacons = file.level().elements.Of<LevelBeacon>();
    ASSERT_EQ(beacons.size(), 2u);
    // The initialisers follow the order of the members: id, position, colour.
    EXPECT_EQ(beacons[0], (LevelBeacon{"north", {2, 0, 30}, *LevelColor::Parse("#00ff00")}));
    EXPECT_EQ(beacons[1], (LevelBeacon{"", {-2, 0, 10}, LevelColor::Rgb(0xff00ff)})) << "the defaults";

    const std::string written = LevelFile::Write(file.level());
    // The exact text pins the order of the fields: kind and id come first, then those of Fields in
    // their order.
    EXPECT_NE(written.find(R"({"kind": "beacon", "id": "north", "position": [2, 0, 30], "color": "#00ff00"})"),
              std::string::npos)
        << written;
    const LevelFile again = LevelFile::Parse(written, "Beacons.json");
    EXPECT_THAT(again.ProblemLines(), IsEmpty());
    EXPECT_TRUE(again.level() == file.level()) << written;

    engine::GameObject& root = LevelBuilder::Build(file.level(), nullptr, "Beacons");
    EXPECT_EQ(CountTagged(root.transform(), "beacon"), 2);
    const engine::Transform* north = root.transform().Find("north");
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->parent(), &root.transform()) << "under the level's root, beside the ground";
    EXPECT_EQ(north->position(), engine::Vec3(2, 0, 30));
    const auto* post = north->gameObject().GetComponent<engine::Primitive>();
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->color, *LevelColor::Parse("#00ff00"));
    EXPECT_NE(root.transform().Find("Beacon"), nullptr) << "a beacon without an id takes the kind's name";
    EXPECT_NE(root.GetComponent<LevelController>(), nullptr);
}

// One faulty level: `elements` goes after the ground, and `lines` holds all the problems due, in
// order.
struct ProblemCase {
    const char* what;
    std::string elements;
    std::vector<std::string> lines;
};

TEST_F(LevelKindsTest, AKindATestRegistersHasTheCheckersProblems) {
    const std::string F = "Beacons.json: ";
    // A misspelling close to a known name gets a suggestion, as "colour" does, while "height"
    // resembles none and gets the list of known fields. The beacon at x = 20 is 20 - 5 = 15 units
    // from the ground's edge. In the last case the pixel is elements[1] and the beacon
    // elements[2], and the problem is reported at the later one.
    const std::vector<ProblemCase> cases = {
        {"field typo",
         R"({"kind": "beacon", "position": [0, 0, 5], "colour": "#ffffff"})",
         {F + R"(elements[1].colour: unknown field (did you mean "color"?))"}},
        {"unknown field",
         R"({"kind": "beacon", "position": [0, 0, 5], "height": 3})",
         {F + "elements[1].height: unknown field; known here: kind, id, position, color"}},
        {"position of the wrong type",
         R"({"kind": "beacon", "position": "here"})",
         {F + R"(elements[1].position: must be three numbers [x, y, z], got "here")"}},
        {"colour by name",
         R"({"kind": "beacon", "position": [0, 0, 5], "color": "red"})",
         {F + R"(elements[1].color: must be a colour "#rrggbb", got "red")"}},
        {"no position", R"({"kind": "beacon"})", {F + "elements[1].position: missing"}},
        {"over the void",
         R"({"kind": "beacon", "position": [20, 0, 5]})",
         {F + "elements[1].position: not above any ground; the nearest is elements[0], 15 units away"}},
        {"kind typo",
         R"({"kind": "beacn", "position": [0, 0, 5]})",
         {F + R"(elements[1].kind: unknown element kind "beacn" (did you mean "beacon"?))"}},
        {"an id another kind gives",
         R"({"kind": "pixel", "id": "twin", "position": [0, 0.25, 5]}, )"
         R"({"kind": "beacon", "id": "twin", "position": [0, 0, 6]})",
         {F + R"(elements[2] (id "twin").id: duplicate id "twin", first given at elements[1].id)"}},
    };
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LevelFile::Parse(LevelWith(c.elements), "Beacons.json").ProblemLines(), c.lines);
    }
}

TEST_F(LevelKindsTest, AKindATestRegistersIsListedAndDescribedForTheGuide) {
    EXPECT_THAT(LevelKinds::Instance().Names(), testing::Contains("beacon"));
    // The built-in list is compared whole and in order, and must stay free of the beacon
    // registered above. The shared registry is only asked whether it contains the beacon, so other
    // registrations do no harm.
    EXPECT_THAT(LevelKinds::BuiltIn().Names(),
                ElementsAre("ground", "wall", "prop", "bridge", "pixel", "pixelGroup", "weaponPad", "hazard", "spinner",
                            "enemy", "runner", "brute", "boss"));
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template arguments.
    EXPECT_FALSE((LevelKinds::Instance().Register<LevelBeacon, LevelBeaconTemplate>())) << "a name is taken once";
    const LevelKind* beacon = LevelKinds::Instance().Find("beacon");
    ASSERT_NE(beacon, nullptr);
    // The table has a row for each entry of Fields and none for kind or id.
    EXPECT_EQ(beacon->FieldTable(),
              "| field | type | default | meaning |\n"
              "|---|---|---|---|\n"
              "| `position` | [x, y, z] | required | Foot of the post; must lie over ground. |\n"
              "| `color` | colour | `\"#ff00ff\"` | Colour of the post. |\n");
}

}  // namespace
