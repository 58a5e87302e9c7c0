#include "engine/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "BoxHash.h"
#include "ShapeOverlap.h"

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {

/// Contact points at or below this distance count as an overlap. [Units: wu]
constexpr btScalar kTouchDistance = 1e-4f;
/// Smallest shape dimension built, so that a zero scale gives no degenerate shape. [Units: wu]
constexpr float kMinDimension = 1e-4f;
/// [Units: kg]
constexpr float kMinMass = 1e-4f;
/// Bullet's collision margin on boxes; thin boxes get a smaller one so their outer size stays exact.
constexpr btScalar kBoxMargin = 0.04f;

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

/// What a collider's Bullet object was built from; any change rebuilds it.
struct Build {
    Motion motion = Motion::Static;
    bool trigger = false;
    /// Kept out of Bullet: the world tests it itself (a trigger on a swarm layer).
    bool swarm = false;
    bool gravity = true;
    float mass = 0.f;
    Collider::WorldShape shape;
    bool operator==(const Build&) const = default;
};

/// The transform values a body was last placed from (or written back to), to see what game code changed.
struct Placement {
    Vec3 origin{0.f};
    Quat rotation = Math::Identity();
    Vec3 scale{1.f};
    Vec3 center{0.f};
    bool operator==(const Placement&) const = default;
};

/// One collider's stay in the world.
struct Body {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    std::uint64_t serial = 0;
    Build build;
    Placement placed;
    std::unique_ptr<btCollisionShape> shape;
    /// A btRigidBody for kinematic and dynamic colliders, a plain collision object for static ones; none
    /// for a swarm collider.
    std::unique_ptr<btCollisionObject> object;
    /// Built for its present Build (a swarm collider has no Bullet object to show it).
    bool built = false;

    btRigidBody* rigid() const { return btRigidBody::upcast(object.get()); }
};

/// Two overlapping colliders, at least one a trigger, named by their serials (lower first).
struct Pair {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    Ref<Collider> colliderA;
    Ref<Collider> colliderB;

    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool SameAs(const Pair& o) const { return a == o.a && b == o.b; }
};

const Body* BodyOf(const btCollisionObject* object) {
    return object ? static_cast<const Body*>(object->getUserPointer()) : nullptr;
}

const Body* BodyOf(const btBroadphaseProxy* proxy) {
    return BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

/// One is the other or one of its ancestors.
bool SameHierarchy(const Body& a, const Body& b) {
    const Collider* ca = a.collider.Get();
    const Collider* cb = b.collider.Get();
    if (!ca || !cb) return false;
    return ca->transform().IsChildOf(cb->transform()) || cb->transform().IsChildOf(ca->transform());
}

/// Layers whose colliders never meet, as one bit per pair of layers.
struct LayerMatrix {
    std::array<std::uint32_t, PhysicsWorld::LayerCount> ignored{};
    /// One bit per swarm layer.
    std::uint32_t swarms = 0;

    bool IsSwarm(int layer) const { return layer >= 0 && layer < PhysicsWorld::LayerCount && ((swarms >> layer) & 1u); }
    /// Layer `a` meets some swarm layer.
    bool MeetsSwarm(int a) const {
        if (a < 0 || a >= PhysicsWorld::LayerCount) return swarms != 0;
        return (swarms & ~ignored[static_cast<std::size_t>(a)]) != 0;
    }

    bool Ignores(int a, int b) const {
        if (a < 0 || b < 0 || a >= PhysicsWorld::LayerCount || b >= PhysicsWorld::LayerCount) return false;
        return (ignored[static_cast<std::size_t>(a)] >> b) & 1u;
    }
};

int LayerOf(const Body& body) {
    const Collider* c = body.collider.Get();
    return c ? c->gameObject().layer() : 0;
}

/// Which pairs the broadphase hands on: an object never meets its own colliders or those of its
/// ancestors, two immovable solid colliders never need testing, and layers told to ignore each
/// other never meet.
struct PairFilter final : btOverlapFilterCallback {
    const LayerMatrix* layers = nullptr;

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Body* a = BodyOf(p0);
        const Body* b = BodyOf(p1);
        if (!a || !b) return true;
        bool wanted = a->build.trigger || b->build.trigger || a->build.motion == Motion::Dynamic ||
                      b->build.motion == Motion::Dynamic;
        if (!wanted || (layers && layers->Ignores(LayerOf(*a), LayerOf(*b)))) return false;
        return !SameHierarchy(*a, *b);
    }
};

Collider::WorldShape Clamped(Collider::WorldShape s) {
    using Kind = Collider::WorldShape::Kind;
    if (s.kind == Kind::Box) s.dims = glm::max(s.dims, Vec3(kMinDimension));
    if (s.kind != Kind::Box) s.dims.x = std::max(s.dims.x, kMinDimension);
    return s;
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider::WorldShape& s) {
    using Kind = Collider::WorldShape::Kind;
    if (s.kind == Kind::Sphere) return std::make_unique<btSphereShape>(s.dims.x);
    if (s.kind == Kind::Capsule) return std::make_unique<btCapsuleShape>(s.dims.x, s.dims.y);
    auto box = std::make_unique<btBoxShape>(ToBt(s.dims));
    float smallest = std::min({s.dims.x, s.dims.y, s.dims.z});
    box->setMargin(std::min(kBoxMargin, smallest * 0.2f));
    return box;
}

btTransform CentrePose(const Placement& p) {
    Vec3 centre = p.origin + p.rotation * (p.scale * p.center);
    return btTransform(ToBt(p.rotation), ToBt(centre));
}

bool Touching(const btPersistentManifold& m) {
    for (int i = 0; i < m.getNumContacts(); ++i)
        if (m.getContactPoint(i).getDistance() <= kTouchDistance) return true;
    return false;
}

/// The nearest solid collider a ray meets, skipping triggers and layers that the asking layer ignores.
struct SolidRayCallback final : btCollisionWorld::ClosestRayResultCallback {
    SolidRayCallback(const btVector3& from, const btVector3& to, const LayerMatrix& layers, int layer)
        : ClosestRayResultCallback(from, to), layers(layers), layer(layer) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const Body* body = BodyOf(proxy);
        if (!body || body->build.trigger) return false;
        return layer < 0 || !layers.Ignores(layer, LayerOf(*body));
    }

    const LayerMatrix& layers;
    int layer;
};

}  // namespace

