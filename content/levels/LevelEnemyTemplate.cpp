/*
 * Builds an enemy as a tree of objects: a root with tag, layer, collider and marker, a body of
 * boxes under it, and then the navigation agent, the animator and the role that uses them both.
 * The ordinary enemy and any other kind go through the same `Make`, which takes the skin, body
 * shape and role from its caller. The record's gameplay values go to the marker as well as the
 * role, so a change to them must be made in both places.
 */
#include "content/levels/LevelEnemyTemplate.h"

#include <iterator>
#include <span>

#include "content/levels/LevelParts.h"
#include "content/levels/PhysicsLayers.h"
#include "engine/Animator.h"
#include "engine/NavMeshAgent.h"
#include "game/enemies/EnemyNavMesh.h"
#include "game/enemies/HitFlash.h"
#include "game/level/LevelMarker.h"

namespace {

/// Radius of an enemy's navigation agent. With the hero's, it stays below the default attack
/// distance, or the agents' separation would keep every enemy from ever reaching him. [Units: wu]
constexpr float EnemyAgentRadius = 0.25f;
constexpr engine::Color EnemySkin{0.8f, 0.2f, 0.2f, 1.f};

// The voxel body: each bone at its joint (parent: an earlier part, -1 the enemy), its box hanging from
// the joint where the limb swings from its end.
struct Part {
    const char* name;
    // Index into the same table, which must be lower than the part's own.
    int parent;
    // Measured from the parent's joint, not from the enemy's feet. [Units: wu]
    engine::Vec3 joint;
    engine::Vec3 size;
    // How far the box's centre lies below the joint; 0 centres the box on it. [Units: wu]
    float hang;
};
// Offsets add up along the parents: the hips at 0.9 and a leg at -0.1 put the leg's joint at 0.8.
// Hanging 0.4, its box of height 0.8 is centred at 0.4 and ends at 0, the ground under the feet.
constexpr Part Ordinary[] = {
    {"Hips", -1, {0.f, 0.9f, 0.f}, {0.5f, 0.25f, 0.3f}, 0.f},
    {"Spine", 0, {0.f, 0.4f, 0.f}, {0.56f, 0.55f, 0.32f}, 0.f},
    {"Head", 1, {0.f, 0.47f, 0.f}, {0.36f, 0.36f, 0.36f}, 0.f},
    {"ArmL", 1, {-0.38f, 0.22f, 0.f}, {0.18f, 0.6f, 0.18f}, 0.3f},
    {"ArmR", 1, {0.38f, 0.22f, 0.f}, {0.18f, 0.6f, 0.18f}, 0.3f},
    {"LegL", 0, {-0.14f, -0.1f, 0.f}, {0.2f, 0.8f, 0.22f}, 0.4f},
    {"LegR", 0, {0.14f, -0.1f, 0.f}, {0.2f, 0.8f, 0.22f}, 0.4f},
};
// A runner: narrow and long-legged, its head thrust forward and small.
constexpr Part Lean[] = {
    {"Hips", -1, {0.f, 1.f, 0.f}, {0.36f, 0.2f, 0.24f}, 0.f},
    {"Spine", 0, {0.f, 0.32f, 0.08f}, {0.36f, 0.46f, 0.24f}, 0.f},
    {"Head", 1, {0.f, 0.36f, 0.14f}, {0.26f, 0.24f, 0.34f}, 0.f},
    {"ArmL", 1, {-0.26f, 0.16f, 0.f}, {0.12f, 0.55f, 0.12f}, 0.27f},
    {"ArmR", 1, {0.26f, 0.16f, 0.f}, {0.12f, 0.55f, 0.12f}, 0.27f},
    {"LegL", 0, {-0.11f, -0.08f, 0.f}, {0.14f, 0.95f, 0.16f}, 0.47f},
    {"LegR", 0, {0.11f, -0.08f, 0.f}, {0.14f, 0.95f, 0.16f}, 0.47f},
};
// A brute: a barrel chest on short legs, a small head sunk between the shoulders, arms like posts.
constexpr Part Broad[] = {
    {"Hips", -1, {0.f, 0.7f, 0.f}, {0.7f, 0.3f, 0.45f}, 0.f},
    {"Spine", 0, {0.f, 0.5f, 0.f}, {0.95f, 0.75f, 0.55f}, 0.f},
    {"Head", 1, {0.f, 0.5f, 0.06f}, {0.34f, 0.3f, 0.34f}, 0.f},
    {"ArmL", 1, {-0.62f, 0.25f, 0.f}, {0.3f, 0.8f, 0.3f}, 0.4f},
    {"ArmR", 1, {0.62f, 0.25f, 0.f}, {0.3f, 0.8f, 0.3f}, 0.4f},
    {"LegL", 0, {-0.2f, -0.1f, 0.f}, {0.3f, 0.55f, 0.32f}, 0.28f},
    {"LegR", 0, {0.2f, -0.1f, 0.f}, {0.3f, 0.55f, 0.32f}, 0.28f},
};

// `AddBody` sizes its array of bones by the ordinary table, so a longer table would write past its
// end.
static_assert(std::size(Lean) == std::size(Ordinary) && std::size(Broad) == std::size(Ordinary));

// The span points into a table that lasts as long as the program, so it may be kept and passed on.
std::span<const Part> PartsOf(LevelEnemyTemplate::Body body) {
    switch (body) {
        case LevelEnemyTemplate::Body::Lean:
            return Lean;
        case LevelEnemyTemplate::Body::Broad:
            return Broad;
        case LevelEnemyTemplate::Body::Ordinary:
            // Leaves the switch for the return below, which also gives a value outside the enum a
            // body.
            break;
    }
    return Ordinary;
}

// The role used when the caller of `Make` names none.
EnemyNavMesh& AddEnemyNavMesh(engine::GameObject& object) { return object.AddComponent<EnemyNavMesh>(); }

void AddBody(engine::GameObject& object, engine::Color skin, std::span<const Part> body) {
    engine::Transform* bones[std::size(Ordinary)] = {};
    for (std::size_t i = 0; i < body.size(); ++i) {
        const Part& part = body[i];
        // The parent's bone was stored in an earlier round. A part listed before its parent would
        // find a null pointer here.
        engine::Transform& under = part.parent < 0 ? object.transform() : *bones[part.parent];
        auto& bone = LevelParts::Child(under, part.name, part.name, part.joint);
        bones[i] = &bone.transform();
        // A limb's box gets an object of its own below the bone, so that turning the bone swings
        // the limb from its end. Other parts carry the box on the bone and turn about its centre.
        auto& mesh = part.hang > 0.f
                         ? LevelParts::Child(bone.transform(), "", "Mesh", engine::Vec3(0.f, -part.hang, 0.f))
                         : bone;
        LevelParts::BoxShape(mesh, part.size, skin);
    }
}

}  // namespace

