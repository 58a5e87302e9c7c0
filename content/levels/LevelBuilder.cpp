#include "content/levels/LevelBuilder.h"

#include <iterator>
#include <string_view>
#include <vector>

#include "content/PhysicsLayers.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshObstacle.h"
#include "engine/NavMeshSurface.h"
#include "engine/Primitive.h"
#include "engine/WorldText.h"
#include "game/enemies/Boss.h"
#include "game/enemies/EnemyNavMesh.h"
#include "game/level/LevelController.h"
#include "game/level/LevelMarker.h"
#include "game/pixels/BridgeItem.h"
#include "game/pixels/ItemsUnlock.h"
#include "game/pixels/Pixels.h"

namespace {

constexpr engine::Color FinishColor{1.f, 1.f, 1.f, 0.25f};
constexpr engine::Color ContactColor{1.f, 1.f, 1.f, 0.f};
constexpr engine::Color BlockColor{0.85f, 0.3f, 0.25f, 1.f};
constexpr engine::Color DeckColor{0.6f, 0.45f, 0.3f, 1.f};
constexpr engine::Color PadColor{0.25f, 0.55f, 0.9f, 1.f};

engine::Primitive& AddBoxShape(engine::GameObject& object, engine::Vec3 size, engine::Color color) {
    return object.AddComponent<engine::Primitive>(engine::Primitive::Shape::Box, size, color);
}

engine::BoxCollider& AddCollider(engine::GameObject& object, engine::Vec3 size, bool trigger,
                                 engine::Vec3 center = engine::Vec3(0.f)) {
    auto& collider = object.AddComponent<engine::BoxCollider>(size, center);
    collider.isTrigger = trigger;
    return collider;
}

/// Heights above a weapon pad of its weapon model and of its price label. [Units: wu]
constexpr float PadItemHeight = 0.9f;
constexpr float PadLabelHeight = 2.f;
/// Radius of an enemy's navigation agent. With the hero's, it stays below the default attack
/// distance, or the agents' separation would keep every enemy from ever reaching him. [Units: wu]
constexpr float EnemyAgentRadius = 0.25f;
/// Size of the price label's letters, readable from the camera above the hero.
constexpr float PadLabelCharacterSize = 0.6f;

/// One box of a pad's voxel weapon model, placed relative to the model. [Units: wu]
struct ModelBox {
    engine::Vec3 position;
    engine::Vec3 size;
    engine::Color color;
};

std::vector<ModelBox> WeaponModel(LevelWeaponPad::Weapon weapon) {
    constexpr engine::Color Steel{0.3f, 0.32f, 0.35f, 1.f};
    constexpr engine::Color Olive{0.4f, 0.47f, 0.25f, 1.f};
    constexpr engine::Color Warhead{0.85f, 0.25f, 0.2f, 1.f};
    switch (weapon) {
        case LevelWeaponPad::Weapon::Rocket:  // a launch tube with a rocket in its mouth and a grip
            return {{{0.f, 0.f, 0.f}, {0.3f, 0.3f, 1.1f}, Olive},
                    {{0.f, 0.f, 0.6f}, {0.22f, 0.22f, 0.2f}, Warhead},
                    {{0.f, -0.25f, -0.1f}, {0.1f, 0.25f, 0.12f}, Steel}};
        case LevelWeaponPad::Weapon::MachineGun:  // body, long barrel, magazine
            return {{{0.f, 0.f, 0.f}, {0.25f, 0.3f, 0.7f}, Steel},
                    {{0.f, 0.05f, 0.6f}, {0.1f, 0.1f, 0.6f}, Steel},
                    {{0.f, -0.28f, 0.1f}, {0.14f, 0.3f, 0.16f}, Olive}};
        case LevelWeaponPad::Weapon::Tank:  // hull, turret, gun
            return {{{0.f, -0.1f, 0.f}, {0.9f, 0.3f, 1.2f}, Olive},
                    {{0.f, 0.15f, -0.05f}, {0.55f, 0.25f, 0.55f}, Olive},
                    {{0.f, 0.15f, 0.5f}, {0.1f, 0.1f, 0.6f}, Steel}};
        case LevelWeaponPad::Weapon::Gun:  // no pad offers the hand guns
            break;
    }
    return {};
}

/// The pad's weapon model ("item") standing over the pad.
engine::Transform& AddWeaponModel(engine::Transform& pad, LevelWeaponPad::Weapon weapon) {
    auto& model = engine::GameObject::Create("item");
    model.transform().SetParent(&pad, false);
    model.transform().SetLocalPosition(engine::Vec3(0.f, PadItemHeight, 0.f));
    for (const ModelBox& box : WeaponModel(weapon)) {
        auto& part = engine::GameObject::Create("part");
        part.transform().SetParent(&model.transform(), false);
        part.transform().SetLocalPosition(box.position);
        AddBoxShape(part, box.size, box.color);
    }
    return model.transform();
}

}  // namespace