struct PhysicsWorld::Impl {
    Impl() {
        filter.layers = &layers;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Many colliders move every frame: one tree-against-tree pass beats a query per moved collider.
        broadphase.m_deferedcollide = true;
        world.setGravity(ToBt(gravity));
        current.reserve(256);
        previous.reserve(256);
        enters.reserve(64);
    }
    ~Impl() {
        for (auto& body : bodies) {
            if (body->object) world.removeCollisionObject(body->object.get());
            if (Collider* c = body->collider.Get()) ForgetCollider(*c);
        }
        bodies.clear();
    }

    void Step(float seconds);
    void Push(Body& body);
    Build Wanted(Body& body, const Collider& collider, Vec3 scale) const;
    void Rebuild(Body& body, const Build& want);
    void Place(Body& body);
    void ApplyInput(Body& body);
    void Unbuild(Body& body);
    void WakeTouching(const btCollisionObject& object);
    void WriteBack(Body& body);
    void CollectPairs();
    /// Adds to `current` the overlaps of swarm colliders with every collider of a layer they meet.
    void CollectSwarmPairs();
    void AddPair(const Body& a, const ShapeOverlap::Placed& placedA, const Body& b,
                 const ShapeOverlap::Placed& placedB);
    static ShapeOverlap::Placed PlacedOf(const Body& body);
    void DeliverEnters();
    static void Deliver(const Ref<Collider>& self, std::uint64_t selfSerial, const Ref<Collider>& other,
                        std::uint64_t otherSerial);
    /// Still the same stay in the world, on an active object.
    static bool StillIn(const Ref<Collider>& ref, std::uint64_t serial) {
        const Collider* c = ref.Get();
        return c && c->serial_ == serial && c->gameObject().activeInHierarchy();
    }
    static void ForgetCollider(Collider& c) {
        c.serial_ = 0;
        c.slot_ = -1;
    }

    LayerMatrix layers;
    PairFilter filter;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    Vec3 gravity{0.f, -9.81f, 0.f};
    std::vector<std::unique_ptr<Body>> bodies;
    /// Overlap pairs of this step and the last one, sorted; reused every frame.
    std::vector<Pair> current;
    std::vector<Pair> previous;
    /// Pairs that began to overlap this step, delivered after the step.
    std::vector<Pair> enters;
    std::uint64_t nextSerial = 1;
    /// The swarm colliders of this step, hashed by their extents, with where they are placed.
    struct SwarmEntry {
        const Body* body = nullptr;
        ShapeOverlap::Placed placed;
        Vec3 half{0.f};
        int layer = 0;
    };
    BoxHash swarm;
    std::vector<SwarmEntry> swarmEntries;
};