void LevelEnemyTemplate::Build(const LevelEnemy& enemy, const LevelBuild& build) {
    Make(enemy, build.parent, "enemy", "Enemy", EnemySkin);
}

engine::GameObject& LevelEnemyTemplate::Make(const LevelEnemy& enemy, engine::Transform& parent, std::string_view kind,
                                             const std::string& fallback, engine::Color skin, Body body, AddRole role) {
    auto& object = LevelParts::Child(parent, enemy.id, fallback, enemy.position, enemy.facing);
    object.SetTag("enemies");
    object.SetLayer(PhysicsLayers::Enemies);
    // Set on the root, so the body parts added below it grow and shrink with it.
    object.transform().SetLocalScale(engine::Vec3(enemy.scale));
    // The position is where the feet stand, so the collider is raised by half its height to rest
    // its bottom there.
    LevelParts::Collider(object, EnemySize, true, engine::Vec3(0.f, EnemySize.y * 0.5f, 0.f));
    auto& marker = object.AddComponent<LevelMarker>(std::string(kind));
    // Filed by field name and all as floats, so the whole numbers are converted. The role gets the
    // same six values below.
    marker.fields = {{"health", static_cast<float>(enemy.health)},
                     {"pixelPerEnemy", static_cast<float>(enemy.pixelPerEnemy)},
                     {"distanceToActive", enemy.distanceToActive},
                     {"enemyAttackDistance", enemy.enemyAttackDistance},
                     {"bossAttackedBackDistance", enemy.bossAttackedBackDistance},
                     {"bossAttackedScaled", enemy.bossAttackedScaled}};
    AddBody(object, skin, PartsOf(body));

    auto& agent = object.AddComponent<engine::NavMeshAgent>();
    // Narrow enough that crowd separation lets an enemy come within its attack distance of the hero.
    agent.radius = EnemyAgentRadius;
    agent.speed = enemy.speed;
    auto& animator = object.AddComponent<engine::Animator>(EnemyNavMesh::MakeAnimatorController());
    // A given `role` adds its own component, which must be an `EnemyNavMesh` or derive from it, so
    // the lines below can fill either in the same way.
    EnemyNavMesh& enemyRole = (role ? role : &AddEnemyNavMesh)(object);
    // The agent and the animator are added before the role so that they exist to be handed over
    // here.
    enemyRole.navMeshAgent = agent;
    enemyRole.animator = animator;
    enemyRole.enemyNavMesh = enemyRole;
    enemyRole.health = enemy.health;
    enemyRole.pixelPerEnemy = enemy.pixelPerEnemy;
    enemyRole.distanceToActive = enemy.distanceToActive;
    enemyRole.enemyAttackDistance = enemy.enemyAttackDistance;
    enemyRole.bossAttackedBackDistance = enemy.bossAttackedBackDistance;
    enemyRole.bossAttackedScaled = enemy.bossAttackedScaled;
    object.AddComponent<HitFlash>();
    // Returned so that the caller can add to the finished enemy; `Build` has no need of it.
    return object;
}
