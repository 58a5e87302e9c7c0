#include "content/HeroTemplate.h"

#include <cmath>
#include <string>

#include "content/PixelTemplates.h"
#include "content/levels/weapons/HeroBuild.h"
#include "content/levels/weapons/HeroParts.h"
#include "content/levels/weapons/VoxelBody.h"
#include "content/levels/weapons/WeaponKinds.h"
#include "engine/CapsuleCollider.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/NavMeshAgent.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/pixels/PixelController.h"
#include "game/player/HeroBody.h"
#include "game/player/PlayerController.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

constexpr float Tau = 6.2831853071795864f;
/// World units per second at full deflection, for his controller and his agent alike.
constexpr float HeroSpeed = 6.f;

/// A ring of small bright cubes about the hero's feet, spinning for as long as it lives; hidden until a
/// weapon switch shows it.
GameObject& SpinningEffect(const char* name, const char* spark, Transform& parent, float radius, Color color) {
    GameObject& effect = VoxelBody::Node(name, parent, {0.f, 0.15f, 0.f});
    constexpr int Sparks = 10;
    for (int i = 0; i < Sparks; ++i) {
        const float angle = Tau * static_cast<float>(i) / Sparks;
        const float height = (i % 2) * 0.6f;
        VoxelBody::Box(spark + std::to_string(i), effect.transform(),
                       {radius * std::sin(angle), height, radius * std::cos(angle)}, Vec3(0.15f), color);
    }
    engine::Tween::RotateBy(effect.transform(), engine::Math::Up(), 360.f, 1.2f).SetLoops(-1);
    effect.SetActive(false);
    return effect;
}

void Build(GameObject& root) {
    VoxelBody::AddCarryClips();
    root.SetName("Player");
    root.SetTag("Player");
    auto& hero = root.AddComponent<PlayerController>();
    hero.speed = HeroSpeed;
    auto& pixels = root.AddComponent<PixelController>();
    pixels.pixelPrefab = PixelTemplates::Cube;
    pixels.pixelItemPrefab = PixelTemplates::LoosePiece;
    pixels.pixelPiecePrefab = PixelTemplates::SpentPiece;
    pixels.pickedPiecePrefab = PixelTemplates::PickedPiece;
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.speed = HeroSpeed;
    // Narrow, so that an enemy's agent can come within its attack distance of him.
    agent.radius = 0.2f;
    // The controller turns his bodies; the agent only carries him.
    agent.updateRotation = false;
    auto& volume = root.AddComponent<engine::CapsuleCollider>(0.5f, 2.f, Vec3(0.f, 1.f, 0.f));
    volume.isTrigger = true;

    Transform& at = root.transform();
    // The hand guns' aim points, in front of the two hands; the guns move them while they fire.
    hero.leftTarget = VoxelBody::Node("LeftTarget", at, {-0.33f, 1.45f, 1.5f}).transform();
    hero.rightTarget = VoxelBody::Node("RightTarget", at, {0.33f, 1.45f, 1.5f}).transform();
    VoxelBody::Node("StackPoint", at, {0.f, 1.4f, -0.4f});

    Transform& model = VoxelBody::Node("Model", at, Vec3(0.f)).transform();
    hero.player = model;
    // A body for every weapon: the hand guns' in the model, the others turned on their own (their
    // rotation is set), so they sit beside it. Only the first is on.
    HeroBuild build{root, hero, model};
    for (const auto& weapon : WeaponKinds::Instance().all()) weapon->BuildBody(build);
    pixels.stackPixel = hero.stackPixel;
    for (std::size_t i = 1; i < hero.bodies.size(); ++i)
        if (GameObject* body = hero.bodies[i].character.Get()) body->SetActive(false);

    // A weapon in hand comes with the light, a vehicle with the life.
    const engine::Ref<GameObject> light =
        SpinningEffect("SpinningLightEffect", "LightSpark", at, 1.f, {1.f, 0.95f, 0.4f, 1.f});
    const engine::Ref<GameObject> life =
        SpinningEffect("SpinningLifeEffect", "LifeSpark", at, 1.5f, {0.4f, 1.f, 0.5f, 1.f});
    for (HeroBody& body : hero.bodies) {
        if (body.style == HeroBody::Style::Carried) body.effect = light;
        if (body.style == HeroBody::Style::Vehicle) body.effect = life;
    }
}

}  // namespace

void HeroTemplate::Register() {
    VoxelBody::AddCarryClips();
    engine::Templates::Register(std::string(Name), Build);
}

engine::Transform* HeroTemplate::FindPart(engine::Transform& root, std::string_view name) {
    return HeroParts::Find(root, name);
}
