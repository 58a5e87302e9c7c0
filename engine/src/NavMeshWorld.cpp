#include "engine/NavMeshWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "AgentHash.h"
#include "FlowField.h"
#include "NavMeshBuilder.h"
#include "NavMeshGeometry.h"
#include "NavMeshGrid.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshBuildSettings.h"
#include "engine/NavMeshObstacle.h"
#include "engine/NavMeshSurface.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {

/// Search nodes of the query objects: enough for a path across a large level.
constexpr int kQueryNodes = 8192;
/// Polygons of a path found by a query.
constexpr int kMaxQueryPath = 2048;
/// Corners of a path handed back by CalculatePath or walked by RemainingDistance.
constexpr int kMaxCorners = 512;
/// Polygons of an agent's corridor: the crowd makes corridors of 256 and needs them to be shorter.
constexpr int kMaxAgentPath = 255;
constexpr int kMinCrowdCapacity = 64;
/// How far from a query point (or destination) the nearest point of the mesh is looked for. [Units: wu]
const float kSnapExtents[3] = {2.f, 4.f, 2.f};
/// Distance to the end of its path below which an agent has arrived. [Units: wu]
constexpr float kArriveDistance = 0.1f;
/// A transform this far from where the world put it was moved by game code. [Units: wu]
constexpr float kMovedDistance = 1e-3f;
/// A moving destination is followed once it moved more than this share of the distance to it, or more
/// than kRetargetMin near it.
constexpr float kRetargetShare = 0.05f;
constexpr float kRetargetMin = 0.02f;
/// For this long after a plan, the end of the path is bent towards a moving destination; then the path
/// is planned anew. [Units: s]
constexpr float kReplanSeconds = 1.f;
/// Least time between two plans of an agent whose destination is out of reach. [Units: s]
constexpr float kMinReplanSeconds = 0.5f;
/// Speed below which the transform is not turned. [Units: wu/s]
constexpr float kTurnSpeed = 0.1f;
/// Agents bound for one cell of the grid, at least this many, walk one flow field instead of each
/// planning a path in the crowd: below it the crowd's exact paths cost less than a field built for them
/// every time their destination changes cell. An agent on a field keeps it while half as many remain.
constexpr int kSharedDestinationAgents = 16;
/// Flow fields kept at once: the one being walked and the ones being built for where the destinations
/// have moved to.
constexpr std::size_t kFieldSlots = 4;
/// Cells of the flow-field search per frame, shared by the fields being built. [Units: cells]
constexpr int kFieldCellsPerFrame = 40000;
/// Rings of cells searched for a walkable one near a destination or a placed agent.
constexpr int kNearestRings = 3;
/// Longest move of an agent on a field in one sub-step, so that it never skips a cell. [Units: cells]
constexpr float kFieldStepCells = 0.45f;

struct QueryFree {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdFree {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryFree>;
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdFree>;

const float* F(const Vec3& v) { return &v.x; }
float* F(Vec3& v) { return &v.x; }
Vec3 V(const float* p) { return {p[0], p[1], p[2]}; }
float Dist2D(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
float DistSq(Vec3 a, Vec3 b) { return glm::dot(a - b, a - b); }
float LengthSq(Vec3 v) { return glm::dot(v, v); }

QueryPtr MakeQuery(const dtNavMesh& mesh) {
    QueryPtr query(dtAllocNavMeshQuery());
    if (query && dtStatusFailed(query->init(&mesh, kQueryNodes))) query.reset();
    return query;
}

/// Velocity sampling of the avoidance levels (slot 0 is unused: Avoidance::None turns avoidance off).
void SetAvoidanceLevels(dtCrowd& crowd) {
    dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveRings = 2;
    const unsigned char divs[3] = {5, 5, 7}, depth[3] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        p.adaptiveDivs = divs[i];
        p.adaptiveDepth = depth[i];
        crowd.setObstacleAvoidanceParams(i + 1, &p);
    }
}

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, bool avoid) {
    dtCrowdAgentParams p{};
    p.radius = std::max(0.01f, a.radius);
    p.height = std::max(0.01f, a.height);
    p.maxAcceleration = std::max(0.f, a.acceleration);
    p.maxSpeed = std::max(0.f, a.speed);
    p.collisionQueryRange = p.radius * 8.f;
    p.pathOptimizationRange = p.radius * 30.f;
    p.separationWeight = 0.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (avoid && a.avoidance != NavMeshAgent::Avoidance::None) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(a.avoidance);
    return p;
}

void ZeroVelocity(dtCrowdAgent& ag) {
    dtVset(ag.vel, 0.f, 0.f, 0.f);
    dtVset(ag.dvel, 0.f, 0.f, 0.f);
    dtVset(ag.nvel, 0.f, 0.f, 0.f);
}

float StopDistance(const NavMeshAgent& a) { return std::max(a.stoppingDistance, kArriveDistance); }

/// Distance from the agent along its steering corners, when the last of them is the path's end.
bool DistanceToEnd(const dtCrowdAgent& ag, float& distance) {
    distance = 0.f;
    if (ag.ncorners == 0) return true;
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return false;
    Vec3 at = V(ag.npos);
    for (int i = 0; i < ag.ncorners; ++i) {
        const Vec3 c = V(&ag.cornerVerts[3 * i]);
        distance += glm::distance(at, c);
        at = c;
    }
    return true;
}

}  // namespace

struct NavMeshWorld::Impl {
    /// The path search of one agent, run a slice of iterations per frame.
    struct Plan {
        Ref<NavMeshAgent> agent;
        dtPolyRef endRef = 0;
        /// The point of the mesh nearest the destination.
        Vec3 end{0.f};
        bool running = false;
    };

    // Declared in this order so that the crowd and the queries go before the mesh they point into.
    NavMeshBuilder::MeshPtr mesh;
    QueryPtr query;
    /// Runs the agents' sliced searches, so that they can stop between frames.
    QueryPtr planner;
    CrowdPtr crowd;
    int crowdCapacity = 0;
    float crowdRadius = 0.f;
    dtQueryFilter filter;