// --- the step ---

void PhysicsWorld::Impl::Step(float seconds) {
    for (auto& body : bodies) Push(*body);
    if (seconds > 0.f)
        world.stepSimulation(seconds, 0);
    else
        world.performDiscreteCollisionDetection();  // paused: overlaps still follow the transforms
    if (seconds > 0.f)
        for (auto& body : bodies) WriteBack(*body);
    CollectPairs();
    DeliverEnters();
}

void PhysicsWorld::Impl::Push(Body& body) {
    Collider* c = body.collider.Get();
    if (!c) return;
    const Transform& t = c->transform();
    Placement now{t.position(), t.rotation(), t.lossyScale(), c->center};
    Build want = Wanted(body, *c, now.scale);
    bool moved = !(now == body.placed);
    body.placed = now;
    if (!body.built || !(want == body.build))
        Rebuild(body, want);
    else if (moved && body.object)
        Place(body);
    ApplyInput(body);
}

Build PhysicsWorld::Impl::Wanted(Body& body, const Collider& collider, Vec3 scale) const {
    Build want;
    want.trigger = collider.isTrigger;
    want.shape = Clamped(collider.ShapeAt(scale));
    Rigidbody* rb = body.rigidbody.Get();
    if (!rb) {
        want.swarm = want.trigger && layers.IsSwarm(collider.gameObject().layer());
        return want;
    }
    if (rb->carrier_ == 0) rb->carrier_ = body.serial;
    if (rb->carrier_ != body.serial || rb->isKinematic) {
        want.motion = Motion::Kinematic;
        return want;
    }
    want.motion = Motion::Dynamic;
    want.gravity = rb->useGravity;
    want.mass = std::max(rb->mass, kMinMass);
    return want;
}

