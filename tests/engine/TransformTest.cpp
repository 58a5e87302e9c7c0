/*
 * Checks how transforms in a parent chain turn local placement into world placement and back, and
 * the rotation and vector helpers this rests on. The hierarchy tests build small trees of game
 * objects in the fixture's engine, change them through one call and read the result through
 * another, so setters and getters check each other. The math tests need no engine and are plain
 * TESTs. Both compare through Near and SameRotation, which allow for float rounding and treat a
 * quaternion and its negative as the same turn. Expected values assume a left-handed space with +X
 * right, +Y up and +Z forward.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Math.h"
#include "engine/SceneLoader.h"
#include "engine/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

std::string Str(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
std::string Str(Quat q) {
    return "quat(w " + std::to_string(q.w) + ", " + std::to_string(q.x) + ", " + std::to_string(q.y) + ", " +
           std::to_string(q.z) + ")";
}

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    // The tolerance is a straight-line distance, not a limit per component. A NaN makes the
    // comparison false and so counts as a failure.
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(actual) << " is not " << Str(expected);
}

/// Same rotation (q and -q are the same turn), within `degrees`: compares where both send the three axes,
/// which stays precise for tiny angles where an angle read from a float dot product does not.
::testing::AssertionResult SameRotation(Quat actual, Quat expected, float degrees = 0.01f) {
    float worst = 0.f;
    for (Vec3 axis : {Math::Right(), Math::Up(), Math::Forward()})
        worst = std::max(worst, glm::length(actual * axis - expected * axis));
    // A small turn moves the tip of a unit axis by about its angle in radians, so 0.01 degrees
    // allows 0.000175; the added 1e-5 absorbs float rounding.
    if (worst <= degrees * Math::Deg2Rad + 1e-5f) return ::testing::AssertionSuccess();
    // Reads the straight distance as an angle, which is close for small errors but low for large
    // ones: a half turn moves a tip by 2 and prints as about 115 degrees.
    return ::testing::AssertionFailure() << Str(actual) << " is about " << worst * Math::Rad2Deg << " degrees from "
                                         << Str(expected);
}

class TransformHierarchy : public testsupport::EngineTest {
protected:
    // Parents with `false` so that a new child keeps its local defaults and starts exactly at its
    // parent's placement. Keeping the world placement would instead give it local values that
    // cancel the parent's, such as scale 0.5 under a parent scaled by 2.
    Transform& Make(const std::string& name, Transform* parent = nullptr) {
        Transform& t = GameObject::Create(name).transform();
        if (parent) t.SetParent(parent, false);
        return t;
    }
    static std::vector<std::string> ChildNames(const Transform& t) {
        std::vector<std::string> names;
        for (int i = 0; i < t.childCount(); ++i) names.push_back(t.GetChild(i).gameObject().name());
        return names;
    }
};

TEST_F(TransformHierarchy, NewObjectSitsAtTheOriginUnturnedWithUnitScale) {
    Transform& t = Make("a");
    EXPECT_EQ(t.position(), Vec3(0.f));
    EXPECT_EQ(t.localScale(), Vec3(1.f));
    EXPECT_TRUE(SameRotation(t.rotation(), Math::Identity()));
    EXPECT_EQ(t.parent(), nullptr);
    EXPECT_EQ(t.childCount(), 0);
    EXPECT_TRUE(Near(t.forward(), {0.f, 0.f, 1.f}));
    EXPECT_TRUE(Near(t.right(), {1.f, 0.f, 0.f}));
    EXPECT_TRUE(Near(t.up(), {0.f, 1.f, 0.f}));
}

TEST_F(TransformHierarchy, ChildPlacementFollowsItsParentsPositionRotationAndScale) {
    Transform& parent = Make("parent");
    parent.SetPosition({1.f, 2.f, 3.f});
    parent.SetRotation(Math::Euler(0.f, 90.f, 0.f));
    parent.SetLocalScale(Vec3{2.f});
    Transform& child = Make("child", &parent);
    // Scale applies first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns
    // to (0, 0, -2), and adding (1, 2, 3) gives (1, 2, 1).
    child.SetLocalPosition({1.f, 0.f, 0.f});
    child.SetLocalRotation(Math::Euler(0.f, 90.f, 0.f));
    // Turned 90 degrees about +Y, right (+X) points back (-Z) in a left-handed space.
    EXPECT_TRUE(Near(child.position(), {1.f, 2.f, 1.f}));
    EXPECT_TRUE(SameRotation(child.rotation(), Math::Euler(0.f, 180.f, 0.f)));
    EXPECT_TRUE(Near(child.lossyScale(), Vec3{2.f}));
    EXPECT_TRUE(Near(child.forward(), {0.f, 0.f, -1.f}));

    // The child's world position was already read above, so this also shows that moving the parent
    // refreshes it: the offset (0, 0, -2) stays and only the origin changes.
    parent.SetPosition({0.f, 0.f, 0.f});
    EXPECT_TRUE(Near(child.position(), {0.f, 0.f, -2.f})) << "the child moves with its parent";
}

TEST_F(TransformHierarchy, WorldPlacementSetOnAChildRoundTripsThroughItsLocalPlacement) {
    struct Case {
        Vec3 parentPosition, parentEuler, parentScale, position, euler;
    };
    // Goes from an unturned parent to one pitched by 270 degrees with uneven scale, where the
    // inverse has to divide each axis by its own factor.
    const std::vector<Case> cases = {
        {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, {1.f, 2.f, 3.f}, {10.f, 20.f, 30.f}},
        {{5.f, -1.f, 2.f}, {0.f, 90.f, 0.f}, {1.f, 1.f, 1.f}, {-3.f, 4.f, 0.5f}, {0.f, 45.f, 0.f}},
        {{1.f, 1.f, 1.f}, {30.f, 60.f, 90.f}, {2.f, 2.f, 2.f}, {7.f, -2.f, 4.f}, {80.f, 10.f, 350.f}},
        {{-4.f, 0.f, 9.f}, {270.f, 0.f, 45.f}, {0.5f, 3.f, 1.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.parentEuler));
        Transform& parent = Make("parent");
        parent.SetPosition(c.parentPosition);
        parent.SetEulerAngles(c.parentEuler);
        parent.SetLocalScale(c.parentScale);
        Transform& child = Make("child", &parent);
        // The parent must be fully placed by now: the world position is converted to a local one
        // against the parent as it stands, and later changes to the parent would carry the child
        // along.
        child.SetPosition(c.position);
        child.SetRotation(Math::Euler(c.euler));
        EXPECT_TRUE(Near(child.position(), c.position));
        EXPECT_TRUE(SameRotation(child.rotation(), Math::Euler(c.euler)));
        // A child's local position is a point in its parent's space, so the parent's own point
        // conversions must agree with it in both directions.
        EXPECT_TRUE(Near(parent.TransformPoint(child.localPosition()), c.position));
        EXPECT_TRUE(Near(parent.InverseTransformPoint(c.position), child.localPosition()));
    }
}

TEST_F(TransformHierarchy, SetParentKeepsTheWorldPlacementUnlessAskedToKeepTheLocalOne) {
    Transform& parent = Make("parent");
    parent.SetPosition({10.f, 0.f, 0.f});
    parent.SetEulerAngles({0.f, 90.f, 0.f});
    parent.SetLocalScale(Vec3{2.f});

    Transform& kept = Make("kept");
    kept.SetPosition({1.f, 2.f, 3.f});
    kept.SetEulerAngles({0.f, 30.f, 0.f});
    // Keeping the world placement means new local values: the local scale becomes 0.5, as 2 * 0.5
    // = 1, and the local position becomes (-1.5, 1, -4.5).
    kept.SetParent(&parent);
    EXPECT_EQ(kept.parent(), &parent);
    EXPECT_TRUE(Near(kept.position(), {1.f, 2.f, 3.f}));
    EXPECT_TRUE(SameRotation(kept.rotation(), Math::Euler(0.f, 30.f, 0.f)));
    EXPECT_TRUE(Near(kept.lossyScale(), Vec3{1.f}));
    EXPECT_TRUE(Near(kept.localScale(), Vec3{0.5f}));

    // A null parent makes it a root again, where local and world values coincide.
    kept.SetParent(nullptr);
    EXPECT_EQ(kept.parent(), nullptr);
    EXPECT_TRUE(Near(kept.position(), {1.f, 2.f, 3.f}));
    EXPECT_TRUE(Near(kept.localPosition(), {1.f, 2.f, 3.f}));
    EXPECT_TRUE(Near(kept.localScale(), Vec3{1.f}));

    Transform& local = Make("local");
    local.SetLocalPosition({1.f, 0.f, 0.f});
    // The local (1, 0, 0) is kept and now read in the parent's space: doubled and turned it is (0,
    // 0, -2), and adding (10, 0, 0) gives (10, 0, -2).
    local.SetParent(&parent, false);
    EXPECT_TRUE(Near(local.localPosition(), {1.f, 0.f, 0.f}));
    EXPECT_TRUE(Near(local.position(), {10.f, 0.f, -2.f}));
}

TEST_F(TransformHierarchy, ParentingUnderItselfOrADescendantIsRefused) {
    Transform& a = Make("a");
    Transform& b = Make("b", &a);
    Transform& c = Make("c", &b);
    c.SetLocalPosition({1.f, 0.f, 0.f});
    // Accepting this would close the loop a, c, b, a, and a walk up parent() would never reach
    // null. Both refused calls leave the tree as it was and log one warning each.
    a.SetParent(&c);
    a.SetParent(&a);
    EXPECT_EQ(log.Count(Log::Level::Warning), 2);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
    EXPECT_TRUE(c.IsChildOf(a));
    // A transform counts as a child of itself here, so callers that want strict descendants must
    // rule out equality themselves.
    EXPECT_TRUE(c.IsChildOf(c));
    EXPECT_FALSE(a.IsChildOf(c));
    EXPECT_EQ(a.GetSiblingIndex(), 0) << "a is still a root of its scene";
}

TEST_F(TransformHierarchy, SiblingOrderCanBeChangedAndIsClamped) {
    Transform& p = Make("p");
    Transform& a = Make("a", &p);
    Transform& b = Make("b", &p);
    Transform& c = Make("c", &p);
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    c.SetAsFirstSibling();
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"c", "a", "b"}));
    a.SetAsLastSibling();
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"c", "b", "a"}));
    // Indices beyond either end are clamped: with three children 99 becomes 2 and -5 becomes 0.
    // The index is the place the child has after the move, and the others keep their relative
    // order.
    b.SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"c", "a", "b"}));
    b.SetSiblingIndex(-5);
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(a.GetSiblingIndex(), 2);

    // Roots of a scene have a sibling order too.
    Transform& q = Make("q");
    // Created after p, q starts behind it; moving q to the front pushes p from index 0 to 1.
    q.SetAsFirstSibling();
    EXPECT_EQ(q.GetSiblingIndex(), 0);
    EXPECT_EQ(SceneLoader::activeScene().GetRootGameObjects().front()->name(), "q");
    EXPECT_EQ(p.GetSiblingIndex(), 1);
}

TEST_F(TransformHierarchy, FindLooksOnlyAtDirectChildren) {
    Transform& p = Make("p");
    Transform& arm = Make("arm", &p);
    Make("hand", &arm);
    EXPECT_EQ(p.Find("arm"), &arm);
    // A grandchild is not found from p, though arm, its direct parent, does find it.
    EXPECT_EQ(p.Find("hand"), nullptr);
    EXPECT_EQ(p.Find("leg"), nullptr);
    EXPECT_NE(arm.Find("hand"), nullptr);
    EXPECT_EQ(&p.GetChild(0), &arm);
}

TEST_F(TransformHierarchy, LookAtTurnsForwardTowardsTheTarget) {
    Transform& t = Make("eye");
    t.SetPosition({1.f, 1.f, 1.f});
    // The last target is straight above the eye, so the view direction is parallel to world up and
    // gives no sideways axis by a cross product; forward must still come out right.
    for (Vec3 target : {Vec3{1.f, 1.f, 5.f}, Vec3{5.f, 1.f, 1.f}, Vec3{-2.f, 4.f, -3.f}, Vec3{1.f, 9.f, 1.f}}) {
        SCOPED_TRACE(Str(target));
        t.LookAt(target);
        EXPECT_TRUE(Near(t.forward(), glm::normalize(target - Vec3{1.f, 1.f, 1.f})));
        EXPECT_TRUE(Near(t.position(), {1.f, 1.f, 1.f}));
    }
    t.LookAt({5.f, 1.f, 1.f});
    EXPECT_TRUE(Near(t.up(), {0.f, 1.f, 0.f})) << "up stays towards world up";
    Quat before = t.rotation();
    // The direction to its own position has zero length and cannot be normalised, so the rotation
    // must stay as it was.
    t.LookAt(t.position());
    EXPECT_TRUE(SameRotation(t.rotation(), before)) << "a target here turns nothing";

    // Under a turned parent the world forward still points at the target.
    Transform& parent = Make("parent");
    parent.SetEulerAngles({0.f, 45.f, 10.f});
    Transform& child = Make("child", &parent);
    // The child sits at the origin, so the target lies along world -Z. Its local rotation has to
    // cancel the parent's turn for the world forward to match.
    child.LookAt({0.f, 0.f, -10.f});
    EXPECT_TRUE(Near(child.forward(), {0.f, 0.f, -1.f}));
}

TEST_F(TransformHierarchy, TranslateAndRotateInWorldOrOwnAxes) {
    Transform& t = Make("t");
    t.SetEulerAngles({0.f, 90.f, 0.f});
    t.Translate({0.f, 0.f, 1.f});
    EXPECT_TRUE(Near(t.position(), {0.f, 0.f, 1.f}));
    // `true` moves along the object's own axes. Without it the step above went along world +Z;
    // this one follows its forward, +X, and adds up to (1, 0, 1).
    t.Translate({0.f, 0.f, 1.f}, true);
    EXPECT_TRUE(Near(t.position(), {1.f, 0.f, 1.f})) << "forward of an object turned right is +X";

    Transform& r = Make("r");
    r.SetEulerAngles({90.f, 0.f, 0.f});  // forward now points down
    r.Rotate({0.f, 90.f, 0.f}, true);    // about its own up, which points forward in the world
    // Its own up is world +Z after the pitch, and 90 degrees about +Z takes down (-Y) to +X.
    EXPECT_TRUE(Near(r.forward(), {1.f, 0.f, 0.f}));
    Transform& w = Make("w");
    w.SetEulerAngles({90.f, 0.f, 0.f});
    w.Rotate({0.f, 90.f, 0.f}, false);  // about the world's up
    // Forward lies on the world's up axis and is not moved by this turn, while up, which pointed
    // to +Z, swings to +X.
    EXPECT_TRUE(Near(w.forward(), {0.f, -1.f, 0.f}));
    EXPECT_TRUE(Near(w.up(), {1.f, 0.f, 0.f}));
}

TEST_F(TransformHierarchy, PointsAndDirectionsConvertBetweenLocalAndWorld) {
    Transform& t = Make("t");
    t.SetPosition({1.f, 2.f, 3.f});
    t.SetEulerAngles({0.f, 0.f, 90.f});
    // Uneven scale tells points from directions: the point (1, 0, 0) stretches to (2, 0, 0), turns
    // to (0, 2, 0) and lands on (1, 4, 3), while the direction keeps length 1.
    t.SetLocalScale({2.f, 1.f, 1.f});
    // About +Z by 90 degrees: right (+X) turns to up (+Y).
    EXPECT_TRUE(Near(t.TransformPoint({1.f, 0.f, 0.f}), {1.f, 4.f, 3.f}));
    EXPECT_TRUE(Near(t.TransformDirection({1.f, 0.f, 0.f}), {0.f, 1.f, 0.f})) << "directions ignore scale";
    EXPECT_TRUE(Near(t.InverseTransformDirection({0.f, 1.f, 0.f}), {1.f, 0.f, 0.f}));
    for (Vec3 p : {Vec3{0.f}, Vec3{1.f, -2.f, 5.f}, Vec3{-7.f, 0.5f, 3.f}}) {
        EXPECT_TRUE(Near(t.InverseTransformPoint(t.TransformPoint(p)), p));
        // The w of 1 lets the matrix's translation take effect; with 0 the vector would be
        // converted as a direction.
        EXPECT_TRUE(Near(Vec3(t.localToWorldMatrix() * Vec4(p, 1.f)), t.TransformPoint(p)));
    }
}

TEST_F(TransformHierarchy, EulerAnglesSetLocallyReadBackWithinZeroTo360) {
    Transform& t = Make("t");
    // Each angle is out of range by less than one turn: -30 + 360 = 330, 370 - 360 = 10 and -45 +
    // 360 = 315.
    t.SetLocalEulerAngles({-30.f, 370.f, -45.f});
    Vec3 e = t.localEulerAngles();
    EXPECT_TRUE(Near(e, {330.f, 10.f, 315.f}, 1e-2f)) << Str(e);
    EXPECT_TRUE(SameRotation(t.localRotation(), Math::Euler(-30.f, 370.f, -45.f)));
}

/// The world matrix of `t` composed afresh from the local values up its chain of parents.
glm::mat4 ComposedWorld(const Transform& t) {
    glm::mat4 m(1.f);
    // Each ancestor's matrix goes on the left, so the leaf's own values apply first and the root's
    // last. Reading nothing but local values and parent() makes the result independent of the
    // world getters it is compared with.
    for (const Transform* at = &t; at; at = at->parent())
        m = glm::translate(glm::mat4(1.f), at->localPosition()) * glm::mat4_cast(at->localRotation()) *
            glm::scale(glm::mat4(1.f), at->localScale()) * m;
    return m;
}

// The world placement is kept between reads: every kind of change above a node, made after its placement
// was read, must show in its next read.
TEST_F(TransformHierarchy, AKeptWorldPlacementFollowsEveryChangeAboveIt) {
    // One way to alter the tree above the leaf. `name` labels a failure; `apply` gets the nodes it
    // may change and leaves the leaf alone.
    struct Change {
        const char* name;
        std::function<void(Transform& root, Transform& middle, Transform& other)> apply;
    };
    // Covers local setters on the root, two levels above the leaf, world setters and relative
    // moves on the middle, and changes of parent. A new Transform method that alters placement
    // needs an entry here, or a stale leaf goes unnoticed.
    const std::vector<Change> changes = {
        {"root moved",
         [](Transform& root, Transform&, Transform&) {
             root.SetLocalPosition({4.f, -1.f, 2.f});
         }},
        {"root turned",
         [](Transform& root, Transform&, Transform&) {
             root.SetLocalEulerAngles({0.f, 70.f, 10.f});
         }},
        {"root scaled",
         [](Transform& root, Transform&, Transform&) {
             root.SetLocalScale({2.f, 2.f, 2.f});
         }},
        {"middle placed in the world",
         [](Transform&, Transform& middle, Transform&) {
             middle.SetPosition({1.f, 5.f, 1.f});
         }},
        {"middle turned in the world",
         [](Transform&, Transform& middle, Transform&) { middle.SetRotation(Math::Euler(0.f, -40.f, 0.f)); }},
        {"middle translated",
         [](Transform&, Transform& middle, Transform&) {
             middle.Translate({0.f, 0.f, 3.f}, true);
         }},
        {"middle rotated",
         [](Transform&, Transform& middle, Transform&) {
             middle.Rotate({0.f, 30.f, 0.f});
         }},
        {"middle looks at a point",
         [](Transform&, Transform& middle, Transform&) {
             middle.LookAt({9.f, 0.f, -9.f});
         }},
        {"middle moved under another parent",
         [](Transform&, Transform& middle, Transform& other) { middle.SetParent(&other); }},
        {"middle moved keeping its local values",
         [](Transform&, Transform& middle, Transform& other) { middle.SetParent(&other, false); }},
        {"middle moved to the scene root",
         [](Transform&, Transform& middle, Transform&) { middle.SetParent(nullptr, false); }},
        {"the other parent moved after",
         [](Transform&, Transform& middle, Transform& other) {
             // Reading the position between the two changes renews the kept placement under the
             // new parent. The later move of `other` must then still reach the leaf, which shows
             // that updates follow the new link.
             middle.SetParent(&other, false);
             (void)middle.position();
             other.SetLocalPosition({-6.f, 0.f, 0.f});
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Each change gets a tree of its own, since it alters what it is applied to. Before the
        // change the leaf stands at (3, 3, 3): its (0, 1, 2) turns to (2, 1, 0), and the root adds
        // (1, 2, 3).
        Transform& root = Make("root");
        root.SetLocalPosition({1.f, 2.f, 3.f});
        Transform& middle = Make("middle", &root);
        middle.SetLocalEulerAngles({0.f, 90.f, 0.f});
        Transform& leaf = Make("leaf", &middle);
        leaf.SetLocalPosition({0.f, 1.f, 2.f});
        leaf.SetLocalScale({1.f, 3.f, 1.f});
        Transform& other = Make("other");
        other.SetLocalPosition({0.f, 10.f, 0.f});
        other.SetLocalEulerAngles({0.f, 0.f, 45.f});
        // Read once, so that what follows reads kept placements.
        (void)leaf.position();
        (void)other.position();

        change.apply(root, middle, other);
        const glm::mat4 expected = ComposedWorld(leaf);
        EXPECT_TRUE(Near(leaf.position(), Vec3(expected[3])));
        EXPECT_TRUE(Near(leaf.TransformPoint({1.f, 1.f, 1.f}), Vec3(expected * Vec4(1.f, 1.f, 1.f, 1.f))));
        // The third matrix column is the leaf's forward multiplied by its scale, so it needs
        // normalising first.
        EXPECT_TRUE(Near(leaf.forward(), glm::normalize(Vec3(expected[2]))));
        Vec3 scale(1.f);
        // Multiplying the scales axis by axis is exact here because the nodes above the leaf are
        // scaled evenly; uneven scale above a turned child would not stay on the child's axes.
        for (const Transform* at = &leaf; at; at = at->parent()) scale *= at->localScale();
        EXPECT_TRUE(Near(leaf.lossyScale(), scale));
    }
}

// --- math helpers ---

TEST(MathHelpers, EulerTurnsAboutZThenXThenYInALeftHandedSpace) {
    EXPECT_TRUE(Near(Math::Euler(0.f, 90.f, 0.f) * Math::Forward(), Math::Right()));
    EXPECT_TRUE(Near(Math::Euler(90.f, 0.f, 0.f) * Math::Forward(), -Math::Up()));
    EXPECT_TRUE(Near(Math::Euler(0.f, 0.f, 90.f) * Math::Right(), Math::Up()));
    Vec3 angles{30.f, 60.f, 45.f};
    // In a quaternion product the rightmost factor turns first, so this reads Z, then X, then Y.
    Quat composed = Math::AngleAxis(angles.y, Math::Up()) * Math::AngleAxis(angles.x, Math::Right()) *
                    Math::AngleAxis(angles.z, Math::Forward());
    EXPECT_TRUE(SameRotation(Math::Euler(angles), composed));
}

TEST(MathHelpers, EulerAnglesRoundTripIncludingNearTheStraightUpAndDownTurns) {
    // Near a pitch of 90 or 270 the Y and Z turns share one axis, and several sets of angles
    // describe the same rotation: {90, 40, 25} equals {90, 15, 0}. The loop therefore compares
    // rotations, not angles.
    const std::vector<Vec3> angles = {
        {0.f, 0.f, 0.f},     {10.f, 20.f, 30.f},  {80.f, 200.f, 300.f},  {300.f, 45.f, 10.f}, {89.f, 30.f, 20.f},
        {89.5f, 30.f, 20.f}, {89.9f, 30.f, 20.f}, {270.5f, 100.f, 50.f}, {90.f, 40.f, 0.f},   {270.f, 10.f, 0.f},
        {90.f, 40.f, 25.f},  {0.f, 359.f, 1.f},   {45.f, 180.f, 180.f},
    };
    for (Vec3 a : angles) {
        SCOPED_TRACE(Str(a));
        Quat q = Math::Euler(a);
        Vec3 back = Math::EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            // A tiny negative angle plus 360 can round to exactly 360 in float, which has to be
            // reported as 0 or just below 360.
            EXPECT_LT(back[i], 360.f);
        }
        EXPECT_TRUE(SameRotation(Math::Euler(back), q, 0.02f)) << Str(back);
    }
    // Away from those pitches the angles themselves must come back, with negative ones raised by
    // 360.
    EXPECT_TRUE(Near(Math::EulerAngles(Math::Euler(10.f, 20.f, 30.f)), {10.f, 20.f, 30.f}, 1e-3f));
    EXPECT_TRUE(Near(Math::EulerAngles(Math::Euler(-10.f, -20.f, -30.f)), {350.f, 340.f, 330.f}, 1e-3f));
}

TEST(MathHelpers, LookRotationPointsForwardAlongTheGivenDirection) {
    EXPECT_TRUE(SameRotation(Math::LookRotation(Vec3{0.f}), Math::Identity())) << "a zero forward gives no turn";
    EXPECT_TRUE(SameRotation(Math::LookRotation(Math::Forward()), Math::Identity()));
    EXPECT_TRUE(SameRotation(Math::LookRotation(Math::Right()), Math::Euler(0.f, 90.f, 0.f)));
    // The straight up and down directions are parallel to world up, where another reference is
    // needed to complete the rotation. The vectors are not unit length, so normalising is covered
    // too.
    for (Vec3 f : {Vec3{1.f, 2.f, 3.f}, Vec3{0.f, 1.f, 0.f}, Vec3{0.f, -5.f, 0.f}, Vec3{-1.f, 0.f, -1.f},
                   Vec3{0.f, 0.f, -1.f}}) {
        SCOPED_TRACE(Str(f));
        Quat q = Math::LookRotation(f);
        EXPECT_TRUE(Near(q * Math::Forward(), glm::normalize(f)));
        EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
        EXPECT_NEAR(glm::dot(q * Math::Up(), glm::normalize(f)), 0.f, 1e-5f);
    }
    Quat tilted = Math::LookRotation(Math::Forward(), Math::Right());
    EXPECT_TRUE(Near(tilted * Math::Up(), Math::Right())) << "up lies towards the given up";
    // A zero up vector must not spoil the result: forward still has to follow the first argument.
    EXPECT_TRUE(Near(Math::LookRotation(Math::Forward(), Vec3{0.f}) * Math::Forward(), Math::Forward()));
}

TEST(MathHelpers, QuaternionLerpIsNormalisedClampedAndTakesTheShortWay) {
    Quat a = Math::Identity();
    Quat b = Math::Euler(0.f, 90.f, 0.f);
    for (float t : {-1.f, 0.f, 0.25f, 0.5f, 0.75f, 1.f, 2.f}) {
        SCOPED_TRACE(t);
        // Mixing components alone shortens the quaternion: halfway between these two its length is
        // about 0.92.
        EXPECT_NEAR(glm::length(Math::Lerp(a, b, t)), 1.f, 1e-6f);
        EXPECT_NEAR(glm::length(Math::Slerp(a, b, t)), 1.f, 1e-6f);
    }
    EXPECT_TRUE(SameRotation(Math::Lerp(a, b, -1.f), a));
    EXPECT_TRUE(SameRotation(Math::Lerp(a, b, 2.f), b));
    // Both methods agree at the midpoint by symmetry. Elsewhere Lerp's speed is uneven, about 21.6
    // degrees at 0.25 against Slerp's 22.5, so the two are not interchangeable in exact checks.
    EXPECT_TRUE(SameRotation(Math::Lerp(a, b, 0.5f), Math::Euler(0.f, 45.f, 0.f)));
    EXPECT_TRUE(SameRotation(Math::Slerp(a, b, 0.5f), Math::Euler(0.f, 45.f, 0.f)));
    // -b is the same turn as b: the way from a is still 90 degrees, not 270.
    Quat negB = -b;
    // The dot product of a and negB is negative, so one end has to be negated before mixing;
    // averaging them as they are would give 135 degrees the other way.
    EXPECT_TRUE(SameRotation(Math::Lerp(a, negB, 0.5f), Math::Euler(0.f, 45.f, 0.f)));
    EXPECT_TRUE(SameRotation(Math::Slerp(a, negB, 0.5f), Math::Euler(0.f, 45.f, 0.f)));
}

TEST(MathHelpers, RotationsAreMeasuredAndTurnedInDegrees) {
    EXPECT_TRUE(SameRotation(Math::AngleAxis(45.f, Vec3{0.f}), Math::Identity()));
    EXPECT_TRUE(SameRotation(Math::AngleAxis(90.f, {0.f, 5.f, 0.f}), Math::Euler(0.f, 90.f, 0.f)))
        << "the axis need not be normalised";
    EXPECT_NEAR(Math::Angle(Math::Identity(), Math::Euler(0.f, 90.f, 0.f)), 90.f, 1e-3f);
    // The angle is taken the short way round, across zero: 20 degrees, not 340.
    EXPECT_NEAR(Math::Angle(Math::Euler(0.f, 10.f, 0.f), Math::Euler(0.f, 350.f, 0.f)), 20.f, 1e-3f);
    // The last argument is the largest step in degrees, so 30 of the 90 are covered here and 500
    // stops at the target.
    Quat step = Math::RotateTowards(Math::Identity(), Math::Euler(0.f, 90.f, 0.f), 30.f);
    EXPECT_TRUE(SameRotation(step, Math::Euler(0.f, 30.f, 0.f)));
    EXPECT_TRUE(SameRotation(Math::RotateTowards(Math::Identity(), Math::Euler(0.f, 90.f, 0.f), 500.f),
                             Math::Euler(0.f, 90.f, 0.f)))
        << "it never overshoots";
}

TEST(MathHelpers, VectorHelpersNormaliseMeasureCompareAndInterpolate) {
    EXPECT_EQ(Math::Normalized(Vec3{0.f}), Vec3{0.f});
    // A length this small is treated as zero rather than scaled up, which would turn rounding
    // noise into a direction.
    EXPECT_EQ(Math::Normalized(Vec3{1e-7f, 0.f, 0.f}), Vec3{0.f});
    EXPECT_TRUE(Near(Math::Normalized({3.f, 0.f, 4.f}), {0.6f, 0.f, 0.8f}));
    EXPECT_FLOAT_EQ(Math::Distance({1.f, 1.f, 1.f}, {4.f, 5.f, 1.f}), 5.f);
    EXPECT_TRUE(Math::Approximately(Vec3{1.f}, Vec3{1.f + 1e-6f}));
    EXPECT_FALSE(Math::Approximately(Vec3{1.f}, Vec3{1.001f}));
    // The tolerance grows with the values: a gap of 0.5 passes at a million, where it is 5e-7 of
    // the size, while 0.001 fails at 1.
    EXPECT_TRUE(Math::Approximately(1000000.f, 1000000.5f));
    EXPECT_FALSE(Math::Approximately(1.f, 1.001f));
    EXPECT_EQ(Math::Clamp01(-2.f), 0.f);
    EXPECT_EQ(Math::Clamp01(2.f), 1.f);
    EXPECT_EQ(Math::Lerp(2.f, 4.f, 0.5f), 3.f);
    // The factor is clamped to 1; unclamped, 2 + 2 * 3 would give 8.
    EXPECT_EQ(Math::Lerp(2.f, 4.f, 3.f), 4.f);
    EXPECT_TRUE(Near(Math::Lerp(Vec3{0.f}, Vec3{2.f}, 0.25f), Vec3{0.5f}));
}

}  // namespace