    /// What the mesh in use was baked from, kept to bake again when a carving obstacle changes.
    Ref<NavMeshSurface> owner;
    bool baked = false;
    NavMeshGeometry geometry;
    NavMeshBuildSettings settings;
    std::vector<NavMeshBuilder::Carve> carves, scratchCarves;
    std::vector<float> scratchThresholds;

    std::vector<Ref<NavMeshAgent>> agents;
    std::size_t registeredCount = 0;
    bool agentsHaveHoles = false;
    std::vector<Ref<NavMeshObstacle>> obstacles;
    bool obstaclesHaveHoles = false;
    std::vector<Ref<NavMeshAgent>> planQueue;
    std::size_t planHead = 0;
    Plan plan;

    /// A flow field of the cache, with what uses it this frame.
    struct SharedField {
        FlowField field;
        /// Started for a destination (and not dropped with its mesh).
        bool live = false;
        /// Agents walking on it.
        int followers = 0;
        /// Asked for this frame by agents whose destination lies in its cell.
        bool wanted = false;
        /// When it was started, in fields started: of the free slots the oldest is taken.
        std::uint64_t started = 0;
    };
    std::uint64_t fieldsStarted = 0;
    /// The walkable cells of the mesh in use, sampled when a field first needs them.
    NavMeshGrid grid;
    bool gridSampled = false;
    std::array<SharedField, kFieldSlots> fields;
    /// Scratch of the per-frame steps, kept for their storage: destination cells sorted, the agents on
    /// fields this frame (valid for the frame only) and their pushes apart, and the hash they are found by.
    std::vector<std::pair<std::int32_t, int>> destinations;
    std::size_t lastDestination = 0;
    std::vector<NavMeshAgent*> walkers;
    std::vector<Vec3> pushes;
    AgentHash hash;
    /// Agents of the crowd, which those on fields give way to: where they stand and their radius.
    struct Firm {
        Vec3 at;
        float radius;
    };
    std::vector<Firm> firm;

    std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxQueryPath);
    std::vector<float> cornerVerts = std::vector<float>(3 * kMaxCorners);
    std::vector<unsigned char> cornerFlags = std::vector<unsigned char>(kMaxCorners);
    std::vector<dtPolyRef> cornerPolys = std::vector<dtPolyRef>(kMaxCorners);

    // --- mesh ---
    void Install(NavMeshBuilder::MeshPtr next);
    void Rebuild() { Install(NavMeshBuilder::Build(geometry, settings, carves)); }
    void CollectCarves(std::vector<NavMeshBuilder::Carve>& out, std::vector<float>& thresholds) const;
    bool CarvesMoved() const;
    void RefreshCarves();
    bool Snap(Vec3 point, const float* extents, dtPolyRef& ref, Vec3& nearest) const;

    // --- crowd ---
    void RebuildCrowd(int capacity);
    bool Place(NavMeshAgent& a, Vec3 at);
    void RemoveFromCrowd(NavMeshAgent& a);
    dtCrowdAgent& CrowdAgent(const NavMeshAgent& a) { return *crowd->getEditableAgent(a.crowdIndex_); }

    // --- per frame ---
    void PrepareAgents(float dt);
    void Prepare(NavMeshAgent& a, float dt);
    void Halt(NavMeshAgent& a, dtCrowdAgent& ag);
    void MoveAtVelocity(NavMeshAgent& a, dtCrowdAgent& ag);
    void Follow(NavMeshAgent& a, dtCrowdAgent& ag);
    bool Retarget(NavMeshAgent& a, dtCrowdAgent& ag);
    void FinishAgents(float dt);
    void Finish(NavMeshAgent& a, float dt);
    void Compact();

    // --- shared flow fields ---
    bool EnsureGrid();
    void ChooseModes();
    /// Agents bound for `cell` this frame (a count kept in `destinations`).
    int& Sharing(std::int32_t cell);
    /// The live field towards `cell`, started when there is none and a slot is free; -1 when none is.
    int FieldFor(std::int32_t cell);
    void Follow(NavMeshAgent& a, int slot);
    void ToField(NavMeshAgent& a, Vec3 at);
    void ToCrowd(NavMeshAgent& a);
    /// Where an agent put at `p` stands on the field: on a walkable cell, at the mesh's height.
    Vec3 FieldSpot(Vec3 p) const;
    void StepFields(float dt);
    void Steer(NavMeshAgent& a, float dt);
    void Separate();
    void MoveWalker(NavMeshAgent& a, Vec3 push, float dt);
    float FieldRemaining(const NavMeshAgent& a) const;

    // --- path planning ---
    void QueuePlan(NavMeshAgent& a);
    void RunPlans();
    bool StartNextPlan(int& budget);
    void FinishPlan(dtStatus searched);
    void ApplyPath(NavMeshAgent& a, int count, bool reached, bool truncated);
    void FailPlan(NavMeshAgent& a);
};

// ---------------------------------------------------------------------------------------------------
// Mesh

void NavMeshWorld::Impl::Install(NavMeshBuilder::MeshPtr next) {
    crowd.reset();
    planner.reset();
    query.reset();
    plan = Plan{};
    planQueue.clear();
    planHead = 0;
    for (Ref<NavMeshAgent>& ref : agents) {
        if (NavMeshAgent* a = ref.Get()) {
            a->crowdIndex_ = -1;
            a->onField_ = false;
            a->fieldSlot_ = -1;
            a->planQueued_ = false;
            a->hasPath_ = false;
            a->velocity_ = Vec3(0.f);
        }
    }
    // The grid and its fields belong to the old mesh.
    gridSampled = false;
    for (SharedField& f : fields) f = SharedField{};
    mesh = std::move(next);
    if (!mesh) return;
    query = MakeQuery(*mesh);
    planner = MakeQuery(*mesh);
    if (!query || !planner) {
        Log::Error("NavMesh: out of memory for the path queries");
        query.reset();
        planner.reset();
        mesh.reset();
        return;
    }
    RebuildCrowd(std::max<int>(kMinCrowdCapacity, static_cast<int>(2 * registeredCount)));
}

