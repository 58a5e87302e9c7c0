/*
 * Turns a level description into a tree of game objects: coloured boxes, colliders, tags, and
 * markers that carry the designer's numbers. Build makes an inactive root with a LevelController,
 * hangs each element under it through the small helpers, fills the controller's references and
 * wakes the root last. The enemy and boss groups stay inactive even then, until the controller has
 * baked the mesh. Behaviours added later find their objects by these names, tags, marker kinds and
 * field names, so changing one means changing its readers too.
 */
#include "game/level/LevelBuilder.h"

#include <string_view>

#include "engine/BoxCollider.h"
#include "engine/NavMeshObstacle.h"
#include "engine/NavMeshSurface.h"
#include "engine/Primitive.h"
#include "game/level/LevelController.h"
#include "game/level/LevelMarker.h"

namespace {

constexpr engine::Color FinishColor{1.f, 1.f, 1.f, 0.25f};
// Alpha 0 makes TriggerBox leave out the shape, so a bridge's contact is a collider with nothing
// to draw.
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

}  // namespace

engine::GameObject& LevelBuilder::Build(const LevelDescription& level, engine::Transform* parent,
                                        const std::string& name) {
    auto& root = engine::GameObject::Create(name);
    // Asleep while it is built, so that nothing wakes before the tree is whole.
    root.SetActive(false);
    if (parent) root.transform().SetParent(parent, false);
    auto& controller = root.AddComponent<LevelController>();
    controller.NavMeshSurface = root.AddComponent<engine::NavMeshSurface>();
    engine::Transform& at = root.transform();

    for (const auto& ground : level.grounds) StaticBox(at, ground.id, "Ground", ground.box, ground.color);
    for (const auto& wall : level.walls) AddWall(at, wall);
    for (const auto& bridge : level.bridges) {
        auto& built = AddBridge(at, bridge);
        // Only the first bridge is kept; later ones are built but not referenced here.
        if (controller.bridge.IsNone()) controller.bridge = built;
    }
    for (const auto& pixel : level.pixels) AddPixel(at, pixel.id, pixel.position, pixel.color);
    for (const auto& group : level.pixelGroups) AddPixelGroup(at, group);
    for (const auto& pad : level.weaponPads) AddWeaponPad(at, pad);

    // Both groups are made even when the level lists no enemies or bosses, so the controller's
    // references are always filled.
    auto& enemies = Group(at, "enemies");
    for (const auto& enemy : level.enemies) AddEnemy(enemies.transform(), enemy, "enemy");
    auto& boss = Group(at, "boss");
    for (const auto& enemy : level.bosses) AddEnemy(boss.transform(), enemy, "boss");
    // Filled before the root wakes, because the controller's first frame bakes and then activates
    // these groups.
    controller.enemies = enemies;
    controller.enemiesTransform = enemies.transform();
    controller.boss = boss;
    controller.bossTransform = boss.transform();

    TriggerBox(at, "Finish", "Finish", level.finish, FinishColor);
    AddHeroStart(at, level.hero);
    // Waking the root leaves the two groups asleep, since each was switched off on its own object.
    root.SetActive(true);
    return root;
}