void PhysicsWorld::Impl::Rebuild(Body& body, const Build& want) {
    Unbuild(body);
    body.build = want;
    body.built = true;
    if (want.swarm) return;
    body.shape = MakeShape(want.shape);
    const btTransform pose = CentrePose(body.placed);
    int flags = want.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;

    if (want.motion == Motion::Static) {
        body.object = std::make_unique<btCollisionObject>();
        body.object->setCollisionShape(body.shape.get());
        body.object->setCollisionFlags(body.object->getCollisionFlags() | flags | btCollisionObject::CF_STATIC_OBJECT);
        body.object->forceActivationState(DISABLE_DEACTIVATION);
        body.object->setWorldTransform(pose);
        body.object->setUserPointer(&body);
        world.addCollisionObject(body.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        return;
    }

    const bool dynamic = want.motion == Motion::Dynamic;
    btVector3 inertia(0.f, 0.f, 0.f);
    if (dynamic) body.shape->calculateLocalInertia(want.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(dynamic ? want.mass : 0.f, nullptr, body.shape.get(), inertia);
    info.m_startWorldTransform = pose;
    auto rigid = std::make_unique<btRigidBody>(info);
    if (dynamic) {
        if (!want.gravity) rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // Swept-sphere continuous collision keeps small fast bodies from passing through thin walls.
        float inner = want.shape.kind == Collider::WorldShape::Kind::Box
                          ? std::min({want.shape.dims.x, want.shape.dims.y, want.shape.dims.z})
                          : want.shape.dims.x;
        rigid->setCcdMotionThreshold(inner);
        rigid->setCcdSweptSphereRadius(inner * 0.9f);
        if (Rigidbody* rb = body.rigidbody.Get()) {
            rigid->setLinearVelocity(ToBt(rb->velocity_));
            rb->velocityChanged_ = false;
        }
    } else {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rigid->setActivationState(DISABLE_DEACTIVATION);
    }
    rigid->setCollisionFlags(rigid->getCollisionFlags() | flags);
    rigid->setUserPointer(&body);
    world.addRigidBody(rigid.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (dynamic && !want.gravity) rigid->setGravity(btVector3(0.f, 0.f, 0.f));
    body.object = std::move(rigid);
}

void PhysicsWorld::Impl::Place(Body& body) {
    const btTransform pose = CentrePose(body.placed);
    body.object->setWorldTransform(pose);
    if (body.build.motion != Motion::Dynamic) return;
    // Game code moved a simulated body: it jumps there, keeping its velocity.
    body.object->setInterpolationWorldTransform(pose);
    body.object->activate(true);
}

void PhysicsWorld::Impl::ApplyInput(Body& body) {
    Rigidbody* rb = body.rigidbody.Get();
    if (!rb) return;
    btRigidBody* rigid = body.rigid();
    if (!rigid || body.build.motion != Motion::Dynamic || rb->carrier_ != body.serial) return;
    if (rb->velocityChanged_) {
        rigid->setLinearVelocity(ToBt(rb->velocity_));
        rigid->activate(true);
        rb->velocityChanged_ = false;
    }
    if (rb->force_ != Vec3(0.f)) {
        rigid->applyCentralForce(ToBt(rb->force_));
        rigid->activate(true);
        rb->force_ = Vec3(0.f);
    }
}

void PhysicsWorld::Impl::Unbuild(Body& body) {
    body.built = false;
    if (!body.object) return;
    if (!body.build.trigger) WakeTouching(*body.object);
    world.removeCollisionObject(body.object.get());
    body.object.reset();
    body.shape.reset();
}

void PhysicsWorld::Impl::WakeTouching(const btCollisionObject& object) {
    // Bodies resting on a collider that goes away fall instead of sleeping in the air.
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a == &object) const_cast<btCollisionObject*>(b)->activate(true);
        if (b == &object) const_cast<btCollisionObject*>(a)->activate(true);
    }
}

void PhysicsWorld::Impl::WriteBack(Body& body) {
    if (body.build.motion != Motion::Dynamic) return;
    Rigidbody* rb = body.rigidbody.Get();
    Collider* c = body.collider.Get();
    btRigidBody* rigid = body.rigid();
    if (!rb || !c || !rigid) return;
    rb->sleeping_ = rigid->getActivationState() == ISLAND_SLEEPING;
    rb->velocity_ = FromBt(rigid->getLinearVelocity());
    if (rb->sleeping_) return;
    // A weightless body at rest was not moved by the step: its transform already says where it is.
    if (!body.build.gravity && rigid->getLinearVelocity().isZero() && rigid->getAngularVelocity().isZero()) return;
    const btTransform& pose = rigid->getWorldTransform();
    const Quat rotation = glm::normalize(FromBt(pose.getRotation()));
    Transform& t = c->transform();
    t.SetRotation(rotation);
    t.SetPosition(FromBt(pose.getOrigin()) - rotation * (body.placed.scale * body.placed.center));
    // What the transform reads now, so that the next push sees game code's moves only.
    body.placed.origin = t.position();
    body.placed.rotation = t.rotation();
}

void PhysicsWorld::Impl::CollectPairs() {
    current.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const Body* a = BodyOf(m->getBody0());
        const Body* b = BodyOf(m->getBody1());
        if (!a || !b || (!a->build.trigger && !b->build.trigger)) continue;
        if (!Touching(*m)) continue;
        if (a->serial > b->serial) std::swap(a, b);
        current.push_back({a->serial, b->serial, a->collider, b->collider});
    }
    CollectSwarmPairs();
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                  current.end());

    // New this step: in `current`, not in `previous` (both sorted).
    enters.clear();
    auto old = previous.begin();
    for (const Pair& p : current) {
        while (old != previous.end() && *old < p) ++old;
        if (old == previous.end() || !old->SameAs(p)) enters.push_back(p);
    }
    previous.swap(current);
}

ShapeOverlap::Placed PhysicsWorld::Impl::PlacedOf(const Body& body) {
    const Placement& p = body.placed;
    return {body.build.shape, p.origin + p.rotation * (p.scale * p.center), p.rotation};
}

void PhysicsWorld::Impl::AddPair(const Body& a, const ShapeOverlap::Placed& placedA, const Body& b,
                                 const ShapeOverlap::Placed& placedB) {
    if (!ShapeOverlap::Overlap(placedA, placedB, kTouchDistance) || SameHierarchy(a, b)) return;
    const Body* first = a.serial < b.serial ? &a : &b;
    const Body* second = first == &a ? &b : &a;
    current.push_back({first->serial, second->serial, first->collider, second->collider});
}