void NavMeshWorld::Impl::CollectCarves(std::vector<NavMeshBuilder::Carve>& out, std::vector<float>& thresholds) const {
    out.clear();
    thresholds.clear();
    for (const Ref<NavMeshObstacle>& ref : obstacles) {
        const NavMeshObstacle* o = ref.Get();
        if (!o || !o->isCarving()) continue;
        Vec3 corners[8];
        o->WorldCorners(corners);
        NavMeshBuilder::Carve carve;
        std::copy(std::begin(corners), std::end(corners), carve.corners.begin());
        out.push_back(carve);
        thresholds.push_back(std::max(0.f, o->carvingMoveThreshold));
    }
}

/// The carving boxes now (in scratchCarves) differ from the ones the mesh was carved with.
bool NavMeshWorld::Impl::CarvesMoved() const {
    if (scratchCarves.size() != carves.size()) return true;
    for (std::size_t i = 0; i < carves.size(); ++i) {
        const float limit = scratchThresholds[i] * scratchThresholds[i];
        for (std::size_t c = 0; c < 8; ++c) {
            const float moved = DistSq(scratchCarves[i].corners[c], carves[i].corners[c]);
            if (moved > limit || (limit == 0.f && moved > 0.f)) return true;
        }
    }
    return false;
}

void NavMeshWorld::Impl::RefreshCarves() {
    if (!baked) return;
    if (carves.empty() && obstacles.empty()) return;
    CollectCarves(scratchCarves, scratchThresholds);
    if (!CarvesMoved()) return;
    carves.swap(scratchCarves);
    Rebuild();
}

bool NavMeshWorld::Impl::Snap(Vec3 point, const float* extents, dtPolyRef& ref, Vec3& nearest) const {
    ref = 0;
    if (!query) return false;
    if (dtStatusFailed(query->findNearestPoly(F(point), extents, &filter, &ref, F(nearest)))) ref = 0;
    return ref != 0;
}

// ---------------------------------------------------------------------------------------------------
// Crowd

void NavMeshWorld::Impl::RebuildCrowd(int capacity) {
    crowd.reset(dtAllocCrowd());
    crowdRadius = std::max(0.1f, settings.agentRadius);
    for (const Ref<NavMeshAgent>& ref : agents)
        if (const NavMeshAgent* a = ref.Get()) crowdRadius = std::max(crowdRadius, a->radius);
    if (!crowd || !crowd->init(capacity, crowdRadius, mesh.get())) {
        Log::Error("NavMesh: out of memory for the crowd");
        crowd.reset();
        return;
    }
    crowdCapacity = capacity;
    SetAvoidanceLevels(*crowd);
    for (Ref<NavMeshAgent>& ref : agents) {
        NavMeshAgent* a = ref.Get();
        if (!a) continue;
        a->crowdIndex_ = -1;
        Place(*a, a->onField_ ? a->fieldPosition_ : a->transform().position());
    }
}

bool NavMeshWorld::Impl::Place(NavMeshAgent& a, Vec3 at) {
    if (!crowd) return false;
    const float extents[3] = {std::max(1.f, 2.f * a.radius), std::max(1.f, a.height), std::max(1.f, 2.f * a.radius)};
    dtPolyRef ref = 0;
    Vec3 nearest;
    if (!Snap(at, extents, ref, nearest)) return false;
    if (a.onField_) {
        a.fieldPosition_ = FieldSpot(nearest);
        a.velocity_ = Vec3(0.f);
        a.transform().SetPosition(a.fieldPosition_);
        a.syncedPosition_ = a.fieldPosition_;
        return true;
    }
    const dtCrowdAgentParams params = ParamsOf(a, true);
    const int index = crowd->addAgent(F(nearest), &params);
    if (index < 0) return false;
    if (crowd->getAgent(index)->state != DT_CROWDAGENT_STATE_WALKING) {
        crowd->removeAgent(index);
        return false;
    }
    a.crowdIndex_ = index;
    a.velocity_ = Vec3(0.f);
    a.hasPath_ = false;
    a.arrived_ = false;
    a.transform().SetPosition(nearest);
    a.syncedPosition_ = nearest;
    if (a.hasDestination_) QueuePlan(a);
    return true;
}

void NavMeshWorld::Impl::RemoveFromCrowd(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && crowd) crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.hasPath_ = false;
    a.velocity_ = Vec3(0.f);
}

// ---------------------------------------------------------------------------------------------------
// Per frame

void NavMeshWorld::Impl::PrepareAgents(float dt) {
    // Index loop with the count taken first: nothing registers during the stage, but stay safe if it did.
    const std::size_t count = agents.size();
    for (std::size_t i = 0; i < count; ++i) {
        NavMeshAgent* a = agents[i].Get();
        if (!a) continue;
        if (!a->isOnNavMesh() && !Place(*a, a->transform().position())) continue;
        Prepare(*a, dt);
    }
}

void NavMeshWorld::Impl::Prepare(NavMeshAgent& a, float dt) {
    a.planAge_ = std::min(a.planAge_ + dt, FLT_MAX);
    // A transform moved by game code takes the agent along.
    const Vec3 at = a.transform().position();
    if (DistSq(at, a.syncedPosition_) > kMovedDistance * kMovedDistance) {
        RemoveFromCrowd(a);
        if (!Place(a, at)) {
            a.onField_ = false;
            a.syncedPosition_ = at;
            return;
        }
    }
    // An agent on a field is steered with the others on fields, after the crowd.
    if (a.onField_) return;
    dtCrowdAgent& ag = CrowdAgent(a);
    const dtCrowdAgentParams params = ParamsOf(a, !a.velocityRequested_ && !a.isStopped);
    crowd->updateAgentParameters(a.crowdIndex_, &params);
    if (a.isStopped) return Halt(a, ag);
    if (a.wasStopped_) {
        a.wasStopped_ = false;
        if (a.hasDestination_) QueuePlan(a);
    }
    if (a.velocityRequested_) return MoveAtVelocity(a, ag);
    if (a.movedAtVelocity_) {
        a.movedAtVelocity_ = false;
        if (a.hasDestination_)
            QueuePlan(a);
        else
            crowd->resetMoveTarget(a.crowdIndex_);
    }
    Follow(a, ag);
}

