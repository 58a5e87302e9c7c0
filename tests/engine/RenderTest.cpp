// The renderer's parts: unit meshes, what a frame gathers from the scenes, materials, the camera, text
// layout, sprites, UI triangles, window input, PNG files and the developer tools; then whole frames drawn
// with OpenGL in an off-screen context (no display needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/CameraView.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/DeveloperTools.h"
#include "engine/FramePacer.h"
#include "engine/GameWindow.h"
#include "engine/Image.h"
#include "engine/MaterialLibrary.h"
#include "engine/ParticleSystem.h"
#include "engine/PngImage.h"
#include "engine/Primitive.h"
#include "engine/RectTransform.h"
#include "engine/Renderer.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/WorldText.h"
#include "src/Font.h"
#include "src/MeshBuilder.h"
#include "src/RenderQueue.h"
#include "src/SpriteAtlas.h"
#include "src/TextLayout.h"
#include "src/UiBatch.h"
#include "src/WindowInput.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using Shape = Primitive::Shape;

// MeshShapes runs once for each entry, so a shape that is not listed here gets no unit mesh check.
constexpr Shape kShapes[] = {Shape::Box, Shape::Sphere, Shape::Cylinder, Shape::Capsule, Shape::Plane};

Primitive& AddPrimitive(const char* name, Shape shape, Vec3 position, Vec3 size = Vec3(1.f), Color color = Color(1.f)) {
    auto& object = GameObject::Create(name);
    object.transform().SetLocalPosition(position);
    return object.AddComponent<Primitive>(shape, size, color);
}

/// A camera object at `position` looking along +Z.
GameObject& AddCamera(Vec3 position) {
    auto& camera = GameObject::Create("Main Camera");
    // The tag on an active object is what makes RenderQueue take this transform as the view. Left
    // unrotated, it looks along +Z.
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition(position);
    return camera;
}

Canvas& AddCanvas() { return GameObject::Create("Canvas").AddComponent<Canvas>(); }

// The size is added to the area between the anchors: with equal anchors it is the whole size, and
// with anchors {0, 0} and {1, 1} a size of zero fills the canvas.
RectTransform& AddRect(Canvas& canvas, Vec2 anchorMin, Vec2 anchorMax, Vec2 size = Vec2(0.f)) {
    RectTransform& rt = RectTransform::Create("Rect", &canvas.transform());
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.sizeDelta = size;
    return rt;
}

std::unique_ptr<Font> DefaultFont() { return Font::Load(Font::DefaultFile()); }

// --- unit meshes ---

class MeshShapes : public ::testing::TestWithParam<Shape> {};

/// Where the vertex shader puts a mesh vertex of a primitive whose round ends take `k` of its height.
Vec3 Placed(const MeshData::Vertex& v, float k) {
    // Vertices with cap 0 stay put. With k = 0.5 and cap 1, a vertex at y = 0.5 stays at 0.25 +
    // 0.25 = 0.5, while one at y = 0 moves up to 0.25, which opens the tube between the two ends.
    const float scale = std::abs(v.cap) > 0.f ? k : 1.f;
    return {v.position.x, v.position.y * scale + v.cap * (0.5f - 0.5f * k), v.position.z};
}

TEST_P(MeshShapes, UnitMeshFitsTheUnitCubeAndItsTrianglesAreWhole) {
    const MeshData mesh = MeshBuilder::Build(GetParam());
    // A capsule's tube has no length in the unit mesh; the shader opens it to the capsule's height.
    const float k = GetParam() == Shape::Capsule ? 0.5f : 1.f;
    ASSERT_FALSE(mesh.vertices.empty());
    // These are assertions because the loops below read indices in threes and use them to look up
    // vertices; a bad index must end the test before that.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::uint16_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
    // The bounds start inside out, so the first vertex sets both of them.
    Vec3 low(1e9f), high(-1e9f);
    for (const auto& v : mesh.vertices) {
        low = glm::min(low, Placed(v, k));
        high = glm::max(high, Placed(v, k));
    }
    EXPECT_NEAR(low.x, -0.5f, 1e-4f);
    EXPECT_NEAR(high.x, 0.5f, 1e-4f);
    // The wider tolerance allows for round meshes whose outermost vertices fall slightly beside
    // the Z axis.
    EXPECT_NEAR(high.z, 0.5f, 0.02f);
    const float height = GetParam() == Shape::Plane ? 0.f : 1.f;
    EXPECT_NEAR(high.y - low.y, height, 1e-4f);
    // No degenerate triangles: flat shading takes each facet's normal from its corners.
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec3 a = Placed(mesh.vertices[mesh.indices[t]], k), b = Placed(mesh.vertices[mesh.indices[t + 1]], k),
                   c = Placed(mesh.vertices[mesh.indices[t + 2]], k);
        // The length of the cross product is twice the triangle's area. Near zero, the facet would
        // have no usable normal.
        EXPECT_GT(glm::length(glm::cross(b - a, c - a)), 1e-6f) << "triangle " << t / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Render, MeshShapes, ::testing::ValuesIn(kShapes));

TEST(Render, CapsuleEndsStayRoundForAnyHeight) {
    // The vertex shader's rule: y' = y * k + cap * (0.5 - 0.5 k), k = diameter / height.
    const MeshData mesh = MeshBuilder::Capsule();
    // With a diameter of 1 these are heights of 1, 2 and 5, from a plain ball to a long pill.
    for (float k : {1.f, 0.5f, 0.2f}) {
        float top = -1.f, bottom = 1.f;
        for (const auto& v : mesh.vertices) {
            const float y = Placed(v, k).y;
            top = std::max(top, y);
            bottom = std::min(bottom, y);
            EXPECT_NE(v.cap, 0.f) << "every capsule vertex belongs to an end";
            // On a capsule of diameter d and height h (scale (d, h, d)), an end is a half sphere of
            // radius d / 2: its vertices keep that distance from the end's centre.
            const float h = 1.f / k;
            // The diameter is 1, so x and z need no scaling. For k = 0.2 the height is 5 and the
            // end centres lie at y = 2 and y = -2, each half a unit short of its tip.
            const Vec3 world(v.position.x, y * h, v.position.z);
            const Vec3 centre(0.f, v.cap * (h * 0.5f - 0.5f), 0.f);
            EXPECT_NEAR(glm::length(world - centre), 0.5f, 1e-4f);
        }
        EXPECT_NEAR(top, 0.5f, 1e-5f);
        EXPECT_NEAR(bottom, -0.5f, 1e-5f);
    }
}

// --- what a frame gathers ---

using RenderScene = testsupport::EngineTest;