engine::GameObject& LevelBuilder::Build(const LevelDescription& level, engine::Transform* parent,
                                        const std::string& name) {
    auto& root = engine::GameObject::Create(name);
    // Asleep while it is built, so that nothing wakes before the tree is whole.
    root.SetActive(false);
    if (parent) root.transform().SetParent(parent, false);
    Fill(root, level);
    root.SetActive(true);
    return root;
}

void LevelBuilder::Fill(engine::GameObject& root, const LevelDescription& level) {
    auto& controller = root.AddComponent<LevelController>();
    controller.NavMeshSurface = root.AddComponent<engine::NavMeshSurface>();
    engine::Transform& at = root.transform();
    PhysicsLayers::Apply();

    for (const auto& ground : level.grounds)
        StaticBox(at, ground.id, "Ground", ground.box, ground.color).SetLayer(PhysicsLayers::Ground);
    for (const auto& wall : level.walls) AddWall(at, wall);
    for (const auto& bridge : level.bridges) {
        auto& built = AddBridge(at, bridge);
        if (controller.bridge.IsNone()) controller.bridge = built;
    }
    for (const auto& pixel : level.pixels) AddPixel(at, pixel.id, pixel.position, pixel.color);
    for (const auto& group : level.pixelGroups) AddPixelGroup(at, group);
    for (const auto& pad : level.weaponPads) AddWeaponPad(at, pad);

    auto& enemies = Group(at, "enemies");
    for (const auto& enemy : level.enemies) AddEnemy(enemies.transform(), enemy, "enemy");
    auto& boss = Group(at, "boss");
    for (const auto& enemy : level.bosses) AddEnemy(boss.transform(), enemy, "boss");
    controller.enemies = enemies;
    controller.enemiesTransform = enemies.transform();
    controller.boss = boss;
    controller.bossTransform = boss.transform();

    TriggerBox(at, "Finish", "Finish", level.finish, FinishColor);
    AddHeroStart(at, level.hero);
}

engine::GameObject& LevelBuilder::Child(engine::Transform& parent, const std::string& id, const std::string& fallback,
                                        engine::Vec3 position, float yaw) {
    auto& object = engine::GameObject::Create(id.empty() ? fallback : id);
    object.transform().SetParent(&parent, false);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalEulerAngles(engine::Vec3(0.f, yaw, 0.f));
    return object;
}

// An enemy group stays inactive until the level's mesh is baked.
engine::GameObject& LevelBuilder::Group(engine::Transform& parent, const std::string& name) {
    auto& group = Child(parent, name, name, engine::Vec3(0.f));
    group.SetActive(false);
    return group;
}

engine::GameObject& LevelBuilder::StaticBox(engine::Transform& parent, const std::string& id,
                                            const std::string& fallback, const LevelBox& box, engine::Color color) {
    auto& object = Child(parent, id, fallback, box.position, box.yaw);
    AddBoxShape(object, box.size, color).navigationStatic = true;
    AddCollider(object, box.size, false);
    return object;
}

engine::GameObject& LevelBuilder::TriggerBox(engine::Transform& parent, const std::string& name, const std::string& tag,
                                             const LevelBox& box, engine::Color color) {
    auto& object = Child(parent, name, name, box.position, box.yaw);
    object.SetTag(tag);
    if (color.a > 0.f) AddBoxShape(object, box.size, color);
    AddCollider(object, box.size, true);
    return object;
}

void LevelBuilder::AddWall(engine::Transform& parent, const LevelWall& wall) {
    auto& object = StaticBox(parent, wall.id, "Wall", wall.box, wall.color);
    if (wall.passable) object.SetTag("passable");
    if (wall.visible) return;
    object.SetTag("invisible");
    object.GetComponent<engine::Primitive>()->visible = false;
}