void NavMeshWorld::Impl::Halt(NavMeshAgent& a, dtCrowdAgent& ag) {
    if (ag.targetState != DT_CROWDAGENT_TARGET_NONE) crowd->resetMoveTarget(a.crowdIndex_);
    ZeroVelocity(ag);
    a.wasStopped_ = true;
    a.velocityRequested_ = false;
    a.hasPath_ = false;
}

void NavMeshWorld::Impl::MoveAtVelocity(NavMeshAgent& a, dtCrowdAgent& ag) {
    const Vec3 v = a.requestedVelocity_;
    crowd->requestMoveVelocity(a.crowdIndex_, F(v));
    // Set the velocity itself too, so that acceleration does not ramp it up: it moves this frame.
    dtVcopy(ag.vel, F(v));
    dtVcopy(ag.dvel, F(v));
    dtVcopy(ag.nvel, F(v));
    a.velocityRequested_ = false;
    a.movedAtVelocity_ = true;
    a.hasPath_ = false;
}

void NavMeshWorld::Impl::Follow(NavMeshAgent& a, dtCrowdAgent& ag) {
    if (!a.hasDestination_ || a.planQueued_ || !a.destinationChanged_) return;
    const Vec3 at = V(ag.npos);
    const bool reachable = a.pathStatus_ == NavMeshAgent::PathStatus::Complete;
    const bool throttled = !reachable && a.planAge_ < kMinReplanSeconds;
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) {
        // No path running: arrived, or never planned.
        if (a.arrived_ && Dist2D(at, a.destination_) <= StopDistance(a)) {
            a.destinationChanged_ = false;
            return;
        }
        if (!throttled) QueuePlan(a);
        return;
    }
    const float moved = glm::distance(a.destination_, a.pathDestination_);
    if (moved <= std::max(kRetargetMin, kRetargetShare * Dist2D(at, a.destination_))) return;
    if (reachable && a.planAge_ < kReplanSeconds && Retarget(a, ag)) return;
    if (!throttled) QueuePlan(a);
}

/// Bends the end of the running path to the new destination when it can be reached straight from the
/// old one over the mesh; false when a new plan is needed.
bool NavMeshWorld::Impl::Retarget(NavMeshAgent& a, dtCrowdAgent& ag) {
    dtPolyRef ref = 0;
    Vec3 nearest;
    if (!Snap(a.destination_, kSnapExtents, ref, nearest)) return false;
    if (!ag.corridor.moveTargetPosition(F(nearest), query.get(), &filter)) return false;
    if (Dist2D(V(ag.corridor.getTarget()), nearest) > kRetargetMin) return false;
    ag.targetRef = ag.corridor.getLastPoly();
    dtVcopy(ag.targetPos, ag.corridor.getTarget());
    a.pathDestination_ = a.destination_;
    a.destinationChanged_ = false;
    return true;
}

void NavMeshWorld::Impl::FinishAgents(float dt) {
    const std::size_t count = agents.size();
    for (std::size_t i = 0; i < count; ++i) {
        NavMeshAgent* a = agents[i].Get();
        if (a && a->crowdIndex_ >= 0) Finish(*a, dt);
    }
}

void NavMeshWorld::Impl::Finish(NavMeshAgent& a, float dt) {
    dtCrowdAgent& ag = CrowdAgent(a);
    float left = 0.f;
    if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && DistanceToEnd(ag, left) && left <= StopDistance(a)) {
        crowd->resetMoveTarget(a.crowdIndex_);
        ZeroVelocity(ag);
        a.arrived_ = true;
        // A path cut short by its length goes on from here.
        if (ag.partial && a.pathStatus_ == NavMeshAgent::PathStatus::Complete) a.destinationChanged_ = true;
    }
    a.hasPath_ = ag.targetState == DT_CROWDAGENT_TARGET_VALID;
    a.velocity_ = V(ag.vel);
    const Vec3 at = V(ag.npos);
    Transform& t = a.transform();
    t.SetPosition(at);
    a.syncedPosition_ = at;
    const Vec3 flat(a.velocity_.x, 0.f, a.velocity_.z);
    if (!a.updateRotation || dt <= 0.f || LengthSq(flat) < kTurnSpeed * kTurnSpeed) return;
    t.SetRotation(Math::RotateTowards(t.rotation(), Math::LookRotation(flat), a.angularSpeed * dt));
}

void NavMeshWorld::Impl::Compact() {
    if (agentsHaveHoles) {
        std::erase_if(agents, [](const Ref<NavMeshAgent>& r) { return r.IsNone(); });
        for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->worldSlot_ = i;
    }
    if (obstaclesHaveHoles) std::erase_if(obstacles, [](const Ref<NavMeshObstacle>& r) { return r.IsNone(); });
    agentsHaveHoles = obstaclesHaveHoles = false;
}

// ---------------------------------------------------------------------------------------------------
// Shared flow fields: agents bound for one cell of the grid walk down one field towards it, kept apart
// by pushes found through a spatial hash, and kept on the grid's walkable cells, so off walls.

bool NavMeshWorld::Impl::EnsureGrid() {
    if (!gridSampled && mesh && query) {
        // Neighbouring cells are joined when a step, or the steepest walkable slope across a cell, climbs
        // no higher.
        const float slope = std::tan(std::clamp(settings.agentMaxSlope, 0.f, 89.f) * Math::Deg2Rad);
        grid.Sample(*mesh, *query, settings.agentMaxClimb + NavMeshGrid::kCellSize * slope);
        gridSampled = true;
    }
    return gridSampled && !grid.empty();
}