void PhysicsWorld::Impl::CollectSwarmPairs() {
    // The swarm colliders, placed once, grouped by layer with the smaller groups first: a collider looks
    // only for partners after it, so each pair of groups is searched from the smaller one, and a group
    // that meets none of the groups from its own on is not searched from at all.
    std::array<std::uint32_t, LayerCount> count{};
    for (const auto& body : bodies)
        if (body->built && body->build.swarm && body->collider) ++count[static_cast<std::size_t>(LayerOf(*body))];
    std::array<int, LayerCount> order{};
    for (int l = 0; l < LayerCount; ++l) order[static_cast<std::size_t>(l)] = l;
    // NOTE: std::sort, not stable_sort, which takes a buffer from the heap; the layer breaks ties.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const auto ca = count[static_cast<std::size_t>(a)], cb = count[static_cast<std::size_t>(b)];
        return ca != cb ? ca < cb : a < b;
    });
    std::array<std::uint32_t, LayerCount> start{};
    std::uint32_t total = 0;
    for (const int l : order) {
        start[static_cast<std::size_t>(l)] = total;
        total += count[static_cast<std::size_t>(l)];
    }
    if (total == 0) return;
    swarmEntries.resize(total);
    float largest = 0.f;
    for (const auto& body : bodies) {
        if (!body->built || !body->build.swarm || !body->collider) continue;
        const int layer = LayerOf(*body);
        SwarmEntry& e = swarmEntries[start[static_cast<std::size_t>(layer)]++];
        e.body = body.get();
        e.placed = PlacedOf(*body);
        e.half = ShapeOverlap::HalfBounds(e.placed) + kTouchDistance;
        e.layer = layer;
        largest = std::max({largest, e.half.x, e.half.z});
    }
    // Squares the size of the largest swarm collider: a crowd packed tight puts few in each.
    swarm.Begin(std::max(2.f * largest, 0.25f));
    for (const SwarmEntry& e : swarmEntries) swarm.Add(e.placed.centre - e.half, e.placed.centre + e.half);
    swarm.Finish();

    // Every collider in Bullet on a layer that meets a swarm, by the box Bullet keeps for it.
    for (const auto& body : bodies) {
        if (!body->object || !body->collider) continue;
        const int layer = LayerOf(*body);
        if (!layers.MeetsSwarm(layer)) continue;
        const btBroadphaseProxy* proxy = body->object->getBroadphaseHandle();
        if (!proxy) continue;
        swarm.ForEachMeeting(FromBt(proxy->m_aabbMin), FromBt(proxy->m_aabbMax), [&](std::uint32_t i) {
            const SwarmEntry& other = swarmEntries[i];
            if (!layers.Ignores(layer, other.layer)) AddPair(*body, PlacedOf(*body), *other.body, other.placed);
        });
    }
    // Swarm colliders with each other, where their layers meet: group by group, each searched from only if
    // it meets its own layer or a later group's.
    for (std::size_t g = 0; g < order.size(); ++g) {
        const int layer = order[g];
        if (count[static_cast<std::size_t>(layer)] == 0) continue;
        bool meets = false;
        for (std::size_t h = g; h < order.size() && !meets; ++h)
            meets = count[static_cast<std::size_t>(order[h])] > 0 && !layers.Ignores(layer, order[h]);
        if (!meets) continue;
        const std::uint32_t end = start[static_cast<std::size_t>(layer)];
        for (std::uint32_t i = end - count[static_cast<std::size_t>(layer)]; i < end; ++i) {
            const SwarmEntry& e = swarmEntries[i];
            swarm.ForEachMeeting(e.placed.centre - e.half, e.placed.centre + e.half, [&](std::uint32_t j) {
                const SwarmEntry& other = swarmEntries[j];
                if (j > i && !layers.Ignores(layer, other.layer)) AddPair(*e.body, e.placed, *other.body, other.placed);
            });
        }
    }
}

void PhysicsWorld::Impl::DeliverEnters() {
    // Callbacks may disable, deactivate or destroy anything: each call re-checks both colliders.
    for (std::size_t i = 0; i < enters.size(); ++i) {
        const Pair p = enters[i];
        Deliver(p.colliderA, p.a, p.colliderB, p.b);
        Deliver(p.colliderB, p.b, p.colliderA, p.a);
    }
    enters.clear();
}

void PhysicsWorld::Impl::Deliver(const Ref<Collider>& self, std::uint64_t selfSerial, const Ref<Collider>& other,
                                 std::uint64_t otherSerial) {
    for (std::size_t i = 0;; ++i) {
        if (!StillIn(self, selfSerial) || !StillIn(other, otherSerial)) return;
        const auto& components = self->gameObject().components();
        if (i >= components.size()) return;
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (behaviour && behaviour->enabled()) CallTriggerEnter(*behaviour, *other);
    }
}