// The bridge's contact ("van") takes the payment; its barrier carves the gap out of the mesh until the
// bridge is built. The deck is always in the bake (hidden, without a solid collider, until built),
// so that switching the barrier off is all it takes to open the way.
engine::GameObject& LevelBuilder::AddBridge(engine::Transform& parent, const LevelBridge& bridge) {
    auto& object = Child(parent, bridge.id, "Bridge", engine::Vec3(0.f));
    auto& marker = object.AddComponent<LevelMarker>("bridge");
    marker.fields["IsActive"] = bridge.IsActive ? 1.f : 0.f;
    engine::Transform& at = object.transform();

    auto& contact = TriggerBox(at, "contact", "van", bridge.contact, ContactColor);

    auto& block = Child(at, "block", "block", bridge.block.position, bridge.block.yaw);
    AddBoxShape(block, bridge.block.size, BlockColor);
    AddCollider(block, bridge.block.size, false);
    auto& obstacle = block.AddComponent<engine::NavMeshObstacle>();
    obstacle.size = bridge.block.size;
    obstacle.carving = true;
    block.SetActive(!bridge.IsActive);

    auto& deck = StaticBox(at, "van", "van", bridge.van, DeckColor);
    deck.SetLayer(PhysicsLayers::Ground);
    deck.GetComponent<engine::Primitive>()->visible = bridge.IsActive;
    deck.GetComponent<engine::BoxCollider>()->SetEnabled(bridge.IsActive);

    auto& payment = contact.AddComponent<BridgeItem>();
    payment.block = block;
    payment.van = deck;
    payment.IsActive = bridge.IsActive;
    return object;
}

void LevelBuilder::AddPixel(engine::Transform& parent, const std::string& id, engine::Vec3 position,
                            engine::Color color) {
    auto& piece = Child(parent, id, "Pixel", position);
    piece.SetTag("pixel");
    AddBoxShape(piece, engine::Vec3(PixelSize), color);
    AddCollider(piece, engine::Vec3(PixelSize), true);
}

// The pieces lie at their places relative to the group's object ("Pixels"), which keeps the collection
// delay for the group's behaviour.
void LevelBuilder::AddPixelGroup(engine::Transform& parent, const LevelPixelGroup& group) {
    auto& object = Child(parent, group.id, "Pixels", group.position);
    auto& marker = object.AddComponent<LevelMarker>("pixelGroup");
    marker.fields["timeToCollect"] = group.timeToCollect;
    object.AddComponent<Pixels>().timeToCollect = group.timeToCollect;
    for (const engine::Vec3 position : group.PiecePositions())
        AddPixel(object.transform(), "Pixel", position - group.position, group.color);
}

// The pad's own object holds its designer fields; its child "contact" is the volume the hero stands in.
void LevelBuilder::AddWeaponPad(engine::Transform& parent, const LevelWeaponPad& pad) {
    auto& object = Child(parent, pad.id, "WeaponPad", pad.position, pad.facing);
    auto& marker = object.AddComponent<LevelMarker>("weaponPad");
    marker.fields["weaponType"] = static_cast<float>(pad.weaponType);
    marker.fields["price"] = static_cast<float>(pad.price);
    auto& holder = AddBoxShape(object, engine::Vec3(PadSize, PadThickness, PadSize), PadColor);

    auto& contact = Child(object.transform(), "contact", "contact", engine::Vec3(0.f));
    contact.SetTag("items");
    const engine::Vec3 size(PadSize, PadTriggerHeight, PadSize);
    AddCollider(contact, size, true, engine::Vec3(0.f, PadTriggerHeight * 0.5f, 0.f));

    auto& unlock = object.AddComponent<ItemsUnlock>();
    unlock.item = AddWeaponModel(object.transform(), pad.weaponType);
    unlock.contactObject = contact;
    unlock.unlockRequire = pad.price;
    unlock.weaponType = pad.weaponType;
    unlock.holderMeshRenderer = holder;
    auto& label = Child(object.transform(), "itemCost", "itemCost", engine::Vec3(0.f, PadLabelHeight, 0.f));
    auto& price = label.AddComponent<engine::WorldText>();
    price.characterSize = PadLabelCharacterSize;
    unlock.itemCost = price;
    unlock.itemCostObject = label;
}

