#include "content/levels/LevelBridgeTemplate.h"

#include "content/PhysicsLayers.h"
#include "content/levels/LevelParts.h"
#include "engine/NavMeshObstacle.h"
#include "game/level/LevelController.h"
#include "game/level/LevelMarker.h"
#include "game/pixels/BridgeItem.h"

namespace {

constexpr engine::Color ContactColor{1.f, 1.f, 1.f, 0.f};
constexpr engine::Color BlockColor{0.85f, 0.3f, 0.25f, 1.f};
constexpr engine::Color DeckColor{0.6f, 0.45f, 0.3f, 1.f};

}  // namespace

// The bridge's contact ("van") takes the payment; its barrier carves the gap out of the mesh until the
// bridge is built. The deck is always in the bake (hidden, without a solid collider, until built),
// so that switching the barrier off is all it takes to open the way.
void LevelBridgeTemplate::Build(const LevelBridge& bridge, const LevelBuild& build) {
    auto& object = LevelParts::Child(build.parent, bridge.id, "Bridge", engine::Vec3(0.f));
    auto& marker = object.AddComponent<LevelMarker>("bridge");
    marker.fields["IsActive"] = bridge.IsActive ? 1.f : 0.f;
    engine::Transform& at = object.transform();

    auto& contact = LevelParts::TriggerBox(at, "contact", "van", bridge.contact, ContactColor);

    auto& block = LevelParts::Child(at, "block", "block", bridge.block.position, bridge.block.yaw);
    LevelParts::BoxShape(block, bridge.block.size, BlockColor);
    LevelParts::Collider(block, bridge.block.size, false);
    auto& obstacle = block.AddComponent<engine::NavMeshObstacle>();
    obstacle.size = bridge.block.size;
    obstacle.carving = true;
    block.SetActive(!bridge.IsActive);

    auto& deck = LevelParts::StaticBox(at, "van", "van", bridge.van, DeckColor);
    deck.SetLayer(PhysicsLayers::Ground);
    deck.GetComponent<engine::Primitive>()->visible = bridge.IsActive;
    deck.GetComponent<engine::BoxCollider>()->SetEnabled(bridge.IsActive);

    auto& payment = contact.AddComponent<BridgeItem>();
    payment.block = block;
    payment.van = deck;
    payment.IsActive = bridge.IsActive;
    if (build.controller.bridge.IsNone()) build.controller.bridge = object;
}