void NavMeshWorld::Impl::ChooseModes() {
    const bool haveGrid = EnsureGrid();
    walkers.clear();
    destinations.clear();
    for (SharedField& f : fields) {
        f.followers = 0;
        f.wanted = false;
    }
    // The destination cells and how many agents are bound for each: few cells, most agents in one.
    for (const Ref<NavMeshAgent>& ref : agents) {
        NavMeshAgent* a = ref.Get();
        if (!a || !a->isOnNavMesh()) continue;
        a->destinationCell_ = NavMeshGrid::kNone;
        if (a->onField_ && a->fieldSlot_ >= 0) ++fields[static_cast<std::size_t>(a->fieldSlot_)].followers;
        if (!haveGrid || !a->hasDestination_ || a->velocityRequested_) continue;
        a->destinationCell_ = grid.NearestWalkable(a->destination_, kNearestRings);
        if (a->destinationCell_ != NavMeshGrid::kNone) ++Sharing(a->destinationCell_);
    }

    for (const Ref<NavMeshAgent>& ref : agents) {
        NavMeshAgent* a = ref.Get();
        if (!a || !a->isOnNavMesh()) continue;
        const std::int32_t cell = a->destinationCell_;
        const int sharing = cell == NavMeshGrid::kNone ? 0 : Sharing(cell);
        const bool group =
            sharing >= kSharedDestinationAgents || (a->onField_ && 2 * sharing >= kSharedDestinationAgents);
        if (!group) {
            if (a->onField_) ToCrowd(*a);
            continue;
        }
        const int slot = FieldFor(cell);
        const Vec3 at = a->onField_ ? a->fieldPosition_ : V(CrowdAgent(*a).npos);
        const std::int32_t here = grid.CellAt(at);
        if (slot >= 0 && !fields[static_cast<std::size_t>(slot)].field.complete())
            fields[static_cast<std::size_t>(slot)].field.Need(here);
        // Until the field for where the destination went is ready, the agent goes on as it went.
        if (slot < 0 || !fields[static_cast<std::size_t>(slot)].field.complete()) {
            if (a->onField_) walkers.push_back(a);
            continue;
        }
        if (fields[static_cast<std::size_t>(slot)].field.Distance(here) >= FlowField::kUnreached) {
            // Not joined to its destination on the grid (too narrow a way, another floor): the crowd plans.
            if (a->onField_) ToCrowd(*a);
            continue;
        }
        if (!a->onField_) ToField(*a, at);
        Follow(*a, slot);
        walkers.push_back(a);
    }

    int budget = kFieldCellsPerFrame;
    for (SharedField& f : fields)
        if (f.live && f.wanted && !f.field.complete()) budget -= f.field.Build(budget);
}

int& NavMeshWorld::Impl::Sharing(std::int32_t cell) {
    // Mostly one cell: the last one asked for is looked at first.
    if (lastDestination < destinations.size() && destinations[lastDestination].first == cell)
        return destinations[lastDestination].second;
    for (std::size_t i = 0; i < destinations.size(); ++i) {
        if (destinations[i].first != cell) continue;
        lastDestination = i;
        return destinations[i].second;
    }
    lastDestination = destinations.size();
    destinations.emplace_back(cell, 0);
    return destinations.back().second;
}

int NavMeshWorld::Impl::FieldFor(std::int32_t cell) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i].live || fields[i].field.destination() != cell) continue;
        fields[i].wanted = true;
        return static_cast<int>(i);
    }
    // A slot nobody walks on or asks for this frame is free; the one started longest ago goes first.
    int free = -1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const SharedField& f = fields[i];
        if (f.followers > 0 || f.wanted) continue;
        if (free < 0 || f.started < fields[static_cast<std::size_t>(free)].started) free = static_cast<int>(i);
    }
    if (free < 0) return -1;
    SharedField& f = fields[static_cast<std::size_t>(free)];
    f.field.Start(grid, cell);
    f.live = true;
    f.wanted = true;
    f.started = ++fieldsStarted;
    return free;
}

void NavMeshWorld::Impl::Follow(NavMeshAgent& a, int slot) {
    if (a.fieldSlot_ == slot) return;
    if (a.fieldSlot_ >= 0) --fields[static_cast<std::size_t>(a.fieldSlot_)].followers;
    a.fieldSlot_ = slot;
    ++fields[static_cast<std::size_t>(slot)].followers;
}

void NavMeshWorld::Impl::ToField(NavMeshAgent& a, Vec3 at) {
    const Vec3 moving = a.crowdIndex_ >= 0 ? V(CrowdAgent(a).vel) : Vec3(0.f);
    RemoveFromCrowd(a);
    a.onField_ = true;
    a.fieldSlot_ = -1;
    a.planQueued_ = false;
    a.fieldPosition_ = FieldSpot(at);
    a.velocity_ = moving;
}

void NavMeshWorld::Impl::ToCrowd(NavMeshAgent& a) {
    if (a.fieldSlot_ >= 0) --fields[static_cast<std::size_t>(a.fieldSlot_)].followers;
    a.fieldSlot_ = -1;
    a.onField_ = false;
    a.hasPath_ = false;
    const Vec3 at = a.fieldPosition_;
    if (!Place(a, at)) a.syncedPosition_ = at;
}

Vec3 NavMeshWorld::Impl::FieldSpot(Vec3 p) const {
    const std::int32_t cell = grid.NearestWalkable(p, kNearestRings);
    if (cell == NavMeshGrid::kNone) return p;
    if (cell == grid.CellAt(p)) return {p.x, grid.Height(cell), p.z};
    return grid.Centre(cell);
}

void NavMeshWorld::Impl::StepFields(float dt) {
    // The agents ChooseModes left on fields; none has left the world since (no game code ran).
    if (dt > 0.f && !walkers.empty()) {
        for (NavMeshAgent* a : walkers) Steer(*a, dt);
        Separate();
        for (std::size_t i = 0; i < walkers.size(); ++i) MoveWalker(*walkers[i], pushes[i], dt);
    }
    // This frame's only: agents may leave the world before the next stage.
    walkers.clear();
}