void LevelBuilder::AddEnemy(engine::Transform& parent, const LevelEnemy& enemy, const char* kind) {
    const bool isBoss = std::string_view(kind) == "boss";
    auto& object = Child(parent, enemy.id, isBoss ? "Boss" : "Enemy", enemy.position, enemy.facing);
    object.SetTag("enemies");
    object.SetLayer(PhysicsLayers::Enemies);
    object.transform().SetLocalScale(engine::Vec3(enemy.scale));
    AddCollider(object, EnemySize, true, engine::Vec3(0.f, EnemySize.y * 0.5f, 0.f));
    auto& marker = object.AddComponent<LevelMarker>(kind);
    marker.fields = {{"health", static_cast<float>(enemy.health)},
                     {"pixelPerEnemy", static_cast<float>(enemy.pixelPerEnemy)},
                     {"distanceToActive", enemy.distanceToActive},
                     {"enemyAttackDistance", enemy.enemyAttackDistance},
                     {"bossAttackedBackDistance", enemy.bossAttackedBackDistance},
                     {"bossAttackedScaled", enemy.bossAttackedScaled}};

    // The voxel body: each bone at its joint (parent: an earlier part, -1 the enemy), its box hanging
    // from the joint where the limb swings from its end.
    struct Part {
        const char* name;
        int parent;
        engine::Vec3 joint;
        engine::Vec3 size;
        float hang;
    };
    static constexpr Part body[] = {
        {"Hips", -1, {0.f, 0.9f, 0.f}, {0.5f, 0.25f, 0.3f}, 0.f},
        {"Spine", 0, {0.f, 0.4f, 0.f}, {0.56f, 0.55f, 0.32f}, 0.f},
        {"Head", 1, {0.f, 0.47f, 0.f}, {0.36f, 0.36f, 0.36f}, 0.f},
        {"ArmL", 1, {-0.38f, 0.22f, 0.f}, {0.18f, 0.6f, 0.18f}, 0.3f},
        {"ArmR", 1, {0.38f, 0.22f, 0.f}, {0.18f, 0.6f, 0.18f}, 0.3f},
        {"LegL", 0, {-0.14f, -0.1f, 0.f}, {0.2f, 0.8f, 0.22f}, 0.4f},
        {"LegR", 0, {0.14f, -0.1f, 0.f}, {0.2f, 0.8f, 0.22f}, 0.4f},
    };
    const engine::Color skin = isBoss ? engine::Color(0.45f, 0.2f, 0.6f, 1.f) : engine::Color(0.8f, 0.2f, 0.2f, 1.f);
    engine::Transform* bones[std::size(body)] = {};
    for (std::size_t i = 0; i < std::size(body); ++i) {
        const Part& part = body[i];
        engine::Transform& under = part.parent < 0 ? object.transform() : *bones[part.parent];
        auto& bone = Child(under, part.name, part.name, part.joint);
        bones[i] = &bone.transform();
        auto& mesh = part.hang > 0.f ? Child(bone.transform(), "", "Mesh", engine::Vec3(0.f, -part.hang, 0.f)) : bone;
        AddBoxShape(mesh, part.size, skin);
    }

    auto& agent = object.AddComponent<engine::NavMeshAgent>();
    // Narrow enough that crowd separation lets an enemy come within its attack distance of the hero.
    agent.radius = EnemyAgentRadius;
    auto& animator = object.AddComponent<engine::Animator>(EnemyNavMesh::MakeAnimatorController());
    auto& enemyRole = object.AddComponent<EnemyNavMesh>();
    enemyRole.navMeshAgent = agent;
    enemyRole.animator = animator;
    enemyRole.enemyNavMesh = enemyRole;
    enemyRole.health = enemy.health;
    enemyRole.pixelPerEnemy = enemy.pixelPerEnemy;
    enemyRole.distanceToActive = enemy.distanceToActive;
    enemyRole.enemyAttackDistance = enemy.enemyAttackDistance;
    enemyRole.bossAttackedBackDistance = enemy.bossAttackedBackDistance;
    enemyRole.bossAttackedScaled = enemy.bossAttackedScaled;
    if (isBoss) object.AddComponent<Boss>();
}

void LevelBuilder::AddHeroStart(engine::Transform& parent, const LevelHeroStart& hero) {
    auto& object = Child(parent, "HeroStart", "HeroStart", hero.position, hero.facing);
    auto& marker = object.AddComponent<LevelMarker>("hero");
    marker.fields["pixelRate"] = static_cast<float>(hero.pixelRate);
}