// Position and yaw are relative to the parent, and yaw turns about the vertical axis only. An
// empty id takes the fallback name.
engine::GameObject& LevelBuilder::Child(engine::Transform& parent, const std::string& id,
                                        const std::string& fallback, engine::Vec3 position, float yaw) {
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

// One size serves both the drawn box and its solid collider, so what is seen is what blocks. The
// static flag puts the box into the navigation bake.
engine::GameObject& LevelBuilder::StaticBox(engine::Transform& parent, const std::string& id,
                                            const std::string& fallback, const LevelBox& box, engine::Color color) {
    auto& object = Child(parent, id, fallback, box.position, box.yaw);
    AddBoxShape(object, box.size, color).navigationStatic = true;
    AddCollider(object, box.size, false);
    return object;
}

// The volume is a trigger, so it reports contact without blocking. The tag is what tells one
// volume from another.
engine::GameObject& LevelBuilder::TriggerBox(engine::Transform& parent, const std::string& name,
                                             const std::string& tag, const LevelBox& box, engine::Color color) {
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
    // Only the drawing stops: the solid collider and the static flag stay, so a hidden wall still
    // blocks.
    object.GetComponent<engine::Primitive>()->visible = false;
}

// The bridge's contact ("van") takes the payment; its barrier carves the gap out of the mesh until the
// bridge is built. The deck is always in the bake (hidden, without a solid collider, until built),
// so that switching the barrier off is all it takes to open the way.
engine::GameObject& LevelBuilder::AddBridge(engine::Transform& parent, const LevelBridge& bridge) {
    // The bridge's own object sits at the parent's origin without rotation, so contact, block and
    // deck keep the level's coordinates.
    auto& object = Child(parent, bridge.id, "Bridge", engine::Vec3(0.f));
    auto& marker = object.AddComponent<LevelMarker>("bridge");
    // Marker fields are floats, so the flag is stored as 1 or 0.
    marker.fields["IsActive"] = bridge.IsActive ? 1.f : 0.f;
    engine::Transform& at = object.transform();

    TriggerBox(at, "contact", "van", bridge.contact, ContactColor);

    auto& block = Child(at, "block", "block", bridge.block.position, bridge.block.yaw);
    AddBoxShape(block, bridge.block.size, BlockColor);
    AddCollider(block, bridge.block.size, false);
    auto& obstacle = block.AddComponent<engine::NavMeshObstacle>();
    // The same size as the block's box, so the gap carved from the mesh matches the barrier that
    // is seen.
    obstacle.size = bridge.block.size;
    obstacle.carving = true;
    // Block and deck start in opposite states. With IsActive false the block stands and the deck
    // is hidden and not solid; with true the block is off and the deck can be walked on.
    block.SetActive(!bridge.IsActive);

    // The deck has the name "van", while the contact above has the tag "van": a search by name and
    // one by tag reach different objects.
    auto& deck = StaticBox(at, "van", "van", bridge.van, DeckColor);
    deck.GetComponent<engine::Primitive>()->visible = bridge.IsActive;
    deck.GetComponent<engine::BoxCollider>()->SetEnabled(bridge.IsActive);
    return object;
}

void LevelBuilder::AddPixel(engine::Transform& parent, const std::string& id, engine::Vec3 position,
                            engine::Color color) {
    auto& piece = Child(parent, id, "Pixel", position);
    piece.SetTag("pixel");
    AddBoxShape(piece, engine::Vec3(PixelSize), color);
    // A trigger, so loose pieces never stand in the way of what walks over them.
    AddCollider(piece, engine::Vec3(PixelSize), true);
}

// The pieces lie at their places relative to the group's object ("Pixels"), which keeps the collection
// delay for the group's behaviour.
void LevelBuilder::AddPixelGroup(engine::Transform& parent, const LevelPixelGroup& group) {
    auto& object = Child(parent, group.id, "Pixels", group.position);
    auto& marker = object.AddComponent<LevelMarker>("pixelGroup");
    marker.fields["timeToCollect"] = group.timeToCollect;
    // The piece positions include the group's own position, which is taken off because the pieces
    // are its children. With the group at (10, 0, 5), a piece at (11, 0, 5) gets the local place
    // (1, 0, 0). The group has no rotation, so the subtraction is enough.
    for (const engine::Vec3 position : group.PiecePositions())
        AddPixel(object.transform(), "Pixel", position - group.position, group.color);
}

// The pad's own object holds its designer fields; its child "contact" is the volume the hero stands in.
void LevelBuilder::AddWeaponPad(engine::Transform& parent, const LevelWeaponPad& pad) {
    auto& object = Child(parent, pad.id, "WeaponPad", pad.position, pad.facing);
    auto& marker = object.AddComponent<LevelMarker>("weaponPad");
    // The weapon's enum number goes through the float field, so a reader must cast it back.
    marker.fields["weaponType"] = static_cast<float>(pad.weaponType);
    marker.fields["price"] = static_cast<float>(pad.price);
    AddBoxShape(object, engine::Vec3(PadSize, PadThickness, PadSize), PadColor);

    // As a child of the pad, the contact turns with the pad's facing.
    auto& contact = Child(object.transform(), "contact", "contact", engine::Vec3(0.f));
    contact.SetTag("items");
    const engine::Vec3 size(PadSize, PadTriggerHeight, PadSize);
    // Raised by half its height, so the volume starts at the pad's origin and reaches up from
    // there instead of sinking half into the ground.
    AddCollider(contact, size, true, engine::Vec3(0.f, PadTriggerHeight * 0.5f, 0.f));
}

// `kind` picks the fallback name and becomes the marker's kind; both kinds share the tag "enemies"
// and the same set of fields.
void LevelBuilder::AddEnemy(engine::Transform& parent, const LevelEnemy& enemy, const char* kind) {
    // Compares the text; comparing the two char pointers would not be reliable.
    const bool isBoss = std::string_view(kind) == "boss";
    auto& object = Child(parent, enemy.id, isBoss ? "Boss" : "Enemy", enemy.position, enemy.facing);
    object.SetTag("enemies");
    object.transform().SetLocalScale(engine::Vec3(enemy.scale));
    // The centre at half height puts the bottom of the box at the enemy's feet, where its origin
    // lies.
    AddCollider(object, EnemySize, true, engine::Vec3(0.f, EnemySize.y * 0.5f, 0.f));
    auto& marker = object.AddComponent<LevelMarker>(kind);
    // Whole numbers are stored as floats, which hold them exactly up to 16,777,216.
    marker.fields = {{"health", static_cast<float>(enemy.health)},
                     {"pixelPerEnemy", static_cast<float>(enemy.pixelPerEnemy)},
                     {"distanceToActive", enemy.distanceToActive},
                     {"enemyAttackDistance", enemy.enemyAttackDistance},
                     {"bossAttackedBackDistance", enemy.bossAttackedBackDistance},
                     {"bossAttackedScaled", enemy.bossAttackedScaled}};
}

// Has no shape or collider, only a place, a facing and the pixel rate. The name is fixed because
// the level flow looks for "HeroStart".
void LevelBuilder::AddHeroStart(engine::Transform& parent, const LevelHeroStart& hero) {
    auto& object = Child(parent, "HeroStart", "HeroStart", hero.position, hero.facing);
    auto& marker = object.AddComponent<LevelMarker>("hero");
    marker.fields["pixelRate"] = static_cast<float>(hero.pixelRate);
}