void NavMeshWorld::Impl::Steer(NavMeshAgent& a, float dt) {
    const Vec3 at = a.fieldPosition_;
    const Vec3 goal = a.destination_;
    Vec3 wanted(0.f);
    if (a.isStopped) {
        a.velocity_ = Vec3(0.f);
        a.wasStopped_ = true;
        a.hasPath_ = false;
        return;
    }
    a.wasStopped_ = false;
    if (!a.hasDestination_ || Dist2D(at, goal) <= StopDistance(a)) {
        // Arrived: it halts there, as an agent of the crowd does at the end of its path.
        a.velocity_ = Vec3(0.f);
        a.arrived_ = a.hasDestination_;
        a.hasPath_ = false;
        a.destinationChanged_ = false;
        return;
    }
    if (a.fieldSlot_ >= 0) {
        const FlowField& field = fields[static_cast<std::size_t>(a.fieldSlot_)].field;
        const Vec3 way = field.Direction(grid.CellAt(at), at, goal);
        wanted = way * std::max(0.f, a.speed);
        const bool following = way != Vec3(0.f);
        a.hasPath_ = following;
        a.arrived_ = false;
        if (following) {
            a.destinationChanged_ = false;
            a.pathStatus_ = NavMeshAgent::PathStatus::Complete;
        }
    }
    // Towards the wanted velocity, no faster than the acceleration allows.
    Vec3 change = wanted - a.velocity_;
    change.y = 0.f;
    const float most = std::max(0.f, a.acceleration) * dt;
    const float length = glm::length(change);
    if (length > most) change *= most / length;
    a.velocity_ += change;
}

void NavMeshWorld::Impl::Separate() {
    // Agents on fields are hashed first, then those of the crowd, which stand firm: the ones on fields give
    // way to them.
    firm.clear();
    float reach = 0.05f;
    for (const NavMeshAgent* a : walkers) reach = std::max(reach, a->radius);
    for (const Ref<NavMeshAgent>& ref : agents) {
        const NavMeshAgent* a = ref.Get();
        if (!a || a->crowdIndex_ < 0) continue;
        firm.push_back({V(crowd->getAgent(a->crowdIndex_)->npos), a->radius});
        reach = std::max(reach, a->radius);
    }
    hash.Begin(2.f * reach);
    for (const NavMeshAgent* a : walkers) hash.Add(a->fieldPosition_);
    for (const Firm& f : firm) hash.Add(f.at);
    hash.Finish();
    const std::size_t count = walkers.size();
    pushes.assign(count, Vec3(0.f));
    for (std::size_t i = 0; i < count; ++i) {
        const NavMeshAgent& a = *walkers[i];
        const Vec3 at = a.fieldPosition_;
        Vec3 push(0.f);
        hash.ForEachNear(at, [&](std::uint32_t j) {
            if (j == i) return;
            const bool onField = j < count;
            const Vec3 other = onField ? walkers[j]->fieldPosition_ : firm[j - count].at;
            const float apart = a.radius + (onField ? walkers[j]->radius : firm[j - count].radius);
            const float dx = at.x - other.x, dz = at.z - other.z;
            const float d2 = dx * dx + dz * dz;
            if (d2 >= apart * apart) return;
            const float d = std::sqrt(d2);
            // Two on one spot part along a direction of their own.
            const float angle = static_cast<float>(i * 7 + j * 13) * 0.7853982f;
            const Vec3 away = d > 1e-4f ? Vec3(dx / d, 0.f, dz / d) : Vec3(std::cos(angle), 0.f, std::sin(angle));
            // Each of two on fields takes half the overlap; one facing a crowd agent takes all of it.
            push += away * ((apart - d) * (onField ? 0.5f : 1.f));
        });
        const float most = a.radius;
        const float length = glm::length(push);
        pushes[i] = length > most ? push * (most / length) : push;
    }
}

void NavMeshWorld::Impl::MoveWalker(NavMeshAgent& a, Vec3 push, float dt) {
    const Vec3 move = a.velocity_ * dt + push;
    const float length = std::sqrt(move.x * move.x + move.z * move.z);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (kFieldStepCells * NavMeshGrid::kCellSize))));
    Vec3 at = a.fieldPosition_;
    const Vec3 step(move.x / static_cast<float>(steps), 0.f, move.z / static_cast<float>(steps));
    for (int i = 0; i < steps; ++i) at = grid.Move(at, at + step);
    const std::int32_t cell = grid.CellAt(at);
    if (grid.Walkable(cell)) at.y = grid.Height(cell);
    a.fieldPosition_ = at;
    Transform& t = a.transform();
    a.syncedPosition_ = at;
    const Vec3 flat(a.velocity_.x, 0.f, a.velocity_.z);
    // The turn is read before the move, while the transform's world placement is still at hand.
    if (a.updateRotation && LengthSq(flat) >= kTurnSpeed * kTurnSpeed)
        t.SetRotation(Math::RotateTowards(t.rotation(), Math::LookRotation(flat), a.angularSpeed * dt));
    t.SetPosition(at);
}

float NavMeshWorld::Impl::FieldRemaining(const NavMeshAgent& a) const {
    if (a.fieldSlot_ < 0) return 0.f;
    const float along = fields[static_cast<std::size_t>(a.fieldSlot_)].field.Distance(grid.CellAt(a.fieldPosition_));
    const float straight = Dist2D(a.fieldPosition_, a.destination_);
    return along >= FlowField::kUnreached ? straight : std::max(along, straight);
}

// ---------------------------------------------------------------------------------------------------
// Path planning: one sliced search at a time, within an iteration budget per frame.

void NavMeshWorld::Impl::QueuePlan(NavMeshAgent& a) {
    if (a.planQueued_) return;
    a.planQueued_ = true;
    planQueue.emplace_back(&a);
}

void NavMeshWorld::Impl::RunPlans() {
    int budget = NavMeshWorld::kPlanIterationsPerFrame;
    while (budget > 0) {
        if (!plan.running && !StartNextPlan(budget)) break;
        int done = 0;
        const dtStatus status = planner->updateSlicedFindPath(budget, &done);
        budget -= std::max(1, done);
        if (dtStatusInProgress(status)) break;
        FinishPlan(status);
    }
    if (planHead == planQueue.size()) {
        planQueue.clear();
        planHead = 0;
    } else if (planHead > 64 && 2 * planHead > planQueue.size()) {
        planQueue.erase(planQueue.begin(), planQueue.begin() + static_cast<std::ptrdiff_t>(planHead));
        planHead = 0;
    }
}

