/*
 * Exercises the navigation mesh end to end: box geometry is baked into a mesh, static queries are
 * asked of it, and agents walk it frame by frame while obstacles, surfaces and objects change
 * under them. The tests share one fixture that owns a level with a single surface and offers
 * helpers to add boxes, ramps and agents. Geometry has to be placed before the bake that should
 * include it, whereas agents and obstacles may come later. Agent results are read after stepping
 * the engine, usually through a wait bounded in game time. Parameterised suites run one scenario
 * over several grounds, velocities, ways to halt or ways to open a bridge, and the last tests
 * cover large groups sharing a flow field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/NavMesh.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshObstacle.h"
#include "engine/NavMeshSurface.h"
#include "engine/NavMeshWorld.h"
#include "engine/Primitive.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

/// How far the mesh surface may sit above the geometry (one voxel) plus rounding. [Units: wu]
constexpr float kSurfaceTolerance = 0.15f;

// Height is left out on purpose: an agent's feet rest on the voxelised surface, which may sit
// slightly above the geometry, and that offset must not count as distance from a goal.
float Length2D(Vec3 v) { return std::hypot(v.x, v.z); }
float Distance2D(Vec3 a, Vec3 b) { return Length2D(a - b); }

// Sums the straight legs between neighbouring corners, height included. An empty list or a single
// corner gives 0, because the loop starts at the second corner.
float PathLength(const std::vector<Vec3>& corners) {
    float length = 0.f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

/// A level under one NavMeshSurface, built from navigation-static boxes, with agents on it.
class NavLevel : public testsupport::EngineTest {
public:
    // Declared before `surface` because members are initialised in declaration order and the
    // surface is added to this object.
    GameObject& level = GameObject::Create("level");
    NavMeshSurface& surface = level.AddComponent<NavMeshSurface>();

    /// A navigation-static box under the level; `forward` turns its local Z.
    GameObject& Box(Vec3 centre, Vec3 size, Vec3 forward = Math::Forward()) {
        // Only boxes made here are parented to the level and marked navigation-static, so agents
        // and obstacles, which are created without a parent, never become ground or walls.
        GameObject& box = GameObject::Create("box");
        box.transform().SetParent(&level.transform());
        box.transform().SetPosition(centre);
        box.transform().SetRotation(Math::LookRotation(forward));
        box.AddComponent<Primitive>(Primitive::Shape::Box, size).navigationStatic = true;
        return box;
    }
    /// A slab 1 wu thick whose top face spans x0..x1, z0..z1 at height `top`.
    GameObject& Floor(float x0, float x1, float z0, float z1, float top = 0.f) {
        // The centre lies half the thickness below `top`. For x 0..10, z -5..5 and top 0.3 the box
        // is centred at (5, -0.2, 0) with size (10, 1, 10), so its upper face is at -0.2 + 0.5 =
        // 0.3.
        return Box({(x0 + x1) / 2.f, top - 0.5f, (z0 + z1) / 2.f}, {x1 - x0, 1.f, z1 - z0});
    }
    /// A plank 0.2 wu thick from `from` to `to` (the middle of its top face), `width` wide.
    GameObject& Ramp(Vec3 from, Vec3 to, float width) {
        const Vec3 along = to - from;
        const Quat turn = Math::LookRotation(along);
        // Moves the centre half the thickness down along the plank's own up direction, not the
        // world's, so that the line from `from` to `to` lies in the tilted top face and meets the
        // floors at both ends without a lip.
        const Vec3 centre = (from + to) * 0.5f - (turn * Math::Up()) * 0.1f;
        return Box(centre, {width, 0.2f, glm::length(along)}, along);
    }
    NavMeshAgent& Agent(Vec3 at, std::string name = "agent") {
        // The object is positioned before the component is added, so the agent is attached where
        // it is meant to start and does not have to be moved there afterwards.
        GameObject& object = GameObject::Create(std::move(name));
        object.transform().SetPosition(at);
        return object.AddComponent<NavMeshAgent>();
    }
    // A fatal assertion leaves only the function it stands in, so after a failed bake the calling
    // test still runs on; the failure is recorded all the same. Being a void function also lets
    // constructors use it.
    void Bake() { ASSERT_TRUE(surface.BuildNavMesh()); }
    /// Steps until `done` holds or `seconds` of game time have passed; true when it held.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        // The condition is checked after a step, never before the first one, and exactly once per
        // frame. Callers rely on this to put per-frame work into `done`, such as moving a target
        // or adding up the distance walked.
        const double until = Time::time() + seconds;
        while (Time::time() < until) {
            Step();
            if (done()) return true;
        }
        return false;
    }
    static Vec3 At(const NavMeshAgent& agent) { return agent.transform().position(); }
    // The corners are thrown away; only the yes or no counts. A goal that is on the mesh but cut
    // off must give false here, even though an agent sent there gets a partial path and walks part
    // of the way.
    bool Reachable(Vec3 from, Vec3 to) {
        std::vector<Vec3> corners;
        return NavMesh::CalculatePath(from, to, corners);
    }
};

// Gives the plain tests a suite of their own; googletest wants all tests of one suite to use the
// same fixture class, so the parameterised ones below derive separately.
class Navigation : public NavLevel {};

// --- baking -----------------------------------------------------------------------------------------

struct GroundCase {
    // Becomes part of the generated test's name, so it must be unique within the suite and made of
    // letters and digits only.
    const char* name;
    /// Builds the far piece of ground (the near floor spans x -10..0 at height 0) and says where on it
    /// to go.
    std::function<Vec3(NavLevel&)> build;
    // The expected answer for a path from (-6, 0, 0) on the near floor to the point `build`
    // returned.
    bool reachable;
};
// Found by googletest through argument-dependent lookup, so it has to live in the same namespace
// as the type. Without it a failure would print the parameter as raw bytes.
void PrintTo(const GroundCase& c, std::ostream* os) { *os << c.name; }

class NavigationGround : public NavLevel, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(NavigationGround, BakeKeepsOnlyGroundAnAgentCanWalkOnto) {
    Floor(-10.f, 0.f, -5.f, 5.f);
    // Has to run before the bake, since it adds the far ground that the mesh must include.
    const Vec3 goal = GetParam().build(*this);
    Bake();
    Vec3 onMesh;
    // Rules out the trivial reason for an unreachable goal: if the far ground had no mesh at all,
    // the cases that expect false would pass without testing the step, gap or slope.
    ASSERT_TRUE(NavMesh::SamplePosition(goal, 0.5f, onMesh)) << "the far ground is walkable itself";
    EXPECT_EQ(Reachable({-6.f, 0.f, 0.f}, goal), GetParam().reachable);
}

INSTANTIATE_TEST_SUITE_P(Navigation, NavigationGround,
                         ::testing::Values(GroundCase{"StepBelowClimb",
                                                      [](NavLevel& l) {
                                                          // The floors touch at x 0 and differ by 0.3 in
                                                          // height, so the step is the only thing between
                                                          // them. The next case is the same layout with a
                                                          // difference of 1.
                                                          l.Floor(0.f, 10.f, -5.f, 5.f, 0.3f);
                                                          return Vec3(6.f, 0.3f, 0.f);
                                                      },
                                                      true},
                                           GroundCase{"WallAboveClimb",
                                                      [](NavLevel& l) {
                                                          l.Floor(0.f, 10.f, -5.f, 5.f, 1.f);
                                                          return Vec3(6.f, 1.f, 0.f);
                                                      },
                                                      false},
                                           GroundCase{"GapBetweenFloors",
                                                      [](NavLevel& l) {
                                                          // Both floors are at height 0 and 1 wu apart, so
                                                          // only the gap can separate them.
                                                          l.Floor(1.f, 10.f, -5.f, 5.f);
                                                          return Vec3(6.f, 0.f, 0.f);
                                                      },
                                                      false},
                                           GroundCase{"GentleRamp",
                                                      [](NavLevel& l) {
                                                          // A run of 4 wu at 25 degrees rises 4 * tan(25°),
                                                          // about 1.87. The upper floor starts where the ramp
                                                          // ends, which leaves the ramp as the only link.
                                                          const float top = 4.f * std::tan(25.f * Math::Deg2Rad);
                                                          l.Ramp({0.f, 0.f, 0.f}, {4.f, top, 0.f}, 3.f);
                                                          l.Floor(4.f, 10.f, -5.f, 5.f, top);
                                                          return Vec3(7.f, top, 0.f);
                                                      },
                                                      true},
                                           GroundCase{"SteepRamp",
                                                      [](NavLevel& l) {
                                                          // The same run at 55 degrees rises about 5.71. Apart
                                                          // from the height that follows from the angle, the
                                                          // layout matches the gentle ramp, so the slope
                                                          // decides the result.
                                                          const float top = 4.f * std::tan(55.f * Math::Deg2Rad);
                                                          l.Ramp({0.f, 0.f, 0.f}, {4.f, top, 0.f}, 3.f);
                                                          l.Floor(4.f, 10.f, -5.f, 5.f, top);
                                                          return Vec3(7.f, top, 0.f);
                                                      },
                                                      false}),
                         [](const ::testing::TestParamInfo<GroundCase>& info) { return std::string(info.param.name); });

TEST_F(Navigation, QueriesSnapToTheMeshAndStopAtWalls) {
    Floor(-10.f, 10.f, -10.f, 10.f);
    Box({0.f, 1.f, 0.f}, {1.f, 2.f, 20.f});  // splits the floor in two along z
    Bake();
    Vec3 hit;
    // The point floats 1 wu above the floor, within the 1.5 range, and must be dropped straight
    // down: x stays and y becomes the floor's.
    ASSERT_TRUE(NavMesh::SamplePosition({-5.f, 1.f, 3.f}, 1.5f, hit));
    EXPECT_NEAR(hit.x, -5.f, 1e-3f);
    EXPECT_NEAR(hit.y, 0.f, kSurfaceTolerance);
    EXPECT_FALSE(NavMesh::SamplePosition({-5.f, 5.f, 3.f}, 1.f, hit)) << "too far above";
    // The wall is 0.5 thick on each side of x 0 and agents keep another 0.5 away, so the nearest
    // mesh is about 1 wu off, outside the range of 0.5.
    EXPECT_FALSE(NavMesh::SamplePosition({0.f, 0.f, 0.f}, 0.5f, hit)) << "inside the wall, which keeps agents 1 wu off";

    // True means the ray was blocked, and `hit` is then the point where it stopped. The second ray
    // runs parallel to the wall and must come back false.
    EXPECT_TRUE(NavMesh::Raycast({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, hit));
    EXPECT_NEAR(hit.x, -1.f, 0.3f) << "stopped an agent radius before the wall";
    EXPECT_FALSE(NavMesh::Raycast({-5.f, 0.f, -3.f}, {-5.f, 0.f, 3.f}, hit));
    EXPECT_FALSE(Reachable({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f})) << "the wall runs across the whole floor";
}

TEST_F(Navigation, TheMeshsTrianglesCoverTheWalkableGroundAndNothingElse) {
    std::vector<Vec3> corners;
    NavMesh::Triangles(corners);
    EXPECT_TRUE(corners.empty()) << "no mesh yet";
    Floor(-10.f, 10.f, -10.f, 10.f);
    Box({0.f, 1.f, 0.f}, {1.f, 2.f, 20.f});
    Bake();
    NavMesh::Triangles(corners);
    ASSERT_FALSE(corners.empty());
    // Each three consecutive corners form one triangle, with no index list.
    ASSERT_EQ(corners.size() % 3, 0u);
    float area = 0.f;
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        const Vec3 a = corners[i], b = corners[i + 1], c = corners[i + 2];
        // Half the cross product of two edges, taken in x and z only. Corners (0, 0), (2, 0), (0,
        // 3) give 0.5 * |2 * 3 - 0 * 0| = 3. The absolute value keeps the sum independent of
        // winding order.
        area += 0.5f * std::fabs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z));
        for (const Vec3 p : {a, b, c}) {
            EXPECT_NEAR(p.y, 0.f, kSurfaceTolerance);
            // The exact borders would be 1 at the wall and 9.5 at the outer edge; the 0.1 of slack
            // on either side allows for voxel rounding.
            EXPECT_GE(std::fabs(p.x), 0.9f) << "off the wall by the agent radius";
            EXPECT_LE(std::fabs(p.x), 9.6f);
        }
    }
    // Two halves of 20 x 9.5 less the agent's clearance from the edges and the wall: about 2 x 8.5 x 19,
    // a little less where the voxels round the wall up.
    EXPECT_NEAR(area, 2.f * 8.5f * 19.f, 20.f);
}

// --- moving -------------------------------------------------------------------------------------------

TEST_F(Navigation, AgentWalksAroundAWallToItsDestination) {
    Floor(-10.f, 10.f, -10.f, 10.f);
    Box({0.f, 1.f, 0.f}, {1.f, 2.f, 12.f});  // wall from z -6 to 6 at x 0
    Bake();
    const Vec3 start(-5.f, 0.f, 0.f), goal(5.f, 0.f, 0.f);

    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(start, goal, corners));
    // The shortest way past a wall end at (0, 6) or (0, -6) is two legs of hypot(5, 6), about 15.6
    // together, while the straight line through the wall is 10. Clearance from the wall only makes
    // the path longer.
    EXPECT_GT(PathLength(corners), 2.f * std::hypot(5.f, 6.f)) << "around an end of the wall";

    NavMeshAgent& agent = Agent(start);
    EXPECT_TRUE(agent.SetDestination(goal));
    // Setting a destination only files a request; the path is planned during the next step, which
    // is why the state is checked on both sides of it.
    EXPECT_TRUE(agent.pathPending());
    Step();
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshAgent::PathStatus::Complete);
    EXPECT_GT(agent.remainingDistance(), 15.f);

    float walked = 0.f, highest = 0.f;
    Vec3 last = At(agent);
    const bool arrived = StepUntil(
        [&] {
            const Vec3 now = At(agent);
            // Adds up the distance really covered, so an agent that jumped through the wall would
            // fall short of the 15 wu expected below.
            walked += Distance2D(now, last);
            last = now;
            highest = std::max(highest, std::fabs(now.y));
            // Checked every frame, since a start and end on the right places would not show a cut
            // through the wall. Only the x extent is widened by the radius; the z extent is not,
            // which leaves room for rounding the wall's ends closely.
            EXPECT_FALSE(std::fabs(now.x) < 0.5f + agent.radius && std::fabs(now.z) < 6.f)
                << "inside the wall's footprint at " << now.x << ", " << now.z;
            return Distance2D(now, goal) < 0.15f;
        },
        12.0);
    ASSERT_TRUE(arrived) << "stuck at " << At(agent).x << ", " << At(agent).z;
    EXPECT_GT(walked, 15.f);
    EXPECT_LT(highest, kSurfaceTolerance) << "feet on the floor";
    // The wait above ends within 0.15 of the goal, when the agent may still be moving. These extra
    // frames let it settle and drop its path before the checks for exact rest.
    Step(30);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.f);
    EXPECT_LT(Length2D(agent.velocity()), 1e-4f);
}

TEST_F(Navigation, AgentChasingAMovingTargetCatchesIt) {
    Floor(-15.f, 15.f, -15.f, 15.f);
    Box({0.f, 1.f, 0.f}, {1.f, 2.f, 12.f});
    Bake();
    NavMeshAgent& chaser = Agent({-6.f, 0.f, 0.f});
    chaser.speed = 5.f;
    // The agent halts about 1 wu short of the target, so the catch is accepted at 1.3; a smaller
    // limit might never be met.
    chaser.stoppingDistance = 1.f;
    Vec3 target(6.f, 0.f, -8.f);
    const bool caught = StepUntil(
        [&] {
            // The target moves at 2 wu per second from z -8 and stops at 8, which takes 8 of the
            // 20 seconds allowed. The time step used is that of the frame just run.
            target.z = std::min(8.f, target.z + 2.f * Time::deltaTime());
            // Asks for a new destination in every frame, so the chaser must keep moving while its
            // path is replanned over and over.
            chaser.SetDestination(target);
            return Distance2D(At(chaser), target) < 1.3f;
        },
        20.0);
    EXPECT_TRUE(caught) << "chaser at " << At(chaser).x << ", " << At(chaser).z;
}

struct VelocityCase {
    const char* name;
    Vec3 velocity;
    /// Where the agent ends up against the edge of the floor (x -5..5, z -5..5, shrunk by 0.5).
    Vec3 rest;
};
void PrintTo(const VelocityCase& c, std::ostream* os) { *os << c.name; }

class NavigationVelocity : public NavLevel, public ::testing::WithParamInterface<VelocityCase> {};

TEST_P(NavigationVelocity, SetVelocityMovesAtThatSpeedAndStopsAtTheEdge) {
    Floor(-5.f, 5.f, -5.f, 5.f);
    Bake();
    NavMeshAgent& agent = Agent({0.f, 0.f, 0.f});
    const Vec3 v = GetParam().velocity;
    for (int i = 0; i < 30; ++i) {
        // Set anew each frame because the velocity does not persist; the last check of this test
        // expects the agent to slow down once the calls end.
        agent.SetVelocity(v);
        Step();
    }
    // Thirty frames make half a second, so a velocity of 2 must carry the agent 1 wu, give or take
    // 0.1. The fastest case covers 3 wu, still short of the edge at 4.5.
    EXPECT_NEAR(Distance2D(At(agent), Vec3(0.f)), 0.5f * Length2D(v), 0.05f * Length2D(v)) << "half a second";
    EXPECT_NEAR(Length2D(agent.velocity()), Length2D(v), 1e-3f);
    // With the first 30 frames this makes 5.5 seconds, enough for every case to reach its resting
    // place.
    for (int i = 0; i < 300; ++i) {
        agent.SetVelocity(v);
        Step();
        const Vec3 now = At(agent);
        // Compares with the floor's real edge, not the mesh border 0.5 further in; the resting
        // place is checked more tightly after the loop.
        ASSERT_LE(std::fabs(now.x), 5.f) << "left the floor";
        ASSERT_LE(std::fabs(now.z), 5.f) << "left the floor";
        ASSERT_NEAR(now.y, 0.f, kSurfaceTolerance);
    }
    EXPECT_NEAR(At(agent).x, GetParam().rest.x, 0.3f);
    EXPECT_NEAR(At(agent).z, GetParam().rest.z, 0.3f);
    Step(120);
    EXPECT_LT(Length2D(agent.velocity()), 1e-3f) << "slows to a stop once nothing is set";
}

// In the corner case x reaches 4.5 after 1.5 seconds. From then on only the z part of 1 wu per
// second has effect, and the corner is reached after about 4.5 seconds. The velocity must
// therefore slide along an edge, not stop dead.
INSTANTIATE_TEST_SUITE_P(
    Navigation, NavigationVelocity,
    ::testing::Values(VelocityCase{"SlowAlongX", {2.f, 0.f, 0.f}, {4.5f, 0.f, 0.f}},
                      VelocityCase{"FasterThanSpeedAlongZ", {0.f, 0.f, -6.f}, {0.f, 0.f, -4.5f}},
                      VelocityCase{"SlidesAlongTheEdgeIntoTheCorner", {3.f, 0.f, 1.f}, {4.5f, 0.f, 4.5f}}),
    [](const ::testing::TestParamInfo<VelocityCase>& info) { return std::string(info.param.name); });

TEST_F(Navigation, MovingTheTransformWarpsTheAgent) {
    Floor(-10.f, 10.f, -10.f, 10.f);
    Bake();
    NavMeshAgent& agent = Agent({-5.f, 0.f, 0.f});
    agent.SetDestination({5.f, 0.f, 0.f});
    Step(10);
    // Writes the transform directly, without telling the agent, and 0.5 above the floor. The next
    // step has to notice the change and adopt it instead of putting the agent back on its old
    // course.
    agent.transform().SetPosition({0.f, 0.5f, 6.f});
    Step();
    EXPECT_NEAR(At(agent).z, 6.f, 0.2f) << "taken where game code put it";
    EXPECT_NEAR(At(agent).y, 0.f, kSurfaceTolerance) << "and put down on the floor";
    // No new destination is given, so the one set before the move must have survived it.
    EXPECT_TRUE(StepUntil(
        [&] {
            return Distance2D(At(agent), {5.f, 0.f, 0.f}) < 0.15f;
        },
        8.0))
        << "then goes on to its destination";
    // Takes effect at once: the height is checked without a step in between.
    EXPECT_TRUE(agent.Warp({-8.f, 1.5f, -8.f}));
    EXPECT_NEAR(At(agent).y, 0.f, kSurfaceTolerance);
    // A failed warp is not without effect: the agent was on the mesh before the call and is off it
    // afterwards.
    EXPECT_FALSE(agent.Warp({40.f, 0.f, 40.f})) << "no mesh near";
    EXPECT_FALSE(agent.isOnNavMesh());
}

// --- switching agents off -------------------------------------------------------------------------------

struct HaltCase {
    const char* name;
    // `resume` must undo exactly what `halt` did and set no destination, since the test checks
    // that the agent remembers its own.
    std::function<void(NavMeshAgent&)> halt, resume;
};
void PrintTo(const HaltCase& c, std::ostream* os) { *os << c.name; }

class NavigationHalt : public NavLevel, public ::testing::WithParamInterface<HaltCase> {};

TEST_P(NavigationHalt, HaltedAgentStaysPutThenGoesOn) {
    Floor(-10.f, 10.f, -10.f, 10.f);
    Bake();
    NavMeshAgent& agent = Agent({-8.f, 0.f, 0.f});
    const Vec3 goal(8.f, 0.f, 0.f);
    agent.SetDestination(goal);
    Step(30);
    const Vec3 before = At(agent);
    // Makes sure the agent has covered at least 0.5 wu; otherwise staying put after the halt would
    // prove nothing.
    ASSERT_GT(before.x, -7.5f) << "under way";
    GetParam().halt(agent);
    // Read without a step, so the velocity must be zero as soon as the agent is halted, even where
    // halting is just the assignment of a flag.
    EXPECT_EQ(agent.velocity(), Vec3(0.f));
    Step(60);
    // Exact equality is intended: a halted agent alone on the mesh may not drift at all, not even
    // by rounding.
    EXPECT_EQ(At(agent), before) << "not moved at all";
    GetParam().resume(agent);
    EXPECT_TRUE(StepUntil([&] { return Distance2D(At(agent), goal) < 0.15f; }, 8.0)) << "goes on to its destination";
}

INSTANTIATE_TEST_SUITE_P(Navigation, NavigationHalt,
                         ::testing::Values(HaltCase{"IsStopped", [](NavMeshAgent& a) { a.isStopped = true; },
                                                    [](NavMeshAgent& a) { a.isStopped = false; }},
                                           HaltCase{"AgentDisabled", [](NavMeshAgent& a) { a.SetEnabled(false); },
                                                    [](NavMeshAgent& a) { a.SetEnabled(true); }},
                                           HaltCase{"ObjectInactive",
                                                    [](NavMeshAgent& a) { a.gameObject().SetActive(false); },
                                                    [](NavMeshAgent& a) { a.gameObject().SetActive(true); }}),
                         [](const ::testing::TestParamInfo<HaltCase>& info) { return std::string(info.param.name); });

TEST_F(Navigation, IsStoppedHaltsWithinTheFrame) {
    Floor(-10.f, 10.f, -10.f, 10.f);
    Bake();
    NavMeshAgent& agent = Agent({-8.f, 0.f, 0.f});
    agent.SetDestination({8.f, 0.f, 0.f});
    Step(40);
    // The agent must be moving quickly at this point, or the check for coasting would pass by
    // itself.
    ASSERT_GT(Length2D(agent.velocity()), 1.f);
    agent.isStopped = true;
    const Vec3 before = At(agent);
    Step();
    EXPECT_EQ(At(agent), before) << "no coasting";
    // While stopped, the agent reports neither a path nor a pending one, though the halt suite
    // shows that it still knows its destination and continues later.
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
}

// --- carving --------------------------------------------------------------------------------------------

struct OpenCase {
    const char* name;
    // Takes the obstacle out of play in one particular way; `close` must reverse that same way.
    std::function<void(NavMeshObstacle&)> open;
    /// Switches the obstacle back on (none: it cannot be).
    std::function<void(NavMeshObstacle&)> close;
};
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

/// Two floors with a gap between them, crossed only by a bridge deck that a carving obstacle closes.
class NavigationBridge : public NavLevel, public ::testing::WithParamInterface<OpenCase> {
protected:
    // Builds but does not bake, so each test bakes with the obstacle already present.
    NavigationBridge() {
        Floor(-10.f, -2.f, -5.f, 5.f);
        Floor(2.f, 10.f, -5.f, 5.f);
        // Overlaps each floor by 0.5 wu at the same height so the mesh is continuous. After 0.5 of
        // clearance on either side, a strip about 1 wu wide is left to walk on.
        Floor(-2.5f, 2.5f, -1.f, 1.f);  // the deck
        GameObject& gate = GameObject::Create("gate");
        gate.transform().SetPosition({0.f, 0.5f, 0.f});
        obstacle = &gate.AddComponent<NavMeshObstacle>();
        // At 2.4 across a deck only 2 wide, the obstacle overhangs both sides, so no strip remains
        // to squeeze past it.
        obstacle->size = {1.f, 1.f, 2.4f};
        obstacle->carving = true;
    }
    NavMeshObstacle* obstacle = nullptr;
    const Vec3 nearSide{-6.f, 0.f, 0.f}, farSide{6.f, 0.f, 0.f};
};

TEST_P(NavigationBridge, CarvedBridgeKeepsTheFarSideOutOfReachUntilItOpens) {
    Bake();
    EXPECT_FALSE(Reachable(nearSide, farSide));
    NavMeshAgent& agent = Agent(nearSide);
    agent.SetDestination(farSide);
    // Waits for something that must not happen, so it normally uses its full 6 seconds. The
    // obstacle's near face is at x -0.5, and an agent kept half a unit away cannot pass x -1.
    EXPECT_FALSE(StepUntil([&] { return At(agent).x > -1.f; }, 6.0)) << "reached x " << At(agent).x;
    // The goal is on the mesh but cut off, which counts as partial; a goal with no mesh under it
    // is reported as invalid in the rebake test.
    EXPECT_EQ(agent.pathStatus(), NavMeshAgent::PathStatus::Partial);

    GetParam().open(*obstacle);
    Step();
    EXPECT_TRUE(Reachable(nearSide, farSide));
    // The destination is not set again: the agent has to replan by itself when the way opens.
    EXPECT_TRUE(StepUntil([&] { return Distance2D(At(agent), farSide) < 0.15f; }, 10.0))
        << "crosses once the bridge is open; it is at x " << At(agent).x;
    // An empty function marks the case where the obstacle was destroyed; the pointer must not be
    // used from here on.
    if (!GetParam().close) return;

    GetParam().close(*obstacle);
    // Queried without a step, so switching the obstacle back on has to show in the very next path
    // query.
    EXPECT_FALSE(Reachable(farSide, nearSide)) << "closed again at once";
}

INSTANTIATE_TEST_SUITE_P(
    Navigation, NavigationBridge,
    ::testing::Values(OpenCase{"ObstacleDisabled", [](NavMeshObstacle& o) { o.SetEnabled(false); },
                               [](NavMeshObstacle& o) { o.SetEnabled(true); }},
                      OpenCase{"ObjectInactive", [](NavMeshObstacle& o) { o.gameObject().SetActive(false); },
                               [](NavMeshObstacle& o) { o.gameObject().SetActive(true); }},
                      OpenCase{"CarvingOff", [](NavMeshObstacle& o) { o.carving = false; },
                               [](NavMeshObstacle& o) { o.carving = true; }},
                      OpenCase{"MovedAway",
                               [](NavMeshObstacle& o) {
                                   o.transform().SetPosition({0.f, 0.5f, 20.f});
                               },
                               [](NavMeshObstacle& o) {
                                   o.transform().SetPosition({0.f, 0.5f, 0.f});
                               }},
                      OpenCase{"ObstacleDestroyed", [](NavMeshObstacle& o) { GameObject::Destroy(&o.gameObject()); },
                               nullptr}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST_F(Navigation, ObstacleAddedAfterTheBakeCarvesAtOnce) {
    Floor(-10.f, -2.f, -5.f, 5.f);
    Floor(2.f, 10.f, -5.f, 5.f);
    Floor(-2.5f, 2.5f, -1.f, 1.f);
    Bake();
    // Shows that the bridge can be crossed before the obstacle exists, so the later false can only
    // come from carving.
    ASSERT_TRUE(Reachable({-6.f, 0.f, 0.f}, {6.f, 0.f, 0.f}));
    GameObject& gate = GameObject::Create("gate");
    gate.transform().SetPosition({0.f, 0.5f, 0.f});
    NavMeshObstacle& obstacle = gate.AddComponent<NavMeshObstacle>();
    obstacle.size = {1.f, 1.f, 2.4f};
    EXPECT_TRUE(Reachable({-6.f, 0.f, 0.f}, {6.f, 0.f, 0.f})) << "an obstacle that does not carve changes nothing";
    obstacle.carving = true;
    // Neither a step nor a bake comes after the assignment, so the query itself must see the
    // changed flag.
    EXPECT_FALSE(Reachable({-6.f, 0.f, 0.f}, {6.f, 0.f, 0.f}));
}

// --- rebaking and destruction ----------------------------------------------------------------------------

TEST_F(Navigation, RebakeKeepsAgentsWhereTheyStandAndOpensNewGround) {
    Floor(-10.f, 0.f, -5.f, 5.f);
    Bake();
    std::vector<NavMeshAgent*> agents{&Agent({-8.f, 0.f, -3.f}), &Agent({-8.f, 0.f, 3.f}), &Agent({-3.f, 0.f, 0.f})};
    const Vec3 goal(6.f, 0.f, 0.f);  // on ground not built yet
    agents[0]->SetDestination(goal);
    Step(30);
    // The goal at x 6 lies well beyond the floor's end at 0, so there is no partial path either
    // and the agent does not set off.
    EXPECT_EQ(agents[0]->pathStatus(), NavMeshAgent::PathStatus::Invalid) << "the destination is off the mesh";
    EXPECT_FALSE(agents[0]->hasPath());
    std::vector<Vec3> before;
    for (NavMeshAgent* a : agents) before.push_back(At(*a));

    Floor(0.f, 10.f, -5.f, 5.f);
    Bake();
    auto& world = Engine::Current().Module<NavMeshWorld>();
    // The agents must be carried over to the new mesh, neither lost nor registered twice.
    EXPECT_EQ(world.agentCount(), agents.size());
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(agents[i]->isOnNavMesh()) << i;
        EXPECT_NEAR(glm::distance(At(*agents[i]), before[i]), 0.f, 0.05f) << i;
    }
    // Nobody repeats the request: the destination that was invalid on the old mesh must be kept
    // and planned once there is ground under it.
    EXPECT_TRUE(StepUntil([&] { return Distance2D(At(*agents[0]), goal) < 0.15f; }, 10.0))
        << "the destination kept is planned again on the new mesh";
    EXPECT_EQ(agents[0]->pathStatus(), NavMeshAgent::PathStatus::Complete);
    EXPECT_NEAR(glm::distance(At(*agents[1]), before[1]), 0.f, 0.05f) << "agents without a destination stay";
}

TEST_F(Navigation, SurfaceSwitchedOffRemovesItsMeshAndAgentsWait) {
    Floor(-10.f, 10.f, -5.f, 5.f);
    Bake();
    NavMeshAgent& agent = Agent({-8.f, 0.f, 0.f});
    agent.SetDestination({8.f, 0.f, 0.f});
    Step(20);
    surface.SetEnabled(false);
    // Both the mesh and the agent's place on it are gone at once, without a step, though the agent
    // itself stays enabled.
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_FALSE(agent.isOnNavMesh());
    const Vec3 before = At(agent);
    Step(30);
    EXPECT_EQ(At(agent), before);
    // Enabling the surface is enough to bring the mesh back; no explicit bake is called. The agent
    // then finds its place and its old destination again.
    surface.SetEnabled(true);
    EXPECT_TRUE(NavMesh::IsBuilt()) << "baked again";
    EXPECT_TRUE(StepUntil([&] { return Distance2D(At(agent), {8.f, 0.f, 0.f}) < 0.15f; }, 10.0));
}

TEST_F(Navigation, DestroyingAgentsAndTheirObjectsMidRunIsSafe) {
    Floor(-30.f, 30.f, -30.f, 30.f);
    // Five walls at x -20, -10, 0, 10 and 20 span z -20..20, which leaves 10 wu free at either end
    // and makes for long searches.
    for (int i = -2; i <= 2; ++i) Box({10.f * static_cast<float>(i), 1.f, 0.f}, {1.f, 2.f, 40.f});  // walls to go round
    Bake();
    // These references turn null when their agent is destroyed, which is how the checks below tell
    // who is gone without touching freed objects.
    std::vector<Ref<NavMeshAgent>> agents;
    for (int i = 0; i < 150; ++i) {
        // Ten columns from x -29 to -21.8 and fifteen rows from z -14 to 14, all between the
        // floor's edge and the first wall. Agent 37, for example, stands at column 7, row 3:
        // (-23.4, 0, -8).
        const Vec3 at(-29.f + 0.8f * static_cast<float>(i % 10), 0.f, -14.f + 2.f * static_cast<float>(i / 10));
        agents.emplace_back(Agent(at, "a" + std::to_string(i)));
    }
    Step();
    for (std::size_t i = 0; i < agents.size(); ++i)
        agents[i]->SetDestination({27.f, 0.f, static_cast<float>(i % 20) - 10.f});
    Step();
    std::vector<std::size_t> pending;
    // Starts at 5 because the first five agents are destroyed in other ways below; an agent in
    // both sets would upset the count of 15.
    for (std::size_t i = 5; i < agents.size(); ++i)
        if (agents[i]->pathPending()) pending.push_back(i);
    // Also guards the loops below, which read the first ten entries.
    ASSERT_GT(pending.size(), 10u) << "plans beyond the frame's search budget wait";

    GameObject::Destroy(agents[0].Get());           // the component
    GameObject::Destroy(&agents[1]->gameObject());  // its object
    agents[2]->SetEnabled(false);                   // switched off, then destroyed
    GameObject::Destroy(agents[2].Get());
    // The order matters: agent 3 has to hang under agent 4 before that object is destroyed, so
    // that it goes as a child and not by a call of its own.
    agents[3]->transform().SetParent(&agents[4]->transform());  // destroyed with its parent
    GameObject::Destroy(&agents[4]->gameObject());
    for (std::size_t k = 0; k < 10; ++k) GameObject::Destroy(&agents[pending[k]]->gameObject());  // waiting for a plan
    // Not added to `agents`, so it must leave no trace in the agent count checked after the step.
    NavMeshAgent& late = Agent({-25.f, 0.f, 20.f});  // made and destroyed in one frame
    late.SetDestination({25.f, 0.f, 20.f});
    GameObject::Destroy(&late.gameObject());
    Step();
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(agents[i], nullptr) << i;
    for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(agents[pending[k]], nullptr) << pending[k];
    auto& world = Engine::Current().Module<NavMeshWorld>();
    // Fifteen are gone: the first five and ten that were waiting, which leaves 135.
    EXPECT_EQ(world.agentCount(), agents.size() - 15);

    // More go while paths are followed; the rest carry on.
    Step(60);
    // Some entries are already null from the first round, hence the test before each use.
    for (std::size_t i = 5; i < agents.size(); i += 3)
        if (agents[i]) GameObject::Destroy(&agents[i]->gameObject());
    Step(60);
    for (const Ref<NavMeshAgent>& a : agents) {
        if (a) {
            // The goals lie more than 48 wu away, beyond five walls, so no survivor can have
            // arrived yet; one with neither a path nor a request would have been lost.
            EXPECT_TRUE(a->hasPath() || a->pathPending());
        }
    }
    // The agents are not children of the level, so they outlive it and must cope with having no
    // mesh.
    GameObject::Destroy(&level);  // the surface, and with it the mesh
    Step(10);
    EXPECT_FALSE(NavMesh::IsBuilt());
    for (const Ref<NavMeshAgent>& a : agents) {
        if (a) {
            EXPECT_FALSE(a->isOnNavMesh());
        }
    }
    std::vector<Vec3> corners;
    EXPECT_FALSE(NavMesh::CalculatePath({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, corners));
}

}  // namespace

namespace {

// --- shared flow fields ------------------------------------------------------------------------------------

/// A floor split by a wall with a way round its ends, a group of agents on one side bound for one point on
/// the other, and one more agent with a destination of its own.
class NavigationHorde : public NavLevel {
protected:
    // Fills the start grid of five rows of six; the tests also use it as the number of agents
    // expected on fields.
    static constexpr int kGroup = 30;
    NavigationHorde() {
        Floor(-15.f, 15.f, -15.f, 15.f);
        Box({0.f, 1.f, 0.f}, {1.f, 2.f, 16.f});  // wall from z -8 to 8 at x 0
        Bake();
        for (int i = 0; i < kGroup; ++i) {
            // Columns run from x -12 to -6 and rows from z -3 to 1.8, 1.2 wu apart, all behind the
            // wall as seen from the goal.
            NavMeshAgent& a =
                Agent({-12.f + 1.2f * static_cast<float>(i % 6), 0.f, -3.f + 1.2f * static_cast<float>(i / 6)});
            a.radius = 0.3f;
            group.emplace_back(a);
        }
        loner = Agent({-6.f, 0.f, 12.f}, "loner");
    }
    /// Every agent of the group that still exists.
    template <class F>
    void ForGroup(F&& f) {
        // Skips destroyed agents, so the group can be thinned out during a test without rebuilding
        // the list.
        for (const Ref<NavMeshAgent>& a : group)
            if (a) f(*a);
    }
    NavMeshWorld& world() { return Engine::Current().Module<NavMeshWorld>(); }

    std::vector<Ref<NavMeshAgent>> group;
    Ref<NavMeshAgent> loner;
    const Vec3 goal{6.f, 0.f, 0.f};
};

TEST_F(NavigationHorde, AGroupBoundForOnePlaceWalksOneFieldRoundTheWallAndArrives) {
    ForGroup([&](NavMeshAgent& a) { a.SetDestination(goal); });
    loner->SetDestination({6.f, 0.f, 12.f});
    Step();
    // Waits for exactly the group's size: the loner must not be counted as a field agent.
    ASSERT_TRUE(StepUntil([&] { return world().fieldAgentCount() == static_cast<std::size_t>(kGroup); }, 1.0))
        << world().fieldAgentCount() << " on fields";
    ForGroup([&](NavMeshAgent& a) {
        EXPECT_TRUE(a.isOnNavMesh());
        EXPECT_FALSE(a.pathPending());
        EXPECT_TRUE(a.hasPath());
        EXPECT_EQ(a.pathStatus(), NavMeshAgent::PathStatus::Complete);
        // Straight through the wall would be shorter, so the distance must be measured along the
        // field.
        EXPECT_GT(a.remainingDistance(), Distance2D(At(a), goal)) << "the way leads round the wall";
    });
    EXPECT_TRUE(loner->hasPath() || loner->pathPending()) << "an agent with its own destination keeps the crowd";

    float fastest = 0.f;
    int apart = 0, samples = 0;
    const bool arrived = StepUntil(
        [&] {
            bool all = true;
            ForGroup([&](NavMeshAgent& a) {
                const Vec3 now = At(a);
                EXPECT_FALSE(std::fabs(now.x) < 0.5f + a.radius && std::fabs(now.z) < 8.f + a.radius)
                    << "inside the wall's footprint at " << now.x << ", " << now.z;
                EXPECT_NEAR(now.y, 0.f, kSurfaceTolerance) << "feet on the floor";
                fastest = std::max(fastest, Length2D(a.velocity()));
                // Thirty agents cannot all stand on one point, so arrival means being within 4 wu
                // of it.
                all = all && Distance2D(now, goal) < 4.f;
                float nearest = 1e9f;
                // Compares each agent with all the others to find its nearest neighbour; with 30
                // agents that is 900 visits per frame.
                ForGroup([&](NavMeshAgent& b) {
                    if (&b != &a) nearest = std::min(nearest, Distance2D(now, At(b)));
                });
                ++samples;
                // Counts the samples in which the nearest neighbour is at least 0.36 wu away, 60
                // percent of two radii of 0.3. Brief squeezes are tolerated, as only 95 percent of
                // samples have to pass.
                apart += nearest >= 0.6f * 2.f * a.radius;
            });
            return all;
        },
        20.0);
    EXPECT_TRUE(arrived) << "the group gathers at its destination";
    EXPECT_LE(fastest, group.front()->speed + 1e-3f) << "no faster than their speed";
    EXPECT_GT(static_cast<double>(apart) / samples, 0.95) << "they keep apart";
    EXPECT_TRUE(StepUntil([&] { return Distance2D(At(*loner), {6.f, 0.f, 12.f}) < 0.15f; }, 10.0));
}

TEST_F(NavigationHorde, AnAgentOnAFieldAnswersLikeOneOfTheCrowd) {
    ForGroup([&](NavMeshAgent& a) { a.SetDestination(goal); });
    ASSERT_TRUE(StepUntil([&] { return world().fieldAgentCount() == static_cast<std::size_t>(kGroup); }, 1.0));
    Step(30);
    NavMeshAgent& agent = *group.front();
    ASSERT_GT(Length2D(agent.velocity()), 1.f) << "under way";

    agent.isStopped = true;
    Step();
    // Recorded one step after the stop, so only movement after that frame counts.
    const Vec3 halted = At(agent);
    Step(20);
    EXPECT_EQ(agent.velocity(), Vec3(0.f));
    EXPECT_LT(Distance2D(At(agent), halted), 0.05f) << "stopped agents stay (others may nudge them)";
    agent.isStopped = false;

    // The stop flag is cleared first; the agent keeps the group's goal through this warp and the
    // move below, and so still counts among the field agents later.
    EXPECT_TRUE(agent.Warp({-10.f, 0.5f, 10.f}));
    EXPECT_NEAR(At(agent).x, -10.f, 0.3f);
    EXPECT_NEAR(At(agent).y, 0.f, kSurfaceTolerance);
    agent.transform().SetPosition({-10.f, 0.f, -12.f});  // moved by game code: it is taken there
    Step();
    EXPECT_NEAR(At(agent).z, -12.f, 0.3f);

    NavMeshAgent& own = *group.back();
    own.SetDestination({-12.f, 0.f, 12.f});  // leaves the group: its own destination, its own path
    Step(2);
    EXPECT_EQ(world().fieldAgentCount(), static_cast<std::size_t>(kGroup - 1));
    EXPECT_TRUE(StepUntil([&] { return Distance2D(At(own), {-12.f, 0.f, 12.f}) < 0.15f; }, 10.0));

    // Too few left bound for the goal: they go back to the crowd's paths, and still get there.
    for (int i = 0; i < kGroup - 6; ++i) GameObject::Destroy(&group[static_cast<std::size_t>(i)]->gameObject());
    Step(2);
    EXPECT_EQ(world().fieldAgentCount(), 0u);
    EXPECT_TRUE(StepUntil(
        [&] {
            bool all = true;
            // `own` is exempt because it was sent elsewhere. With only five agents gathering, 2 wu
            // is enough room where the full group was given 4.
            ForGroup([&](NavMeshAgent& a) { all = all && (&a == &own || Distance2D(At(a), goal) < 2.f); });
            return all;
        },
        20.0));
}

}  // namespace