TEST_F(RenderScene, PrimitivesAreGatheredByShapeWithTheirSizeAndPlacement) {
    AddPrimitive("box", Shape::Box, {1, 2, 3}, {2, 1, 1}, Color(1, 0, 0, 1));
    AddPrimitive("ball", Shape::Sphere, {0, 0, 0}, {3, 9, 9});
    AddPrimitive("pill", Shape::Capsule, {0, 0, 0}, {1, 4, 1});
    RenderQueue queue;
    MaterialLibrary materials;
    queue.Collect(materials);
    ASSERT_EQ(queue.opaque(Shape::Box).size(), 1u);
    const RenderInstance& box = queue.opaque(Shape::Box)[0];
    // The corner of the unit cube lands at position plus half the size: 1 + 1, 2 + 0.5 and 3 +
    // 0.5.
    EXPECT_TRUE(Math::Approximately(Vec3(box.model * Vec4(0.5f, 0.5f, 0.5f, 1.f)), Vec3(2.f, 2.5f, 3.5f)));
    EXPECT_EQ(box.color, Color(1, 0, 0, 1));
    EXPECT_EQ(box.params.y, 1.f) << "boxes get the voxel outline";
    EXPECT_EQ(box.params.z, 0.f) << "plain unless tiled";
    ASSERT_EQ(queue.opaque(Shape::Sphere).size(), 1u);
    EXPECT_TRUE(
        Math::Approximately(Vec3(queue.opaque(Shape::Sphere)[0].model * Vec4(0.5f, 0.5f, 0.5f, 1.f)), Vec3(1.5f)))
        << "a sphere's diameter is size.x on every axis";
    ASSERT_EQ(queue.opaque(Shape::Capsule).size(), 1u);
    // The shader's k is diameter over height, here 1 / 4.
    EXPECT_FLOAT_EQ(queue.opaque(Shape::Capsule)[0].params.x, 0.25f);
    EXPECT_EQ(queue.instanceCount(), 3u);
    AddPrimitive("paving", Shape::Box, {0, 0, 0}).tileSize = 1.5f;
    // Collecting again rebuilds the lists rather than adding to them: two boxes are expected, not
    // three.
    queue.Collect(materials);
    ASSERT_EQ(queue.opaque(Shape::Box).size(), 2u);
    EXPECT_EQ(queue.opaque(Shape::Box)[1].params.z, 1.5f) << "the side of its tiles";
    EXPECT_FLOAT_EQ(queue.opaque(Shape::Box)[1].params.w, 0.1f) << "a shade darker unless told";
}