/// Starts the search of the next agent waiting; false when none is.
bool NavMeshWorld::Impl::StartNextPlan(int& budget) {
    while (planHead < planQueue.size() && budget > 0) {
        NavMeshAgent* a = planQueue[planHead++].Get();
        if (!a || !a->planQueued_) continue;
        if (a->crowdIndex_ < 0 || a->isStopped || !a->hasDestination_) {
            a->planQueued_ = false;
            continue;
        }
        --budget;
        a->planAge_ = 0.f;
        a->destinationChanged_ = false;
        a->pathDestination_ = a->destination_;
        a->arrived_ = false;
        Vec3 end;
        dtPolyRef endRef = 0;
        const dtCrowdAgent& ag = CrowdAgent(*a);
        if (!Snap(a->destination_, kSnapExtents, endRef, end) ||
            dtStatusFailed(planner->initSlicedFindPath(ag.corridor.getFirstPoly(), endRef, ag.npos, F(end), &filter))) {
            FailPlan(*a);
            continue;
        }
        plan = Plan{Ref<NavMeshAgent>(a), endRef, end, true};
        return true;
    }
    return false;
}

void NavMeshWorld::Impl::FinishPlan(dtStatus searched) {
    plan.running = false;
    NavMeshAgent* a = plan.agent.Get();
    if (!a || !a->planQueued_ || a->crowdIndex_ < 0) return;
    int count = 0;
    const dtStatus status = planner->finalizeSlicedFindPath(polys.data(), &count, kMaxAgentPath);
    if (dtStatusFailed(searched) || dtStatusFailed(status) || count == 0) return FailPlan(*a);
    // The agent may have walked on while the search ran over several frames: start where it is now.
    const dtPolyRef now = CrowdAgent(*a).corridor.getFirstPoly();
    auto it = std::find(polys.begin(), polys.begin() + count, now);
    if (it == polys.begin() + count) {
        a->planQueued_ = false;
        return QueuePlan(*a);
    }
    const int skip = static_cast<int>(it - polys.begin());
    std::copy(polys.begin() + skip, polys.begin() + count, polys.begin());
    count -= skip;
    ApplyPath(*a, count, polys[static_cast<std::size_t>(count - 1)] == plan.endRef,
              dtStatusDetail(status, DT_BUFFER_TOO_SMALL));
}

/// Hands the first `count` polygons of `polys` to the agent as its corridor.
void NavMeshWorld::Impl::ApplyPath(NavMeshAgent& a, int count, bool reached, bool truncated) {
    dtCrowdAgent& ag = CrowdAgent(a);
    const dtPolyRef last = polys[static_cast<std::size_t>(count - 1)];
    Vec3 target = plan.end;
    if (!reached) query->closestPointOnPoly(last, F(plan.end), F(target), nullptr);
    ag.corridor.setCorridor(F(target), polys.data(), count);
    ag.boundary.reset();
    // The crowd takes the end polygon as the goal: it never plans again by itself.
    ag.partial = !reached;
    ag.targetRef = last;
    dtVcopy(ag.targetPos, F(target));
    ag.targetState = DT_CROWDAGENT_TARGET_VALID;
    ag.targetReplan = false;
    ag.targetReplanTime = 0.f;
    ag.targetPathqRef = DT_PATHQ_INVALID;
    a.planQueued_ = false;
    a.hasPath_ = true;
    a.arrived_ = false;
    a.pathStatus_ = reached || truncated ? NavMeshAgent::PathStatus::Complete : NavMeshAgent::PathStatus::Partial;
}

void NavMeshWorld::Impl::FailPlan(NavMeshAgent& a) {
    a.planQueued_ = false;
    a.hasPath_ = false;
    a.pathStatus_ = NavMeshAgent::PathStatus::Invalid;
    if (a.crowdIndex_ >= 0) crowd->resetMoveTarget(a.crowdIndex_);
}

// ---------------------------------------------------------------------------------------------------
// The module

NavMeshWorld::NavMeshWorld() : impl_(std::make_unique<Impl>()) {
    Engine::Current().AddStageHook(Engine::Stage::Navigation, [this] { Update(Time::deltaTime()); });
}

NavMeshWorld::~NavMeshWorld() = default;

void NavMeshWorld::Update(float deltaTime) {
    Impl& m = *impl_;
    m.RefreshCarves();
    if (m.crowd) {
        m.ChooseModes();
        m.PrepareAgents(deltaTime);
        m.RunPlans();
        if (deltaTime > 0.f) m.crowd->update(deltaTime, nullptr);
        m.FinishAgents(deltaTime);
        m.StepFields(deltaTime);
    }
    m.Compact();
}

bool NavMeshWorld::hasMesh() const { return impl_->mesh != nullptr; }

int NavMeshWorld::polygonCount() const {
    if (!impl_->mesh) return 0;
    const dtNavMesh& mesh = *impl_->mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
    return count;
}

std::size_t NavMeshWorld::agentCount() const { return impl_->registeredCount; }

std::size_t NavMeshWorld::fieldAgentCount() const {
    std::size_t count = 0;
    for (const Ref<NavMeshAgent>& ref : impl_->agents)
        if (const NavMeshAgent* a = ref.Get(); a && a->onField_) ++count;
    return count;
}

void NavMeshWorld::Triangles(std::vector<Vec3>& corners) const {
    corners.clear();
    if (!impl_->mesh) return;
    const dtNavMesh& mesh = *impl_->mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            // A fan over the polygon's corners: the polygons are convex.
            const auto corner = [&](int k) { return V(&tile->verts[3 * poly.verts[k]]); };
            for (int k = 2; k < poly.vertCount; ++k)
                corners.insert(corners.end(), {corner(0), corner(k - 1), corner(k)});
        }
    }
}

