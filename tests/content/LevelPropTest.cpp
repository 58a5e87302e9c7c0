// The prop kind: read with its defaults, checked, written back unchanged, and built as a drawn voxel
// model; a solid prop keeps the hero and the enemies off its footprint, one that is not solid does not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelKinds.h"
#include "content/levels/LevelProp.h"
#include "content/levels/LevelPropTemplate.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/Primitive.h"
#include "game/level/LevelController.h"
#include "tests/support/EngineTest.h"

using testing::IsEmpty;

namespace {

// A level on one piece of ground, 10 x 40 units from z = 0, with `elements` after the ground.
std::string LevelWith(const std::string& elements) {
    // The ground comes first as elements[0], so a lone prop is elements[1] in the messages below.
    // Its top is at y = 0 and it spans x from -5 to 5, which is why props at y = 0 stand on it.
    return R"({"format": 1, "hero": {"position": [0, 0, 2]}, "finish": {"position": [0, 1, 38]}, "elements": [)"
           R"({"kind": "ground", "position": [0, -0.5, 20], "size": [10, 1, 40]}, )" +
           elements + "]}";
}

class LevelPropTest : public testsupport::EngineTest {};

TEST_F(LevelPropTest, IsReadWithItsDefaultsAndWrittenBackUnchanged) {
    // The oak gives each of its fields, and the barrel only the two that are required, position
    // and model.
    const LevelFile file = LevelFile::Parse(
        LevelWith(R"({"kind": "prop", "id": "oak", "position": [-4, 0, 12], "model": "tree", "scale": 1.5, )"
                  R"("spin": 30, "solid": false}, {"kind": "prop", "position": [3, 0, 20], "model": "barrel"})"),
        "Props.json");
    ASSERT_THAT(file.ProblemLines(), IsEmpty());
    const std::vector<LevelProp>& props = file.level().elements.Of<LevelProp>();
    ASSERT_EQ(props.size(), 2u);
    // The initialisers follow the members in order: id, position, model, scale, spin, solid.
    // Moving a member in LevelProp changes what these lines mean.
    EXPECT_EQ(props[0], (LevelProp{"oak", {-4, 0, 12}, LevelProp::Model::Tree, 1.5f, 30.f, false}));
    EXPECT_EQ(props[1], (LevelProp{"", {3, 0, 20}, LevelProp::Model::Barrel, 1.f, 0.f, true})) << "the defaults";

    const std::string written = LevelFile::Write(file.level());
    const LevelFile again = LevelFile::Parse(written, "Props.json");
    EXPECT_THAT(again.ProblemLines(), IsEmpty());
    EXPECT_TRUE(again.level() == file.level()) << written;
}

TEST_F(LevelPropTest, TheCheckerNamesEachProblem) {
    struct ProblemCase {
        const char* what;
        std::string prop;
        std::vector<std::string> lines;
    };
    // None of the props below has an id, so the prefix carries just the element's index.
    const std::string F = "Props.json: elements[1].";
    // Each prop has one fault and must give exactly one line. A scale of 0 is refused, so the
    // lower bound is not itself allowed. The rock at x = 20 is 20 - 5 = 15 units from the ground's
    // edge.
    const std::vector<ProblemCase> cases = {
        {"off the ground",
         R"({"kind": "prop", "position": [20, 0, 12], "model": "rock"})",
         {F + "position: not above any ground; the nearest is elements[0], 15 units away"}},
        {"an unknown model",
         R"({"kind": "prop", "position": [0, 0, 12], "model": "statue"})",
         {F + R"(model: must be "tree", "rock", "crate", "barrel" or "lamp", got "statue")"}},
        {"no model", R"({"kind": "prop", "position": [0, 0, 12]})", {F + "model: missing"}},
        {"no position", R"({"kind": "prop", "model": "lamp"})", {F + "position: missing"}},
        {"a scale of 0",
         R"({"kind": "prop", "position": [0, 0, 12], "model": "crate", "scale": 0})",
         {F + "scale: must be above 0, got 0"}},
    };
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LevelFile::Parse(LevelWith(c.prop), "Props.json").ProblemLines(), c.lines);
    }
}

