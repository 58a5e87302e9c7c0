#include "content/levels/LevelBridgeTemplate.h"

#include <algorithm>
#include <cmath>

#include "content/levels/LevelParts.h"
#include "content/levels/LevelPriceTag.h"
#include "content/levels/PhysicsLayers.h"
#include "engine/NavMeshObstacle.h"
#include "game/level/LevelController.h"
#include "game/level/LevelMarker.h"
#include "game/pixels/BridgeItem.h"

namespace {

constexpr engine::Color ContactColor{1.f, 1.f, 1.f, 0.f};
/// The deck's timber, seen between the planks, and the planks' two shades.
constexpr engine::Color DeckColor{0.33f, 0.23f, 0.15f, 1.f};
constexpr engine::Color PlankColor{0.74f, 0.53f, 0.32f, 1.f};
constexpr engine::Color PlankColorB{0.68f, 0.48f, 0.29f, 1.f};
constexpr engine::Color GhostColor{1.f, 0.9f, 0.6f, 0.28f};
constexpr engine::Color FenceRed{0.9f, 0.22f, 0.2f, 1.f};
constexpr engine::Color FenceWhite{0.96f, 0.96f, 0.96f, 1.f};
constexpr engine::Color PostColor{0.35f, 0.36f, 0.4f, 1.f};
/// Of each plank's share of the deck, the part it covers; the rest is a gap between planks.
constexpr float PlankFill = 0.86f;
/// How far the planks stand above the deck's top (and below its bottom). [Units: wu]
constexpr float PlankProud = 0.03f;
/// The fence: height of its rail, the rail's thickness and the length of one stripe. [Units: wu]
constexpr float RailHeight = 0.75f;
constexpr float RailThickness = 0.18f;
constexpr float StripeLength = 0.5f;
constexpr engine::Vec3 FencePostSize{0.16f, 1.f, 0.16f};

/// How a box lies across the way over the gap, in the box's own axes: along its local Z (else X), the
/// contact on the side `near` (+1 or -1) of it.
struct Crossing {
    bool alongZ = true;
    float near = -1.f;
    float length = 1.f;
    float width = 1.f;

    /// The local point `along` the way from the middle (towards the contact when positive), `across` it.
    engine::Vec3 Point(float along, float across, float y) const {
        return alongZ ? engine::Vec3(across, y, near * along) : engine::Vec3(near * along, y, across);
    }
    /// A local size `depth` along the way, `span` across it.
    engine::Vec3 Size(float depth, float span, float height) const {
        return alongZ ? engine::Vec3(span, height, depth) : engine::Vec3(depth, height, span);
    }
};

Crossing CrossingOf(const LevelBox& box, engine::Vec3 contact) {
    const engine::Vec3 local = glm::inverse(engine::Math::Euler(0.f, box.yaw, 0.f)) * (contact - box.position);
    Crossing crossing;
    crossing.alongZ = std::abs(local.z) >= std::abs(local.x);
    const float toward = crossing.alongZ ? local.z : local.x;
    crossing.near = toward >= 0.f ? 1.f : -1.f;
    crossing.length = crossing.alongZ ? box.size.z : box.size.x;
    crossing.width = crossing.alongZ ? box.size.x : box.size.z;
    return crossing;
}

engine::GameObject& Part(engine::Transform& parent, const char* name, engine::Vec3 at, engine::Vec3 size,
                         engine::Color color, float yaw = 0.f) {
    auto& part = LevelParts::Child(parent, name, name, at, yaw);
    LevelParts::BoxShape(part, size, color);
    return part;
}

/// A striped rail across the way at `along`, on a post at each end.
void AddFence(engine::Transform& block, const Crossing& crossing, float along, float ground) {
    auto& fence = LevelParts::Child(block, "fence", "fence", crossing.Point(along, 0.f, ground));
    const int stripes = std::max(1, static_cast<int>(std::lround(crossing.width / StripeLength)));
    const float stripe = crossing.width / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        const float across = -0.5f * crossing.width + stripe * (static_cast<float>(i) + 0.5f);
        Part(fence.transform(), "stripe", crossing.Point(0.f, across, RailHeight),
             crossing.Size(RailThickness, stripe, RailThickness), i % 2 ? FenceWhite : FenceRed);
    }
    for (const float side : {-1.f, 1.f})
        Part(fence.transform(), "post", crossing.Point(0.f, side * 0.5f * crossing.width, 0.5f * FencePostSize.y),
             FencePostSize, PostColor);
}

/// What stands in the open gap: the fences at both ends, the outline of the deck, the price.
void DressBarrier(engine::GameObject& block, const LevelBridge& bridge) {
    const Crossing crossing = CrossingOf(bridge.block, bridge.contact.position);
    const float ground = -0.5f * bridge.block.size.y;
    const float inset = 0.5f * crossing.length - 0.5f * RailThickness;
    AddFence(block.transform(), crossing, inset, ground);
    AddFence(block.transform(), crossing, -inset, ground);

    const engine::Quat turn = engine::Math::Euler(0.f, bridge.block.yaw, 0.f);
    const engine::Vec3 deckAt = glm::inverse(turn) * (bridge.van.position - bridge.block.position);
    Part(block.transform(), "ghost", deckAt, bridge.van.size, GhostColor, bridge.van.yaw - bridge.block.yaw);

    auto& price = LevelParts::Child(block.transform(), "price", "price",
                                    engine::Vec3(0.f, ground + LevelBridgeTemplate::PriceHeight, 0.f));
    // Square to the world, so that its cube sits on the screen's right of the number.
    price.transform().SetRotation(engine::Math::Identity());
    LevelPriceTag::Build(price, 1, LevelPriceTag::Turn::World);
}

/// The planks across the deck, near side first; hidden until laid, unless the bridge starts built.
void AddPlanks(engine::GameObject& deck, const LevelBridge& bridge, BridgeItem& payment) {
    const Crossing crossing = CrossingOf(bridge.van, bridge.contact.position);
    const int count = std::max(1, static_cast<int>(std::lround(crossing.length / LevelBridgeTemplate::PlankDepth)));
    const float share = crossing.length / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float along = 0.5f * crossing.length - share * (static_cast<float>(i) + 0.5f);
        auto& plank = Part(deck.transform(), "plank", crossing.Point(along, 0.f, 0.f),
                           crossing.Size(share * PlankFill, crossing.width, bridge.van.size.y + 2.f * PlankProud),
                           i % 2 ? PlankColorB : PlankColor);
        plank.SetActive(bridge.IsActive);
        payment.planks.emplace_back(plank);
    }
}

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
    LevelParts::Collider(block, bridge.block.size, false);
    auto& obstacle = block.AddComponent<engine::NavMeshObstacle>();
    obstacle.size = bridge.block.size;
    obstacle.carving = true;
    DressBarrier(block, bridge);
    block.SetActive(!bridge.IsActive);

    auto& deck = LevelParts::StaticBox(at, "van", "van", bridge.van, DeckColor);
    deck.SetLayer(PhysicsLayers::Ground);
    deck.GetComponent<engine::Primitive>()->visible = bridge.IsActive;
    deck.GetComponent<engine::BoxCollider>()->SetEnabled(bridge.IsActive);

    auto& payment = contact.AddComponent<BridgeItem>();
    payment.block = block;
    payment.van = deck;
    payment.IsActive = bridge.IsActive;
    AddPlanks(deck, bridge, payment);
    if (build.controller.bridge.IsNone()) build.controller.bridge = object;
}