bool NavMeshWorld::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
    Impl& m = *impl_;
    corners.clear();
    m.RefreshCarves();
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start, end;
    if (!m.Snap(from, kSnapExtents, startRef, start) || !m.Snap(to, kSnapExtents, endRef, end)) return false;
    int count = 0;
    m.query->findPath(startRef, endRef, F(start), F(end), &m.filter, m.polys.data(), &count, kMaxQueryPath);
    if (count == 0) return false;
    const bool reached = m.polys[static_cast<std::size_t>(count - 1)] == endRef;
    if (!reached) {
        const Vec3 wanted = end;
        m.query->closestPointOnPoly(m.polys[static_cast<std::size_t>(count - 1)], F(wanted), F(end), nullptr);
    }
    int cornerCount = 0;
    m.query->findStraightPath(F(start), F(end), m.polys.data(), count, m.cornerVerts.data(), m.cornerFlags.data(),
                              m.cornerPolys.data(), &cornerCount, kMaxCorners);
    for (int i = 0; i < cornerCount; ++i) corners.push_back(V(&m.cornerVerts[static_cast<std::size_t>(3 * i)]));
    return reached;
}

bool NavMeshWorld::SamplePosition(Vec3 point, float maxDistance, Vec3& hit) {
    Impl& m = *impl_;
    m.RefreshCarves();
    if (maxDistance < 0.f) return false;
    const float r = std::max(maxDistance, 1e-3f);
    const float extents[3] = {r, r, r};
    dtPolyRef ref = 0;
    Vec3 nearest;
    if (!m.Snap(point, extents, ref, nearest) || glm::distance(nearest, point) > maxDistance) return false;
    hit = nearest;
    return true;
}

bool NavMeshWorld::Raycast(Vec3 from, Vec3 to, Vec3& hit) {
    Impl& m = *impl_;
    m.RefreshCarves();
    hit = from;
    dtPolyRef startRef = 0;
    Vec3 start;
    if (!m.Snap(from, kSnapExtents, startRef, start)) return true;
    float t = 0.f;
    float normal[3];
    int visited = 0;
    m.query->raycast(startRef, F(start), F(to), &m.filter, &t, normal, m.polys.data(), &visited, kMaxQueryPath);
    if (t >= 1.f) {
        hit = to;
        return false;
    }
    hit = start + (to - start) * t;
    return true;
}

bool NavMeshWorld::Bake(NavMeshSurface& surface, NavMeshGeometry geometry, const NavMeshBuildSettings& settings) {
    Impl& m = *impl_;
    m.owner = Ref<NavMeshSurface>(surface);
    m.baked = true;
    m.geometry = std::move(geometry);
    m.settings = settings;
    m.CollectCarves(m.carves, m.scratchThresholds);
    m.Rebuild();
    return m.mesh != nullptr;
}

void NavMeshWorld::RemoveMesh(const NavMeshSurface& surface) {
    Impl& m = *impl_;
    if (!(m.owner == &surface)) return;
    m.owner = nullptr;
    m.baked = false;
    m.geometry.Clear();
    m.carves.clear();
    m.Install(nullptr);
}

bool NavMeshWorld::IsMeshOf(const NavMeshSurface& surface) const { return impl_->mesh && impl_->owner == &surface; }

void NavMeshWorld::Register(NavMeshAgent& agent) {
    Impl& m = *impl_;
    if (agent.registered_) return;
    agent.registered_ = true;
    agent.syncedPosition_ = agent.transform().position();
    agent.worldSlot_ = m.agents.size();
    m.agents.emplace_back(&agent);
    ++m.registeredCount;
    if (!m.mesh) return;
    const bool full = static_cast<int>(m.registeredCount) > m.crowdCapacity;
    if (!m.crowd || full || agent.radius > m.crowdRadius)
        m.RebuildCrowd(std::max<int>(kMinCrowdCapacity, static_cast<int>(2 * m.registeredCount)));
    else
        m.Place(agent, agent.transform().position());
}

void NavMeshWorld::Unregister(NavMeshAgent& agent) {
    Impl& m = *impl_;
    if (!agent.registered_) return;
    agent.registered_ = false;
    m.RemoveFromCrowd(agent);
    agent.onField_ = false;
    agent.fieldSlot_ = -1;
    agent.planQueued_ = false;
    --m.registeredCount;
    if (agent.worldSlot_ < m.agents.size() && m.agents[agent.worldSlot_].Id() == agent.Id())
        m.agents[agent.worldSlot_] = nullptr;
    m.agentsHaveHoles = true;
}

void NavMeshWorld::Register(NavMeshObstacle& obstacle) {
    for (const Ref<NavMeshObstacle>& ref : impl_->obstacles)
        if (ref == &obstacle) return;
    impl_->obstacles.emplace_back(&obstacle);
}

void NavMeshWorld::Unregister(NavMeshObstacle& obstacle) {
    for (Ref<NavMeshObstacle>& ref : impl_->obstacles)
        if (ref == &obstacle) ref = nullptr;
    impl_->obstaclesHaveHoles = true;
}

bool NavMeshWorld::Warp(NavMeshAgent& agent, Vec3 position) {
    Impl& m = *impl_;
    m.RemoveFromCrowd(agent);
    if (m.Place(agent, position)) return true;
    agent.onField_ = false;
    agent.syncedPosition_ = position;
    return false;
}

void NavMeshWorld::DropPath(NavMeshAgent& agent) {
    Impl& m = *impl_;
    agent.hasPath_ = false;
    agent.arrived_ = false;
    agent.pathStatus_ = NavMeshAgent::PathStatus::Invalid;
    if (agent.crowdIndex_ >= 0 && m.crowd) m.crowd->resetMoveTarget(agent.crowdIndex_);
}

float NavMeshWorld::RemainingDistance(const NavMeshAgent& agent) {
    Impl& m = *impl_;
    if (agent.onField_) return m.FieldRemaining(agent);
    if (agent.crowdIndex_ < 0 || !m.crowd) return 0.f;
    dtCrowdAgent& ag = m.CrowdAgent(agent);
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return 0.f;
    const int n = ag.corridor.findCorners(m.cornerVerts.data(), m.cornerFlags.data(), m.cornerPolys.data(), kMaxCorners,
                                          m.query.get(), &m.filter);
    float distance = 0.f;
    Vec3 at = V(ag.npos);
    for (int i = 0; i < n; ++i) {
        const Vec3 c = V(&m.cornerVerts[static_cast<std::size_t>(3 * i)]);
        distance += glm::distance(at, c);
        at = c;
    }
    return distance;
}

}  // namespace engine