// --- the module ---

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    Engine::Current().AddStageHook(Engine::Stage::Physics, [this] { impl_->Step(Time::deltaTime()); });
}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vec3 gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Bullet skips sleeping bodies; set every body that uses gravity and wake it.
    for (auto& body : impl_->bodies) {
        btRigidBody* rigid = body->rigid();
        if (!rigid || body->build.motion != Motion::Dynamic || !body->build.gravity) continue;
        rigid->setGravity(ToBt(gravity));
        rigid->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= LayerCount || b >= LayerCount) return;
    const auto bitB = std::uint32_t{1} << b;
    const auto bitA = std::uint32_t{1} << a;
    auto& rows = impl_->layers.ignored;
    rows[static_cast<std::size_t>(a)] =
        ignore ? rows[static_cast<std::size_t>(a)] | bitB : rows[static_cast<std::size_t>(a)] & ~bitB;
    rows[static_cast<std::size_t>(b)] =
        ignore ? rows[static_cast<std::size_t>(b)] | bitA : rows[static_cast<std::size_t>(b)] & ~bitA;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return impl_->layers.Ignores(a, b); }

void PhysicsWorld::SetSwarmLayer(int layer, bool swarm) {
    if (layer < 0 || layer >= LayerCount) return;
    const auto bit = std::uint32_t{1} << layer;
    impl_->layers.swarms = swarm ? impl_->layers.swarms | bit : impl_->layers.swarms & ~bit;
}

bool PhysicsWorld::IsSwarmLayer(int layer) const { return impl_->layers.IsSwarm(layer); }

bool PhysicsWorld::Raycast(Vec3 from, Vec3 to, RaycastHit& hit, int layer) const {
    if (from == to) return false;
    SolidRayCallback ray(ToBt(from), ToBt(to), impl_->layers, layer);
    impl_->world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit()) return false;
    const Body* body = BodyOf(ray.m_collisionObject);
    Collider* collider = body ? body->collider.Get() : nullptr;
    if (!collider) return false;
    hit.point = FromBt(ray.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(ray.m_hitNormalWorld));
    hit.distance = glm::distance(from, hit.point);
    hit.collider = collider;
    return true;
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->bodies.size(); }

std::size_t PhysicsWorld::triggerPairCount() const { return impl_->previous.size(); }

void PhysicsWorld::Add(Collider& collider) {
    if (collider.serial_ != 0) return;
    auto body = std::make_unique<Body>();
    body->collider = Ref<Collider>(collider);
    body->rigidbody = Ref<Rigidbody>(collider.attachedRigidbody());
    body->serial = impl_->nextSerial++;
    collider.serial_ = body->serial;
    collider.slot_ = static_cast<std::int32_t>(impl_->bodies.size());
    impl_->bodies.push_back(std::move(body));
}

void PhysicsWorld::Remove(Collider& collider) {
    auto& bodies = impl_->bodies;
    const auto slot = static_cast<std::size_t>(collider.slot_);
    if (collider.slot_ < 0 || slot >= bodies.size() || bodies[slot]->serial != collider.serial_) return;
    Body& body = *bodies[slot];
    impl_->Unbuild(body);
    if (Rigidbody* rb = body.rigidbody.Get(); rb && rb->carrier_ == body.serial) rb->carrier_ = 0;
    Impl::ForgetCollider(collider);
    // Swap with the last body and drop it; the moved body's collider learns its new slot.
    if (slot + 1 != bodies.size()) {
        std::swap(bodies[slot], bodies.back());
        if (Collider* moved = bodies[slot]->collider.Get()) moved->slot_ = static_cast<std::int32_t>(slot);
    }
    bodies.pop_back();
}

void PhysicsWorld::Attach(Rigidbody& rigidbody) {
    for (const auto& component : rigidbody.gameObject().components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (!c || !c->inWorld()) continue;
        impl_->bodies[static_cast<std::size_t>(c->slot_)]->rigidbody = Ref<Rigidbody>(rigidbody);
    }
}

void PhysicsWorld::CallTriggerEnter(Behaviour& behaviour, Collider& other) { behaviour.OnTriggerEnter(other); }

}  // namespace engine