TEST_F(RenderScene, ChildrenAreDrawnWhereTheirParentsPutThem) {
    auto& parent = GameObject::Create("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalScale(Vec3(2.f));
    parent.transform().SetLocalRotation(Math::Euler(0, 90, 0));
    Primitive& child = AddPrimitive("child", Shape::Box, {0, 0, 1});
    child.transform().SetParent(&parent.transform(), false);
    RenderQueue queue;
    MaterialLibrary materials;
    queue.Collect(materials);
    ASSERT_EQ(queue.opaque(Shape::Box).size(), 1u);
    const Vec3 centre(queue.opaque(Shape::Box)[0].model * Vec4(0, 0, 0, 1));
    // The expected place is the transform's own world position, so queue and transform must
    // combine the parent's shift, turn and doubling in the same way.
    EXPECT_TRUE(Math::Approximately(centre, child.transform().position())) << centre.x << " " << centre.z;
}

TEST_F(RenderScene, HiddenInactiveClearAndDestroyedPrimitivesAreLeftOut) {
    AddPrimitive("hidden", Shape::Box, {}).visible = false;
    AddPrimitive("inactive", Shape::Box, {}).gameObject().SetActive(false);
    AddPrimitive("clear", Shape::Box, {}, Vec3(1.f), Color(1, 1, 1, 0));
    // No frame runs between this call and Collect, so the object must be left out at once and not
    // just after the engine has cleared it away.
    GameObject::Destroy(&AddPrimitive("destroyed", Shape::Box, {}).gameObject());
    AddPrimitive("kept", Shape::Box, {});
    RenderQueue queue;
    MaterialLibrary materials;
    queue.Collect(materials);
    EXPECT_EQ(queue.instanceCount(), 1u);
}

// Blending depends on order: a nearer surface has to be drawn over what lies behind it, so this
// list is sorted while solid boxes stay in their own.
TEST_F(RenderScene, SeeThroughPrimitivesAreDrawnApartFarthestFirst) {
    AddCamera({0, 0, -10});
    AddPrimitive("near", Shape::Box, {0, 0, 0}, Vec3(1.f), Color(1, 1, 1, 0.5f));
    AddPrimitive("far", Shape::Box, {0, 0, 20}, Vec3(1.f), Color(1, 1, 1, 0.5f));
    AddPrimitive("solid", Shape::Box, {0, 0, 5});
    RenderQueue queue;
    MaterialLibrary materials;
    queue.Collect(materials);
    ASSERT_EQ(queue.transparent(Shape::Box).size(), 2u);
    EXPECT_EQ(queue.opaque(Shape::Box).size(), 1u);
    // The fourth column of the model matrix is the position. Seen from z = -10 the boxes are 30
    // and 10 units away, so the one created second comes first.
    EXPECT_FLOAT_EQ(queue.transparent(Shape::Box)[0].model[3].z, 20.f);
    EXPECT_FLOAT_EQ(queue.transparent(Shape::Box)[1].model[3].z, 0.f);
}

TEST_F(RenderScene, TheViewIsTheFirstActiveMainCameraElseTheDefault) {
    RenderQueue queue;
    MaterialLibrary materials;
    queue.Collect(materials);
    EXPECT_FALSE(queue.hasCamera());
    EXPECT_TRUE(Math::Approximately(queue.camera().position(), CameraView::Default().position()));
    // The inactive camera was created first, so taking the first tagged object without checking
    // that it is active would give the wrong position.
    AddCamera({0, 5, 0}).SetActive(false);
    AddCamera({1, 2, 3});
    queue.Collect(materials);
    EXPECT_TRUE(queue.hasCamera());
    EXPECT_TRUE(Math::Approximately(queue.camera().position(), Vec3(1, 2, 3)));
}

TEST_F(RenderScene, MaterialsTintTheirPrimitivesAndAMissingOneIsWhiteWithOneWarning) {
    AddPrimitive("gray", Shape::Box, {}, Vec3(1.f), Color(1, 0.5f, 1, 1)).material = "Materials/Gray";
    AddPrimitive("missing1", Shape::Box, {}).material = "Materials/NoSuchThing";
    AddPrimitive("missing2", Shape::Box, {}).material = "Materials/NoSuchThing";
    RenderQueue queue;
    MaterialLibrary materials;
    // Two primitives over two frames ask for the missing material. The library has to remember the
    // failure for a single warning to come out.
    queue.Collect(materials);
    queue.Collect(materials);
    ASSERT_EQ(queue.opaque(Shape::Box).size(), 3u);
    const float gray = static_cast<float>(0x8c) / 255.f;
    // Material and primitive colour are multiplied channel by channel: red is 140 / 255 x 1 =
    // 0.549, green half of that, 0.275.
    EXPECT_NEAR(queue.opaque(Shape::Box)[0].color.r, gray, 1e-4f);
    EXPECT_NEAR(queue.opaque(Shape::Box)[0].color.g, gray * 0.5f, 1e-4f);
    EXPECT_EQ(queue.opaque(Shape::Box)[1].color, Color(1.f));
    EXPECT_EQ(log.Count("Materials/NoSuchThing"), 1) << "one line, the first time only";
}

TEST(Render, MaterialColoursAreReadInEveryWrittenForm) {
    struct Case {
        const char* json;
        Color color;
        bool ok;
    };
    const Case cases[] = {
        {R"({"color": "#ff8000"})", {1, 128 / 255.f, 0, 1}, true},
        {R"({"color": "#ff000080"})", {1, 0, 0, 128 / 255.f}, true},
        {R"({"color": [0.25, 0.5, 0.75]})", {0.25f, 0.5f, 0.75f, 1}, true},
        {R"({"color": {"r": 0.1, "g": 0.2, "b": 0.3, "a": 0.4}})", {0.1f, 0.2f, 0.3f, 0.4f}, true},
        {R"({"color": "#12"})", Color(1.f), false},
        {R"({"colour": "#ffffff"})", Color(1.f), false},
        {R"(not json)", Color(1.f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The flag starts as the opposite of the expected result, so a Parse that never sets it
        // fails the check.
        bool ok = !c.ok;
        const Color color = MaterialLibrary::Parse(c.json, &ok);
        // Input that cannot be used reports false and gives opaque white, the same colour a
        // primitive with a missing material is drawn with.
        EXPECT_EQ(ok, c.ok);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(color[i], c.color[i], 1e-4f);
    }
}

TEST_F(RenderScene, ParticlesOfAPlayingEffectAreDrawnAsSmallCubes) {
    auto& effect = GameObject::Create("Hit");
    auto& particles = effect.AddComponent<ParticleSystem>();
    particles.burstCount = 7;
    Step(2);
    ASSERT_EQ(particles.particles().size(), 7u);
    RenderQueue queue;
    MaterialLibrary materials;
    queue.Collect(materials);
    EXPECT_EQ(queue.instanceCount(), 7u);
    // A particle that has begun to fade sits in the see-through list, so the first one is taken
    // from whichever list has any.
    const RenderInstance& first =
        (queue.opaque(Shape::Box).empty() ? queue.transparent(Shape::Box) : queue.opaque(Shape::Box))[0];
    EXPECT_EQ(first.params.y, 0.f) << "no outline on particles";
}

TEST_F(RenderScene, WorldTextsAreGatheredWithTheirPlacement) {
    auto& label = GameObject::Create("Price");
    label.transform().SetLocalPosition({0, 2, 0});
    label.AddComponent<WorldText>().text = "25";
    // A world text without characters has nothing to draw and must not take a place in the list.
    GameObject::Create("Empty").AddComponent<WorldText>();
    RenderQueue queue;
    MaterialLibrary materials;
    queue.Collect(materials);
    ASSERT_EQ(queue.worldTexts().size(), 1u);
    EXPECT_EQ(queue.worldTexts()[0].text->text, "25");
    EXPECT_FLOAT_EQ(queue.worldTexts()[0].world[3].y, 2.f);
}

TEST_F(RenderScene, ASteadySceneIsGatheredWithoutAllocatingAfterTheFirstFrame) {
    // Primitives of every kind of list, a child, a text and a camera, in the active scene and in the scene
    // kept across loads. (No particles: fading from opaque to see-through, they move between lists.)
    AddCamera({0, 2, -10});
    Primitive& gray = AddPrimitive("gray", Shape::Box, {0, 0, 0});
    gray.material = "Materials/Gray";
    AddPrimitive("glass", Shape::Sphere, {1, 0, 0}, Vec3(1.f), Color(1, 1, 1, 0.5f));
    AddPrimitive("child", Shape::Capsule, {0, 1, 0}).transform().SetParent(&gray.transform());
    GameObject::Create("Price").AddComponent<WorldText>().text = "25";
    SceneLoader::DontDestroyOnLoad(AddPrimitive("kept", Shape::Plane, {0, -1, 0}).gameObject());
    Step();
    RenderQueue queue;
    MaterialLibrary materials;
    // The first gathering may allocate while the lists grow and the material is loaded. Later
    // frames must reuse that room.
    queue.Collect(materials);
    ASSERT_EQ(queue.instanceCount(), 4u);
    ASSERT_EQ(queue.worldTexts().size(), 1u);
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        // The counter is created after the step, so what the engine's own frame allocates is not
        // charged to Collect.
        testsupport::AllocationCounter allocations;
        queue.Collect(materials);
        EXPECT_EQ(allocations.count(), 0u) << "frame " << frame;
    }
}

// --- camera ---

TEST(Render, CameraProjectsAheadToTheMiddleRightToTheRightAndUpwardsUp) {
    // WorldToScreen gives pixels in x and y and the distance ahead in z. From z = -10 the origin
    // is 10 units ahead at half of 1280 and half of 720.
    const CameraView camera({0, 0, -10}, Math::Identity());
    const Vec2 screen(1280, 720);
    const Vec3 ahead = camera.WorldToScreen({0, 0, 0}, screen);
    EXPECT_NEAR(ahead.x, 640.f, 1e-2f);
    EXPECT_NEAR(ahead.y, 360.f, 1e-2f);
    EXPECT_NEAR(ahead.z, 10.f, 1e-4f);
    EXPECT_GT(camera.WorldToScreen({2, 0, 0}, screen).x, 700.f);
    // Screen y grows upwards, so a point above the axis gets a larger y than the middle at 360.
    EXPECT_GT(camera.WorldToScreen({0, 2, 0}, screen).y, 400.f);
    EXPECT_LT(camera.WorldToScreen({0, 0, -20}, screen).z, 0.f) << "behind the camera";
    // The default view looks down at the origin from behind and above.
    const Vec3 origin = CameraView::Default().WorldToScreen({0, 0, 0}, screen);
    EXPECT_NEAR(origin.x, 640.f, 1e-2f);
    EXPECT_NEAR(origin.y, 360.f, 1e-2f);
}

// --- text ---

TEST(Render, DefaultFontMeasuresAndKernsLatinText) {
    auto font = DefaultFont();
    ASSERT_TRUE(font) << Font::DefaultFile();
    EXPECT_GT(font->ascent(), 0.5f);
    EXPECT_LT(font->descent(), 0.f);
    // The descent is negative, so subtracting it adds the part below the baseline. A line must be
    // at least as high as both parts together, or lines of text would overlap.
    EXPECT_GT(font->lineHeight(), font->ascent() - font->descent() - 1e-4f);
    const float level = TextLayout::Measure(*font, "Level", 20.f);
    EXPECT_GT(level, 20.f);
    EXPECT_GT(TextLayout::Measure(*font, "Level 1", 20.f), level);
    EXPECT_NEAR(TextLayout::Measure(*font, "Level", 40.f), 2.f * level, 1e-3f) << "widths scale with the size";
    EXPECT_GT(font->Find(U'\u00e9').size.x, 0.f) << "Latin-1 letters are in the atlas";
    // The addresses are compared, so an unknown letter must share the question mark's glyph and
    // not own a copy.
    EXPECT_EQ(&font->Find(U'\u4e2d'), &font->Find(U'?')) << "anything else draws as a question mark";
}

TEST(Render, AMissingFontGivesNoneAndOneWarning) {
    LogCapture log;
    Log::SetPrinting(false);
    EXPECT_FALSE(Font::Load("/nonexistent/font.ttf"));
    EXPECT_EQ(log.Count("font"), 1);
}

TEST(Render, TextSitsInItsBoxByItsAnchor) {
    auto font = DefaultFont();
    ASSERT_TRUE(font);
    // Position and size, with y upwards: the box runs from 100 to 500 across and from 100 to 300
    // up. Its middle is (300, 200) and its upper left corner (100, 300).
    const Rect box{100, 100, 400, 200};
    TextLayout layout;
    const auto bounds = [&](TextAnchor anchor) {
        Vec2 low(1e9f), high(-1e9f);
        // Layout hands each glyph's quad to the callback, so the bounds come from what would be
        // drawn and not from measured widths.
        layout.Layout(*font, "Level 1", 30.f, box, anchor, 1.f, true, [&](const TextLayout::Quad& q) {
            low = glm::min(low, q.min);
            high = glm::max(high, q.max);
        });
        return std::pair{low, high};
    };
    auto [leftLow, leftHigh] = bounds(TextAnchor::UpperLeft);
    EXPECT_NEAR(leftLow.x, 100.f, 8.f);
    EXPECT_NEAR(leftHigh.y, 300.f, 10.f);
    auto [midLow, midHigh] = bounds(TextAnchor::MiddleCenter);
    EXPECT_NEAR((midLow.x + midHigh.x) * 0.5f, 300.f, 4.f);
    EXPECT_NEAR((midLow.y + midHigh.y) * 0.5f, 200.f, 8.f);
    auto [rightLow, rightHigh] = bounds(TextAnchor::LowerRight);
    EXPECT_NEAR(rightHigh.x, 500.f, 6.f);
    EXPECT_GT(rightLow.y, 100.f - 10.f);
    EXPECT_LT(rightLow.y, 120.f);
}

TEST(Render, TextBreaksAtNewlinesAndWrapsBetweenWords) {
    auto font = DefaultFont();
    ASSERT_TRUE(font);
    TextLayout layout;
    // Later layouts keep adding to this count, so it is right to check it after the first one
    // alone, where 3 + 3 + 5 letters make 11.
    int glyphs = 0;
    const auto count = [&](const TextLayout::Quad&) { ++glyphs; };
    layout.Layout(*font, "one two three", 20.f, Rect{0, 0, 1000, 100}, TextAnchor::UpperLeft, 1.f, true, count);
    EXPECT_EQ(layout.lineCount(), 1u);
    EXPECT_EQ(glyphs, 11) << "spaces draw nothing";
    // Room for the longest word and one unit more, so that rounding cannot break it. No two of the
    // words fit side by side.
    const float oneWord = TextLayout::Measure(*font, "three", 20.f) + 1.f;
    layout.Layout(*font, "one two three", 20.f, Rect{0, 0, oneWord, 100}, TextAnchor::UpperLeft, 1.f, true, count);
    EXPECT_EQ(layout.lineCount(), 3u);
    layout.Layout(*font, "one two three", 20.f, Rect{0, 0, oneWord, 100}, TextAnchor::UpperLeft, 1.f, false, count);
    EXPECT_EQ(layout.lineCount(), 1u) << "no wrapping when not asked";
    // The empty line between two newlines counts as well: a, b, nothing, c.
    layout.Layout(*font, "a\nb\n\nc", 20.f, Rect{0, 0, 100, 100}, TextAnchor::UpperLeft, 1.f, true, count);
    EXPECT_EQ(layout.lineCount(), 4u);
}

TEST(Render, Utf8IsDecodedAndBrokenBytesReadAsQuestionMarks) {
    struct Case {
        std::string text;
        std::vector<char32_t> codepoints;
    };
    // A cut-off sequence becomes a single question mark and the letter after it is kept. Some
    // literals are split in two because the letter a is also a hex digit and would join the escape
    // before it.
    const Case cases[] = {
        {"Az", {U'A', U'z'}},
        {"\xc3\xa9\xe2\x82\xac", {U'\u00e9', U'\u20ac'}},
        {"\xff"
         "a",
         {U'?', U'a'}},
        {"\xc3", {U'?'}},
        {"\xe2\x82"
         "a",
         {U'?', U'a'}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> decoded;
        // The loop has no step of its own: Decode moves the index forward. It must consume at
        // least one byte even of broken input, or this would never end.
        for (std::size_t i = 0; i < c.text.size();) decoded.push_back(TextLayout::Decode(c.text, i));
        EXPECT_EQ(decoded, c.codepoints) << testing::PrintToString(c.text);
    }
}

// --- sprites and UI triangles ---

TEST_F(RenderScene, BuiltInSpritesAreDrawnOnceAndUnknownNamesWarnOnce) {
    SpriteAtlas atlas;
    for (const std::string& name : SpriteAtlas::BuiltInNames()) {
        const SpriteAtlas::Sprite* sprite = atlas.Find(name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_GT(sprite->size.x, 0.f);
        // Comparing the pointers shows that the second lookup returns the stored sprite. It also
        // means that the lookups in between must not move earlier sprites.
        EXPECT_EQ(atlas.Find(name), sprite) << "kept, not drawn again";
    }
    EXPECT_FALSE(atlas.Find("NoSuchSprite"));
    EXPECT_FALSE(atlas.Find("NoSuchSprite"));
    // The failed name is looked up twice but warned about once, so failures are remembered like
    // successes.
    EXPECT_EQ(log.Count("NoSuchSprite"), 1);
    EXPECT_FALSE(atlas.Find("../escape")) << "names never leave the resource folder";
}

TEST_F(RenderScene, SpritesComeFromPngFilesInTheResourceFolderFirst) {
    const std::filesystem::path resources = dataFolder / "resources";
    PngImage picture;
    picture.width = 3;
    picture.height = 2;
    picture.pixels.assign(3 * 2 * 4, 0);
    // Pixels are four bytes in the order red, green, blue, alpha, so this paints opaque red.
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) picture.pixels[i] = picture.pixels[i + 3] = 255;
    ASSERT_TRUE(picture.Save(resources / "Sprites" / "Ring.png"));
    // The resource folder is an engine option, so a new engine is needed. Resetting first ends the
    // old one before the new one is built; plain assignment would have both alive for a moment.
    engine.reset();
    EngineOptions options;
    options.dataFolder = dataFolder / "data";
    options.resourceFolder = resources;
    engine = std::make_unique<Engine>(options);
    SpriteAtlas atlas;
    const SpriteAtlas::Sprite* ring = atlas.Find("Ring");
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->size, Vec2(3, 2)) << "the file wins over the built-in picture";
}

TEST(Render, PngFilesRoundTrip) {
    PngImage image;
    image.width = 4;
    image.height = 3;
    for (int i = 0; i < 12; ++i)
        image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(i * 20), 7, 200, 255});
    // The process id keeps test runs at the same time from writing each other's file.
    const auto file = std::filesystem::temp_directory_path() / ("pixelhaul-png-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(image.Save(file));
    auto back = PngImage::Load(file);
    // Removed before the assertion that could end the test, so no file stays behind. The missing
    // file serves the check further down.
    std::filesystem::remove(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 4);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->pixels, image.pixels);
    // The second pixel is 20, 7, 200, 255, which packs to 14 07 c8 ff with red in the highest
    // byte.
    EXPECT_EQ(back->At(1, 0), 0x1407c8ffu);
    // Red rises by 20 from pixel to pixel, from 0 to 220, so the 12 pixels have 12 different
    // colours.
    EXPECT_EQ(back->CountColors(100), 12);
    EXPECT_FALSE(PngImage::Load(file)) << "gone";
    EXPECT_TRUE(PngImage().Encode().empty());
}

// UiBatch makes its vertices without a window or GL context, so they can be checked as plain
// numbers on an 800 x 600 screen. The batch is kept across builds, and each Build must replace
// what the last one made.
class RenderUi : public testsupport::EngineTest {
protected:
    RenderUi() { Screen::SetSize(800, 600); }
    /// The screen bounds of the batch's vertices.
    std::pair<Vec2, Vec2> Bounds() const {
        Vec2 low(1e9f), high(-1e9f);
        for (const UiVertex& v : batch.vertices()) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        return {low, high};
    }
    SpriteAtlas sprites;
    UiBatch batch;
};

TEST_F(RenderUi, AnImageIsAQuadOverItsRectangleInItsEffectiveColour) {
    Canvas& canvas = AddCanvas();
    RectTransform& rt = AddRect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
    Image& image = rt.gameObject().AddComponent<Image>();
    image.color = Color(0, 1, 0, 1);
    canvas.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    batch.Build(sprites, nullptr);
    // A quad is two triangles of three vertices each; no corners are shared.
    ASSERT_EQ(batch.vertices().size(), 6u);
    auto [low, high] = Bounds();
    // Centred on (400, 300), a 200 x 100 rectangle reaches 100 to each side and 50 up and down.
    EXPECT_EQ(low, Vec2(300, 250));
    EXPECT_EQ(high, Vec2(500, 350));
    // The group's alpha on the canvas multiplies the image's own, 1 x 0.5, and leaves the colour
    // channels alone.
    EXPECT_EQ(batch.vertices()[0].color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(batch.vertices()[0].mode, UiVertex::kSprite);
    image.gameObject().SetActive(false);
    batch.Build(sprites, nullptr);
    EXPECT_TRUE(batch.vertices().empty());
}

TEST_F(RenderUi, FilledImagesDrawOnlyTheirPart) {
    Canvas& canvas = AddCanvas();
    Image& image = AddRect(canvas, {0, 0}, {0, 0}, {100, 100}).gameObject().AddComponent<Image>();
    // With anchor and pivot at the lower left, the rectangle starts at (0, 0), so the upper bound
    // is directly the filled width and height: a quarter of 100 is 25.
    image.rectTransform()->pivot = {0, 0};
    image.type = Image::Type::Filled;
    image.fillAmount = 0.25f;
    batch.Build(sprites, nullptr);
    EXPECT_EQ(Bounds().second, Vec2(25, 100)) << "horizontal";
    image.fillMethod = Image::FillMethod::Vertical;
    batch.Build(sprites, nullptr);
    EXPECT_EQ(Bounds().second, Vec2(100, 25)) << "vertical";
    image.fillMethod = Image::FillMethod::Radial360;
    batch.Build(sprites, nullptr);
    auto [low, high] = Bounds();
    EXPECT_NEAR(low.x, 50.f, 1e-3f) << "a quarter turn clockwise from the top: the upper right quarter";
    EXPECT_NEAR(low.y, 50.f, 1e-3f);
    EXPECT_NEAR(high.x, 100.f, 1e-3f);
    EXPECT_NEAR(high.y, 100.f, 1e-3f);
    // An empty fill has to give no triangles at all, not a quad without area.
    image.fillAmount = 0.f;
    batch.Build(sprites, nullptr);
    EXPECT_TRUE(batch.vertices().empty());
}

TEST_F(RenderUi, SlicedImagesKeepTheirBordersAndCanvasesDrawInOrder) {
    Canvas& below = AddCanvas();
    Image& panel = AddRect(below, {0, 0}, {1, 1}).gameObject().AddComponent<Image>();
    panel.sprite = "RoundedRect";
    panel.type = Image::Type::Sliced;
    Canvas& above = AddCanvas();
    above.sortingOrder = 5;
    AddRect(above, {0, 0}, {1, 1}).gameObject().AddComponent<Image>().color = Color(1, 0, 0, 1);
    batch.Build(sprites, nullptr);
    // A sliced image is cut in three each way, so that its corners need not stretch with it: 9
    // quads of 6 vertices make 54, and the plain image on the other canvas adds 6.
    ASSERT_EQ(batch.vertices().size(), 9u * 6u + 6u) << "nine parts, then the top canvas's quad";
    // Later vertices cover earlier ones, so the canvas with the higher sorting order must come
    // last.
    EXPECT_EQ(batch.vertices().back().color, Color(1, 0, 0, 1));
    EXPECT_EQ(batch.graphicCount(), 2u);
}

TEST_F(RenderUi, TextBecomesGlyphQuadsInsideItsRectangle) {
    auto font = DefaultFont();
    ASSERT_TRUE(font);
    Canvas& canvas = AddCanvas();
    Text& text = AddRect(canvas, {0.5f, 1}, {0.5f, 1}, {400, 100}).gameObject().AddComponent<Text>();
    // Anchor and pivot are both at the middle of the top edge, so the box hangs down from the top
    // of the screen: x from 200 to 600, y from 500 to 600.
    text.rectTransform()->pivot = {0.5f, 1};
    text.text = "Level 1";
    text.fontSize = 60;
    text.alignment = TextAnchor::MiddleCenter;
    batch.Build(sprites, font.get());
    EXPECT_EQ(batch.vertices().size(), 6u * 6u) << "six glyphs, the space draws nothing";
    EXPECT_EQ(batch.vertices()[0].mode, UiVertex::kOutlinedText);
    auto [low, high] = Bounds();
    EXPECT_NEAR((low.x + high.x) * 0.5f, 400.f, 4.f);
    EXPECT_GT(low.y, 500.f - 5.f);
    EXPECT_LT(high.y, 600.f + 5.f);
    batch.Build(sprites, nullptr);
    EXPECT_TRUE(batch.vertices().empty()) << "without a font text is left out";
}

// --- window input ---

class RenderInput : public testsupport::EngineTest {
protected:
    // Mouse events come in window units and the game works in drawable pixels. These sizes give a
    // factor of 2, as on a high-density display.
    RenderInput() { window.SetSizes({640, 360}, {1280, 720}); }
    WindowInput window;
};

TEST_F(RenderInput, MouseButtonZeroIsThePrimaryPointerInDrawablePixelsFromTheBottom) {
    window.MouseButton(true, {100, 60});
    Step();
    EXPECT_TRUE(Input::GetPointerDown());
    // Doubled, (100, 60) becomes (200, 120). The window counts y from the top and the engine from
    // the bottom, so y is 720 - 120 = 600.
    EXPECT_EQ(Input::pointerPosition(), Vec2(200, 600));
    window.MouseMove({320, 180});
    Step();
    EXPECT_EQ(Input::pointerPosition(), Vec2(640, 360));
    window.MouseButton(false, {320, 180});
    Step();
    EXPECT_TRUE(Input::GetPointerUp());
}

TEST_F(RenderInput, TheFirstFingerIsThePrimaryPointerUntilItLifts) {
    // Finger positions are fractions of the window with y downwards, so (0.5, 0.5) is the middle
    // of the 1280 x 720 drawable.
    window.FingerDown(7, {0.5f, 0.5f});
    window.FingerDown(8, {0.9f, 0.9f});
    Step();
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition(), Vec2(640, 360));
    window.FingerMove(8, {0.1f, 0.1f});
    // Lifting a finger that does not hold the pointer must not release it for the one that does.
    window.FingerUp(8, {0.1f, 0.1f});
    Step();
    EXPECT_TRUE(Input::GetPointer()) << "the second finger is ignored";
    EXPECT_EQ(Input::pointerPosition(), Vec2(640, 360));
    window.FingerMove(7, {0.25f, 0.f});
    window.FingerUp(7, {0.25f, 0.f});
    Step();
    EXPECT_TRUE(Input::GetPointerUp());
    // The move made in the same frame as the lift still counts: a quarter of 1280 is 320, and the
    // top edge is y = 720.
    EXPECT_EQ(Input::pointerPosition(), Vec2(320, 720));
    window.FingerDown(9, {0.f, 1.f});
    Step();
    EXPECT_TRUE(Input::GetPointerDown()) << "a new first finger after the lift";
}

TEST_F(RenderInput, KeysPassOnAndTheGamepadStickHasADeadZone) {
    window.KeyChange(Key::Escape, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    struct Case {
        float x, y;
        Vec2 stick;
    };
    // Axis y points down and the stick's y up, so the sign flips. A reading of 0.1 gives nothing,
    // 1 gives 1 and 0.6 gives 0.5, which fits a dead zone of 0.2 with the rest stretched over the
    // full range: 0.4 / 0.8.
    const Case cases[] = {{0.1f, -0.1f, {0, 0}}, {1.f, 0.f, {1, 0}}, {0.f, -1.f, {0, 1}}, {0.f, 0.6f, {0, -0.5f}}};
    for (const Case& c : cases) {
        window.StickAxis(0, c.x);
        window.StickAxis(1, c.y);
        Step();
        EXPECT_NEAR(Input::stick().x, c.stick.x, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(Input::stick().y, c.stick.y, 1e-4f) << c.x << "," << c.y;
    }
    // The arrow keys steer while the stick is at rest, so both axes are centred before they are
    // pressed.
    window.StickAxis(0, 0.f);
    window.StickAxis(1, 0.f);
    window.KeyChange(Key::Up, true);
    window.KeyChange(Key::Right, true);
    Step();
    // Two arrows together give a direction of length 1, about 0.707 on each axis, so going
    // diagonally is no faster.
    EXPECT_NEAR(Input::stick().x, std::sqrt(0.5f), 1e-4f) << "the arrows steer while the stick rests";
    EXPECT_NEAR(Input::stick().y, std::sqrt(0.5f), 1e-4f);
    window.KeyChange(Key::Up, false);
    window.KeyChange(Key::Right, false);
    Step();
    EXPECT_EQ(Input::stick(), Vec2(0.f));
}

TEST_F(RenderInput, APushedStickDragsThePrimaryPointerWhileNothingElseHoldsIt) {
    const Vec2 anchor = window.StickAnchor();
    // The anchor sits at half the width and a quarter of the height: 1280 / 2 and 720 / 4.
    EXPECT_EQ(anchor, Vec2(640, 180));
    window.StickAxis(0, 1.f);
    Step();
    EXPECT_TRUE(Input::GetPointerDown());
    // The reach is a share of the screen's height, not its width. Press and drag happen within one
    // frame, so the pointer is already at its full offset.
    EXPECT_EQ(Input::pointerPosition(), anchor + Vec2(720 * WindowInput::kStickReach, 0)) << "pressed, then dragged";
    window.StickAxis(0, 0.f);
    Step();
    EXPECT_TRUE(Input::GetPointerUp()) << "a centred stick lifts the pointer";
    window.MouseButton(true, {10, 10});
    window.StickAxis(1, -1.f);
    Step();
    // The button went down before the stick moved, so the pointer stays with the mouse at 2 x 10
    // across and 720 - 20 up.
    EXPECT_EQ(Input::pointerPosition(), Vec2(20, 700)) << "the mouse keeps the pointer";
    window.MouseButton(false, {10, 10});
    window.StickAxis(1, 0.f);
    Step();
    // With both the button and the stick released, neither may keep the pointer pressed.
    EXPECT_FALSE(Input::GetPointer());
}

// --- frame pacing and developer tools ---

TEST(Render, FramesFollowOneAnotherAtTheTargetRateAndALateOneRestartsTheSchedule) {
    using Clock = FramePacer::Clock;
    // NextDeadline takes the previous deadline and the current time as arguments, so the schedule
    // can be checked with made-up times and no waiting.
    const Clock::time_point t0{};
    // The checks below compare exactly, so this must be cut to the clock's ticks in the same way
    // as the pacer does it.
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    EXPECT_EQ(FramePacer::NextDeadline(t0, t0, 60), t0 + frame);
    // Half a frame late, the deadline returned has already passed. The next frame starts at once
    // and the rhythm is caught up.
    EXPECT_EQ(FramePacer::NextDeadline(t0, t0 + frame + frame / 2, 60), t0 + frame) << "slightly late: keep pace";
    const Clock::time_point late = t0 + frame * 5;
    // Five frames late, the schedule starts again from now. Keeping the old one would make several
    // frames rush by without a wait.
    EXPECT_EQ(FramePacer::NextDeadline(t0, late, 60), late);
    EXPECT_EQ(FramePacer::NextDeadline(t0, late, -1), late) << "no target: no wait";
}

TEST(Render, ScreenshotNamesNeverOverwriteAnEarlierOne) {
    const auto folder = std::filesystem::temp_directory_path() / ("pixelhaul-shots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // A fixed time gives both names the same time stamp, so the suffix alone can tell them apart.
    const std::time_t when = 1700000000;
    const auto first = DeveloperTools::ScreenshotPath(folder, when);
    EXPECT_EQ(first.extension(), ".png");
    EXPECT_EQ(first.filename().string().rfind("Screenshot-", 0), 0u);
    // The second name differs because the first file exists by then. Asking twice without writing
    // it would not test this.
    ASSERT_TRUE(AtomicFile::Write(first, "x"));
    const auto second = DeveloperTools::ScreenshotPath(folder, when);
    EXPECT_NE(second, first);
    EXPECT_NE(second.filename().string().find("-2.png"), std::string::npos);
    std::filesystem::remove_all(folder);
    // One sixtieth of a second is 16.67 ms, shown with one decimal as 16.7.
    EXPECT_EQ(DeveloperTools::FrameRateText(1.f / 60.f), "60 fps  16.7 ms");
}

// --- whole frames on the GPU ---

/// A fresh engine with a 320 x 180 off-screen GL context and a renderer drawing into it.
class RenderFrame : public testsupport::EngineTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    RenderFrame() {
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.visible = false;
        options.offscreen = true;
        std::string error;
        window = GameWindow::Open(options, error);
        EXPECT_TRUE(window) << error;
        // Fatal assertions cannot be used in a constructor. It returns with no renderer instead,
        // which is why the tests first assert that there is one. The renderer also needs the GL
        // context that the window brings.
        if (!window) return;
        renderer = Renderer::Create({}, error);
        EXPECT_TRUE(renderer) << error;
        Screen::SetSize(kWidth, kHeight);
    }
    // A destructor's body runs before the members and the base class go, so the fixture drops its
    // renderer while the window with the GL context still exists.
    ~RenderFrame() override { renderer.reset(); }

    PngImage Frame() {
        renderer->Render(kWidth, kHeight);
        return renderer->ReadFrame();
    }
    static Color Pixel(const PngImage& image, int x, int y) {
        const std::uint32_t p = image.At(x, y);
        // Red is the highest byte, then green and blue. Alpha is set to 1, so comparisons depend
        // on the visible colour alone.
        return Color(static_cast<float>(p >> 24) / 255.f, static_cast<float>((p >> 16) & 0xff) / 255.f,
                     static_cast<float>((p >> 8) & 0xff) / 255.f, 1.f);
    }
    static int Differences(const PngImage& a, const PngImage& b) {
        // A pixel counts once however many of its channels differ, and a difference in alpha alone
        // is not counted.
        int count = 0;
        for (std::size_t i = 0; i < a.pixels.size(); i += 4)
            if (a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] || a.pixels[i + 2] != b.pixels[i + 2])
                ++count;
        return count;
    }

    // Declared before the renderer and therefore destroyed after it, because the renderer's GL
    // objects belong to this window's context.
    std::unique_ptr<GameWindow> window;
    std::shared_ptr<Renderer> renderer;
};

TEST_F(RenderFrame, ACubeAheadOfTheCameraIsDrawnLitInItsColourOverTheSky) {
    ASSERT_TRUE(renderer);
    AddCamera({0, 0, -5});
    AddPrimitive("cube", Shape::Box, {0, 0, 0}, Vec3(1.f), Color(0.9f, 0.1f, 0.1f, 1));
    const PngImage image = Frame();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    const Color centre = Pixel(image, kWidth / 2, kHeight / 2);
    // Lighting darkens the face below its own 0.9, so the check asks for clearly red instead of an
    // exact value.
    EXPECT_GT(centre.r, 0.4f);
    EXPECT_LT(centre.g, 0.2f);
    EXPECT_LT(centre.b, 0.2f);
    const Color corner = Pixel(image, 2, 2);
    // A cube one unit wide and five units away covers only the middle of the picture, so this
    // pixel shows the background.
    EXPECT_GT(corner.b, corner.r) << "sky";
    EXPECT_GT(image.CountColors(64), 8);
}

TEST_F(RenderFrame, HundredsOfCubesCostNoMoreDrawCallsThanOne) {
    ASSERT_TRUE(renderer);
    AddCamera({0, 5, -20});
    AddPrimitive("one", Shape::Box, {0, 0, 0});
    Frame();
    // The count for one cube is the yardstick, and it includes the calls a frame needs for other
    // things such as the sky.
    const int oneCube = renderer->stats().drawCalls;
    // Twenty in a row, fifteen rows. Their size and colour differ from the first cube's, so both
    // must travel with the instance and not need a draw call of their own.
    for (int i = 0; i < 300; ++i)
        AddPrimitive("cube", Shape::Box, {static_cast<float>(i % 20) - 10.f, 0.f, static_cast<float>(i / 20)},
                     Vec3(0.5f), Color(1, 0.8f, 0.2f, 1));
    Frame();
    EXPECT_EQ(renderer->stats().instances, 301u);
    EXPECT_EQ(renderer->stats().drawCalls, oneCube);
    EXPECT_LT(renderer->stats().drawCalls, 10);
}

// Seen from straight above, a slab of ground one unit thick: plain, it is one shade; tiled, neighbouring
// squares differ in brightness while the squares one period apart match, and its sides stay plain.
TEST_F(RenderFrame, ATiledTopFaceAlternatesBetweenTwoShadesSquareBySquare) {
    ASSERT_TRUE(renderer);
    // A quarter turn about X points the view from +Z straight down.
    AddCamera({0, 10, 0}).transform().SetLocalRotation(Math::Euler(90, 0, 0));
    // Centred half a unit below zero and one unit thick, the slab has its top face at y = 0,
    // exactly ten units under the camera.
    Primitive& slab = AddPrimitive("ground", Shape::Box, {0, -0.5f, 0}, {40, 1, 40}, Color(0.5f, 0.7f, 0.4f, 1));
    const PngImage plain = Frame();
    slab.tileSize = 2.f;
    const PngImage tiled = Frame();
    // Ten units below the camera the screen's height spans 2 x 10 x tan 25 = 9.3 units: one square is
    // about 38 pixels across. The centre of the screen sits on a corner of four squares.
    const int square = static_cast<int>(2.f / (2.f * 10.f * std::tan(25.f * Math::Deg2Rad)) * kHeight);
    // Half a square from the centre in both directions lands in the middle of a tile, so that
    // rounding the square to whole pixels does not push the samples across an edge.
    const int x = kWidth / 2 + square / 2, y = kHeight / 2 + square / 2;
    auto brightness = [](Color c) { return c.r + c.g + c.b; };
    EXPECT_NEAR(brightness(Pixel(plain, x, y)), brightness(Pixel(plain, x + square, y)), 0.02f);
    const float here = brightness(Pixel(tiled, x, y));
    EXPECT_GT(std::abs(here - brightness(Pixel(tiled, x + square, y))), 0.05f) << "the neighbour to the right";
    EXPECT_GT(std::abs(here - brightness(Pixel(tiled, x, y + square))), 0.05f) << "the neighbour below";
    // One square across and one down changes the shade twice, which leads back to the first.
    EXPECT_NEAR(here, brightness(Pixel(tiled, x + square, y + square)), 0.02f) << "the square diagonally on";
    EXPECT_NEAR(here, brightness(Pixel(tiled, x + 2 * square, y)), 0.02f) << "two squares on";
    slab.tileContrast = 1.f;
    const PngImage flag = Frame();
    // Which of two neighbours is the darker one is not fixed here, so the brighter and the darker
    // are picked by value.
    const float light = std::max(brightness(Pixel(flag, x, y)), brightness(Pixel(flag, x + square, y)));
    const float dark = std::min(brightness(Pixel(flag, x, y)), brightness(Pixel(flag, x + square, y)));
    EXPECT_LT(dark, 0.05f) << "full contrast: black squares";
    EXPECT_GT(light, 0.5f);
}

TEST_F(RenderFrame, TheUserInterfaceIsDrawnOnTopAndFadesWithItsCanvasGroup) {
    ASSERT_TRUE(renderer);
    AddPrimitive("cube", Shape::Box, {0, 0, 0});
    Canvas& canvas = AddCanvas();
    AddRect(canvas, {0, 0}, {1, 1}).gameObject().AddComponent<Image>().color = Color(0, 1, 0, 1);
    const Color covered = Pixel(Frame(), kWidth / 2, kHeight / 2);
    EXPECT_GT(covered.g, 0.95f);
    EXPECT_LT(covered.r, 0.05f);
    canvas.gameObject().AddComponent<CanvasGroup>().alpha = 0.f;
    const Color clear = Pixel(Frame(), kWidth / 2, kHeight / 2);
    EXPECT_LT(clear.g, 0.95f);
}

TEST_F(RenderFrame, TextsOnTheCanvasAndInTheWorldChangeThePicture) {
    ASSERT_TRUE(renderer);
    AddCamera({0, 0, -5});
    // This frame has the camera but no text and serves as the reference for the comparisons below.
    const PngImage empty = Frame();
    Canvas& canvas = AddCanvas();
    Text& label = AddRect(canvas, {0, 0}, {1, 1}).gameObject().AddComponent<Text>();
    label.text = "Level 1";
    label.fontSize = 40;
    label.alignment = TextAnchor::MiddleCenter;
    EXPECT_GT(Differences(empty, Frame()), 200);
    label.gameObject().SetActive(false);
    // With the label off, the picture must match the first one exactly. That also shows that
    // drawing is repeatable, so the differences counted here come from the texts.
    EXPECT_EQ(Differences(empty, Frame()), 0);
    GameObject::Create("Price").AddComponent<WorldText>().text = "25";
    EXPECT_GT(Differences(empty, Frame()), 40) << "two glyphs a quarter of a unit high, five units away";
    // Two glyphs of two triangles each: 2 x 6 vertices.
    EXPECT_EQ(renderer->stats().worldTextVertices, 12u);
}

TEST_F(RenderFrame, AttachedItDrawsEveryFrameAndSpaceSavesAScreenshot) {
    ASSERT_TRUE(renderer);
    // From here on the engine's own frames draw, so Step is enough and Frame is not called.
    Renderer::Attach(renderer);
    AddPrimitive("cube", Shape::Box, {0, 0, 0});
    Step();
    EXPECT_EQ(renderer->stats().instances, 1u);
    DeveloperTools tools(*renderer, nullptr);
    PressKey(Key::Space);
    Step();
    // Called by hand after the step, as a main loop would: the key press belongs to that frame,
    // and the picture to save is the one just drawn.
    tools.AfterFrame();
    const auto folder = dataFolder / DeveloperTools::kScreenshotFolder;
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) shots.push_back(entry.path());
    // One key press must give one picture, so the folder is listed instead of looking for a file
    // by name.
    ASSERT_EQ(shots.size(), 1u);
    auto shot = PngImage::Load(shots[0]);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, kWidth);
    EXPECT_EQ(shot->height, kHeight);
    PressKey(Key::F3);
    Step();
    tools.AfterFrame();
    EXPECT_TRUE(tools.frameRateShown());
    // The label was switched on after the last frame had been drawn, so another frame is needed
    // before its vertices show up in the figures.
    Step();
    EXPECT_GT(renderer->stats().uiVertices, 0u) << "the frame-rate label";
    renderer.reset();
    Step();  // the hook outlives the renderer harmlessly
}

}  // namespace