// Every model is built as drawn shapes that stand on the ground, under an object tagged "prop"; a solid
// prop's block is not drawn, lets projectiles through and is cut out of the navigation mesh.
TEST_F(LevelPropTest, EachModelIsBuiltAndASolidOneIsCutOutOfTheNavigation) {
    // Each model is placed twice at the same z, solid at x = -3 and not solid at x = 3, so the two
    // differ in nothing but side and solidity. The rows are 6 units apart, starting at z = 6, so
    // the fifth model stands at 6 + 6 * 4 = 30. A sixth would still fit at 36, but a seventh at 42
    // would be past the ground's end at 40 and fail the check for problems.
    std::string elements;
    const float xs[] = {-3.f, 3.f};
    for (std::size_t i = 0; i < LevelProp::Models.size(); ++i) {
        // The comma goes before each pair but the first, because JSON allows none after the last
        // element.
        if (i) elements += ", ";
        elements += R"({"kind": "prop", "id": "solid)" + std::to_string(i) + R"(", "position": [)" +
                    std::to_string(xs[0]) + ", 0, " + std::to_string(6 + 6 * i) + R"(], "model": ")" +
                    std::string(LevelProp::Models[i].name) + R"("}, {"kind": "prop", "id": "drawn)" +
                    std::to_string(i) + R"(", "position": [)" + std::to_string(xs[1]) + ", 0, " +
                    std::to_string(6 + 6 * i) + R"(], "model": ")" + std::string(LevelProp::Models[i].name) +
                    R"(", "solid": false})";
    }
    const LevelFile file = LevelFile::Parse(LevelWith(elements), "Props.json");
    ASSERT_THAT(file.ProblemLines(), IsEmpty());
    engine::GameObject& root = LevelBuilder::Build(file.level(), nullptr, "Props");
    // Baking has to follow the build, so that the solid props' blocks exist when the mesh is cut,
    // and has to come before the samples taken below.
    root.GetComponent<LevelController>()->BakeNavMesh();
    Step();

    for (std::size_t i = 0; i < LevelProp::Models.size(); ++i) {
        SCOPED_TRACE(std::string(LevelProp::Models[i].name));
        for (const char* kind : {"solid", "drawn"}) {
            // The names are the ids put together above, such as "solid0" and "drawn0".
            const engine::Transform* prop = root.transform().Find(kind + std::to_string(i));
            ASSERT_NE(prop, nullptr);
            EXPECT_TRUE(prop->gameObject().CompareTag("prop"));
            int drawn = 0;
            for (const engine::Primitive* shape : prop->gameObject().GetComponentsInChildren<engine::Primitive>()) {
                // A solid prop also carries its undrawn block, which has a Primitive of its own;
                // counting it would let a model with one drawn shape too few pass.
                if (!shape->visible) continue;
                ++drawn;
                // The lowest point is the centre's height less half the size: a shape 1 unit high
                // centred at 0.5 reaches down to 0. The small tolerance allows for float rounding.
                EXPECT_GE(shape->transform().position().y - 0.5f * shape->size.y, -1e-4f) << "stands on the ground";
            }
            EXPECT_GE(drawn, 3) << "a voxel model of a few shapes";
        }
        const engine::Transform* solid = root.transform().Find("solid" + std::to_string(i));
        // The block is a separate child of the prop, which lets it have its own tag and stay
        // undrawn while the model's shapes are visible.
        const engine::Transform* block = solid->Find("Block");
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(block->gameObject().CompareTag("passable")) << "projectiles fly through it";
        EXPECT_FALSE(block->gameObject().GetComponent<engine::Primitive>()->visible);
        // It has to be a real collider and not a trigger; projectiles are let through by the tag,
        // not by the collider.
        EXPECT_FALSE(block->gameObject().GetComponent<engine::BoxCollider>()->isTrigger);
        EXPECT_GE(block->gameObject().GetComponent<engine::Primitive>()->size.y, LevelPropTemplate::BlockHeight);
        // The prop that is not solid must have no block at all, not merely one that is switched
        // off.
        EXPECT_EQ(root.transform().Find("drawn" + std::to_string(i))->Find("Block"), nullptr);

        // Filled in by the sampling calls; the test looks only at whether they succeed.
        engine::Vec3 hit(0.f);
        // No walkable point may lie within 0.15 of the prop's foot, so the hole in the mesh must
        // reach further than that from its centre.
        EXPECT_FALSE(engine::NavMesh::SamplePosition(solid->position(), 0.15f, hit)) << "nobody stands in it";
        // The same model at the same z on the other side must leave the mesh whole, which shows
        // that the hole comes from the block and not from the drawn shapes.
        EXPECT_TRUE(engine::NavMesh::SamplePosition(engine::Vec3(xs[1], 0.f, solid->position().z), 0.15f, hit))
            << "one that is not solid leaves the ground walkable";
    }
}

// The map and other tools that know no kind draw what the kinds' registry gives: a shape for each
// prop, with its id (or its model when it has none) and whether it is solid; walls and ground are
// drawn their own way and give none.
TEST(LevelPropShape, TheRegistryGivesEveryPropItsShape) {
    // The wall is there to show that it adds no shape, and the two props differ in having an id
    // and in being solid.
    const LevelFile file = LevelFile::Parse(
        LevelWith(R"({"kind": "wall", "position": [4, 0.5, 20], "size": [1, 1, 10]}, )"
                  R"({"kind": "prop", "id": "oak", "position": [-3, 0, 10], "model": "tree", "scale": 2}, )"
                  R"({"kind": "prop", "position": [2, 0, 30], "model": "crate", "solid": false})"),
        "props.json");
    ASSERT_TRUE(file.ok()) << testing::PrintToString(file.ProblemLines());
    std::vector<LevelShape> shapes;
    // Each kind appends its shapes to the one shared list, so a kind without any must leave the
    // list as it is. The count of 2 below then stands for the two props alone.
    for (const auto& kind : LevelKinds::Instance().all()) kind->Shapes(file.level().elements, shapes);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].id, "oak");
    EXPECT_TRUE(shapes[0].solid);
    EXPECT_EQ(shapes[0].box.position.x, -3.f);
    // The extent is that of the unscaled model, so the tree with a scale of 2 is twice as high.
    EXPECT_NEAR(shapes[0].box.size.y, 2.f * LevelPropTemplate::Extent(LevelProp::Model::Tree).y, 1e-4f);
    EXPECT_EQ(shapes[1].id, "");
    // With no id to show, a tool falls back on the model's name, so that name must be there even
    // when the id is empty.
    EXPECT_EQ(shapes[1].what, "crate");
    EXPECT_FALSE(shapes[1].solid);
}

}  // namespace
