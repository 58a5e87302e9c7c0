#include "content/HeroTemplate.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "content/PixelTemplates.h"
#include "engine/AnimationPose.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/CapsuleCollider.h"
#include "engine/ClipLibrary.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/NavMeshAgent.h"
#include "engine/Primitive.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TwoBoneIKConstraint.h"
#include "game/pixels/PixelController.h"
#include "game/player/IKControl.h"
#include "game/player/PlayerController.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

constexpr float Tau = 6.2831853071795864f;
/// World units per second at full deflection, for his controller and his agent alike.
constexpr float HeroSpeed = 6.f;
/// The column's anchor on a body's back: slot 1 sits 1.2 below it, at the small of the back. [Units: wu]
constexpr Vec3 StackOnBack{0.f, 2.1f, -0.36f};

struct Palette {
    Color skin;
    Color shirt;
    Color trousers;
    Color hair;
};

constexpr Color Dark{0.12f, 0.12f, 0.14f, 1.f};
constexpr Color GunMetal{0.25f, 0.27f, 0.3f, 1.f};
constexpr Palette GunPalette{
    {1.f, 0.8f, 0.62f, 1.f}, {0.2f, 0.5f, 0.9f, 1.f}, {0.2f, 0.22f, 0.35f, 1.f}, {0.35f, 0.2f, 0.1f, 1.f}};
constexpr Palette RocketPalette{
    {1.f, 0.8f, 0.62f, 1.f}, {0.85f, 0.25f, 0.2f, 1.f}, {0.3f, 0.25f, 0.2f, 1.f}, {0.1f, 0.1f, 0.1f, 1.f}};
constexpr Palette MachineGunPalette{
    {1.f, 0.8f, 0.62f, 1.f}, {0.3f, 0.6f, 0.25f, 1.f}, {0.25f, 0.3f, 0.2f, 1.f}, {0.9f, 0.75f, 0.3f, 1.f}};

// --- clips of the bodies that carry a heavy weapon in both hands ---

engine::Quat Pitch(float degrees) { return engine::Math::AngleAxis(degrees, engine::Math::Right()); }

/// Both arms forward and bent, holding the weapon in front of the chest.
void Hold(engine::AnimationPose& pose) {
    pose.Rotate("ArmL", Pitch(-55.f));
    pose.Rotate("ArmR", Pitch(-55.f));
    pose.Rotate("ForearmL", Pitch(-35.f));
    pose.Rotate("ForearmR", Pitch(-35.f));
}

/// Legs swinging opposite, two bobs of the hips per cycle, a lean of the spine.
void Legs(float t, engine::AnimationPose& pose, float degrees, float lean) {
    const float s = std::sin(Tau * t);
    pose.Rotate("LegL", Pitch(-degrees * s));
    pose.Rotate("LegR", Pitch(degrees * s));
    pose.Move("Hips", {0.f, 0.04f * s * s, 0.f});
    pose.Rotate("Spine", Pitch(lean));
}

void CarryIdle(float t, engine::AnimationPose& pose) {
    const float b = std::sin(Tau * t);
    pose.Move("Spine", {0.f, 0.015f * b, 0.f});
    pose.Rotate("Head", Pitch(1.5f * b));
    Hold(pose);
}

void AddCarryClips() {
    engine::ClipLibrary& clips = engine::ClipLibrary::Current();
    if (!clips.Contains("CarryIdle")) clips.Add("CarryIdle", 2.f, CarryIdle);
    if (!clips.Contains("CarryRun"))
        clips.Add("CarryRun", 0.6f, [](float t, engine::AnimationPose& p) {
            Legs(t, p, 35.f, 6.f);
            Hold(p);
        });
    if (!clips.Contains("CarryRunBack"))
        clips.Add("CarryRunBack", 0.8f, [](float t, engine::AnimationPose& p) {
            Legs(1.f - t, p, 28.f, -4.f);
            Hold(p);
        });
}

// --- state machines ---

/// A looping state per locomotion trigger, each reachable from every other one by its trigger; the
/// first is the entry state. "Die" holds its last pose, "Win" loops; both are reached from any state.
struct Locomotion {
    const char* trigger;
    const char* clip;
    float speed = 1.f;
};

std::shared_ptr<const engine::AnimatorController> BodyController(std::initializer_list<Locomotion> states) {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const Locomotion& state : states)
        controller->AddState({.name = state.trigger, .clip = state.clip, .speed = state.speed});
    for (const Locomotion& from : states)
        for (const Locomotion& to : states)
            if (std::string_view(from.trigger) != to.trigger)
                controller->AddTransition(from.trigger, to.trigger, to.trigger);
    controller->AddState({.name = "Die", .clip = "Die", .loop = false});
    controller->AddState({.name = "Win", .clip = "Win"});
    controller->AddAnyTransition("Die", "Die");
    controller->AddAnyTransition("Win", "Win");
    return controller;
}

std::shared_ptr<const engine::AnimatorController> GunBodyController() {
    return BodyController({{"GunIdle", "Idle"}, {"GunRun", "Run"}, {"GunRunBack", "RunBack"}});
}

std::shared_ptr<const engine::AnimatorController> RocketBodyController() {
    return BodyController({{"RocketIdle", "CarryIdle"},
                           {"RocketShootIdle", "Shoot", 0.5f},
                           {"RocketRun", "CarryRun"},
                           {"RocketShootRun", "ShootRun"},
                           {"RocketRunBack", "CarryRunBack"},
                           {"RocketShootBack", "ShootRunBack"}});
}

std::shared_ptr<const engine::AnimatorController> MachineGunBodyController() {
    return BodyController({{"MGIdle", "CarryIdle"},
                           {"MGShootIdle", "Shoot", 1.5f},
                           {"MGRun", "CarryRun"},
                           {"MGShootRun", "ShootRun"},
                           {"MGRunBack", "CarryRunBack"},
                           {"MGShootBack", "ShootRunBack"}});
}

// --- parts ---

GameObject& Node(const std::string& name, Transform& parent, Vec3 at) {
    GameObject& node = GameObject::Create(name);
    node.transform().SetParent(&parent, false);
    node.transform().SetLocalPosition(at);
    return node;
}

GameObject& Box(const std::string& name, Transform& parent, Vec3 at, Vec3 size, Color color) {
    GameObject& box = Node(name, parent, at);
    box.AddComponent<engine::Primitive>(engine::Primitive::Shape::Box, size, color);
    return box;
}

/// A joint at `at` whose box hangs from it by `shapeAt`, so that the part turns about the joint.
Transform& Bone(const std::string& name, Transform& parent, Vec3 at, Vec3 size, Vec3 shapeAt, Color color) {
    GameObject& joint = Node(name, parent, at);
    Box(name + "Shape", joint.transform(), shapeAt, size, color);
    return joint.transform();
}

struct Skeleton {
    Transform* spine = nullptr;
    Transform* armL = nullptr;
    Transform* forearmL = nullptr;
    Transform* handL = nullptr;
    Transform* armR = nullptr;
    Transform* forearmR = nullptr;
    Transform* handR = nullptr;
};

/// One arm hanging from the shoulder at `side` (-1 left, +1 right): upper arm, forearm, hand.
void Arm(Transform& spine, float side, const Palette& colors, Transform*& arm, Transform*& forearm, Transform*& hand) {
    const std::string tag = side < 0.f ? "L" : "R";
    arm = &Bone("Arm" + tag, spine, {0.33f * side, 0.5f, 0.f}, {0.14f, 0.32f, 0.14f}, {0.f, -0.16f, 0.f}, colors.shirt);
    forearm = &Bone("Forearm" + tag, *arm, {0.f, -0.32f, 0.f}, {0.12f, 0.3f, 0.12f}, {0.f, -0.15f, 0.f}, colors.skin);
    hand = &Bone("Hand" + tag, *forearm, {0.f, -0.3f, 0.f}, {0.13f, 0.13f, 0.13f}, {0.f, -0.06f, 0.f}, colors.skin);
}

/// A voxel person about 2 units tall standing on the body's origin, looking along +Z: Hips > Spine >
/// (Head, ArmL > ForearmL > HandL, ArmR > ForearmR > HandR), Hips > LegL, LegR, as the clips expect.
Skeleton Person(Transform& body, const Palette& colors) {
    Skeleton s;
    Transform& hips = Bone("Hips", body, {0.f, 0.95f, 0.f}, {0.44f, 0.2f, 0.26f}, {0.f, 0.f, 0.f}, colors.trousers);
    Bone("LegL", hips, {-0.12f, -0.05f, 0.f}, {0.18f, 0.9f, 0.22f}, {0.f, -0.45f, 0.f}, colors.trousers);
    Bone("LegR", hips, {0.12f, -0.05f, 0.f}, {0.18f, 0.9f, 0.22f}, {0.f, -0.45f, 0.f}, colors.trousers);
    s.spine = &Bone("Spine", hips, {0.f, 0.1f, 0.f}, {0.5f, 0.55f, 0.28f}, {0.f, 0.275f, 0.f}, colors.shirt);
    Transform& head = Bone("Head", *s.spine, {0.f, 0.58f, 0.f}, {0.36f, 0.36f, 0.36f}, {0.f, 0.18f, 0.f}, colors.skin);
    Box("Hair", head, {0.f, 0.37f, -0.02f}, {0.38f, 0.08f, 0.38f}, colors.hair);
    Box("HairBack", head, {0.f, 0.24f, -0.17f}, {0.38f, 0.26f, 0.06f}, colors.hair);
    Box("EyeL", head, {-0.08f, 0.2f, 0.185f}, {0.06f, 0.06f, 0.02f}, Dark);
    Box("EyeR", head, {0.08f, 0.2f, 0.185f}, {0.06f, 0.06f, 0.02f}, Dark);
    Arm(*s.spine, -1.f, colors, s.armL, s.forearmL, s.handL);
    Arm(*s.spine, 1.f, colors, s.armR, s.forearmR, s.handR);
    return s;
}

/// A body node with a person in it and an animator playing `controller`.
GameObject& Body(const char* name, Transform& parent, const Palette& colors,
                 std::shared_ptr<const engine::AnimatorController> controller, Skeleton& skeleton) {
    GameObject& body = Node(name, parent, Vec3(0.f));
    skeleton = Person(body.transform(), colors);
    body.AddComponent<engine::Animator>(std::move(controller));
    return body;
}

/// A hand gun held in `hand`, its barrel along the hanging hand's -Y, so that it points where the arm
/// points; the muzzle marks its tip.
void HandGun(const std::string& name, Transform& hand) {
    GameObject& gun = Box(name, hand, {0.f, -0.14f, 0.04f}, {0.07f, 0.3f, 0.1f}, GunMetal);
    Box(name + "Grip", gun.transform(), {0.f, 0.1f, -0.07f}, {0.06f, 0.1f, 0.06f}, Dark);
    Node(name + "Muzzle", gun.transform(), {0.f, -0.16f, 0.f});
}

/// The hand guns' body: two guns, two arms that aim at the aim points while the guns fire.
GameObject& GunBody(Transform& model, PlayerController& hero) {
    Skeleton s;
    GameObject& body = Body("GunCharacter", model, GunPalette, GunBodyController(), s);
    HandGun("LeftGun", *s.handL);
    HandGun("RightGun", *s.handR);
    Transform& hintL = Node("ElbowHintL", body.transform(), {-0.7f, 1.1f, -0.4f}).transform();
    Transform& hintR = Node("ElbowHintR", body.transform(), {0.7f, 1.1f, -0.4f}).transform();
    auto& left = body.AddComponent<engine::TwoBoneIKConstraint>(*s.armL, *s.forearmL, *s.handL, hero.leftTarget, hintL);
    auto& right =
        body.AddComponent<engine::TwoBoneIKConstraint>(*s.armR, *s.forearmR, *s.handR, hero.rightTarget, hintR);
    left.weight = 0.f;
    right.weight = 0.f;
    hero.iKLeftHand = left;
    hero.iKRightHand = right;
    hero.stackPixel = Node("StackAnchor", body.transform(), StackOnBack).transform();
    return body;
}

/// The rocket launcher's body: a tube on the right shoulder.
GameObject& RocketBody(Transform& parent, PlayerController& hero) {
    Skeleton s;
    GameObject& body = Body("RocketCharacter", parent, RocketPalette, RocketBodyController(), s);
    Transform& weapon = Node("Weapon", *s.spine, {0.26f, 0.6f, 0.f}).transform();
    GameObject& tube = Box("RocketLauncher", weapon, {0.f, 0.08f, 0.1f}, {0.2f, 0.2f, 1.f}, {0.3f, 0.4f, 0.25f, 1.f});
    Box("RocketLauncherSight", tube.transform(), {-0.13f, 0.05f, 0.1f}, {0.06f, 0.1f, 0.16f}, Dark);
    Node("RocketMuzzle", tube.transform(), {0.f, 0.f, 0.52f});
    hero.rocketStack = Node("RocketStack", body.transform(), StackOnBack).transform();
    hero.rocketAnimator = *body.GetComponent<engine::Animator>();
    return body;
}

/// The machine gun's body: a long gun held in front of the belly.
GameObject& MachineGunBody(Transform& parent, PlayerController& hero) {
    Skeleton s;
    GameObject& body = Body("MachineGunCharacter", parent, MachineGunPalette, MachineGunBodyController(), s);
    Transform& weapon = Node("Weapon", *s.spine, {0.05f, 0.22f, 0.3f}).transform();
    GameObject& gun = Box("MachineGun", weapon, {0.f, 0.f, 0.2f}, {0.16f, 0.18f, 0.7f}, GunMetal);
    Box("MachineGunBarrel", gun.transform(), {0.f, 0.02f, 0.5f}, {0.06f, 0.06f, 0.35f}, Dark);
    Node("MachineGunMuzzle", gun.transform(), {0.f, 0.02f, 0.7f});
    hero.machineGunStack = Node("MachineGunStack", body.transform(), StackOnBack).transform();
    hero.machineGunAnimator = *body.GetComponent<engine::Animator>();
    return body;
}

/// One barrel of the turret at `side`, its muzzle at the tip and its aim marker two units ahead of it,
/// so that the line from muzzle to marker is the barrel's fixed aim line.
void Barrel(Transform& turret, float side, const char* barrel, const char* muzzle, const char* marker) {
    Box(barrel, turret, {0.18f * side, 0.02f, 0.8f}, {0.1f, 0.1f, 0.8f}, Dark);
    Node(muzzle, turret, {0.18f * side, 0.02f, 1.22f});
    Node(marker, turret, {0.18f * side, 0.02f, 3.22f});
}

/// The tank: hull on two tracks and a turret with two barrels. No animator: it turns itself.
GameObject& TankBody(Transform& parent, PlayerController& hero) {
    GameObject& tank = Node("TankCharacter", parent, Vec3(0.f));
    const Color olive{0.4f, 0.45f, 0.25f, 1.f};
    Box("Hull", tank.transform(), {0.f, 0.45f, 0.f}, {1.3f, 0.5f, 1.7f}, olive);
    Box("TrackL", tank.transform(), {-0.75f, 0.2f, 0.f}, {0.3f, 0.4f, 1.9f}, Dark);
    Box("TrackR", tank.transform(), {0.75f, 0.2f, 0.f}, {0.3f, 0.4f, 1.9f}, Dark);
    GameObject& turret =
        Box("TopTank", tank.transform(), {0.f, 0.88f, 0.f}, {0.8f, 0.36f, 0.9f}, {0.34f, 0.38f, 0.21f, 1.f});
    Barrel(turret.transform(), -1.f, "LeftBarrel", "LeftGunPos", "LeftTargetPos");
    Barrel(turret.transform(), 1.f, "RightBarrel", "RightGunPos", "RightTargetPos");
    hero.topTankCharacter = turret;
    return tank;
}

/// A ring of small bright cubes about the hero's feet, spinning for as long as it lives; hidden until a
/// weapon switch shows it.
GameObject& SpinningEffect(const char* name, const char* spark, Transform& parent, float radius, Color color) {
    GameObject& effect = Node(name, parent, {0.f, 0.15f, 0.f});
    constexpr int Sparks = 10;
    for (int i = 0; i < Sparks; ++i) {
        const float angle = Tau * static_cast<float>(i) / Sparks;
        const float height = (i % 2) * 0.6f;
        Box(spark + std::to_string(i), effect.transform(), {radius * std::sin(angle), height, radius * std::cos(angle)},
            Vec3(0.15f), color);
    }
    engine::Tween::RotateBy(effect.transform(), engine::Math::Up(), 360.f, 1.2f).SetLoops(-1);
    effect.SetActive(false);
    return effect;
}

void Build(GameObject& root) {
    AddCarryClips();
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
    hero.leftTarget = Node("LeftTarget", at, {-0.33f, 1.45f, 1.5f}).transform();
    hero.rightTarget = Node("RightTarget", at, {0.33f, 1.45f, 1.5f}).transform();
    Node("StackPoint", at, {0.f, 1.4f, -0.4f});

    Transform& model = Node("Model", at, Vec3(0.f)).transform();
    hero.player = model;
    hero.gunCharacter = GunBody(model, hero);
    pixels.stackPixel = hero.stackPixel;
    // The other bodies are turned on their own (their rotation is set), so they sit beside the model.
    hero.rocketCharacter = RocketBody(at, hero);
    hero.machineGunCharacter = MachineGunBody(at, hero);
    hero.tankCharacter = TankBody(at, hero);
    // Beside the controller (so that it is awake from the start), driving the machine gun's body.
    root.AddComponent<IKControl>().animator = hero.machineGunAnimator;
    for (auto* body : {hero.rocketCharacter.Get(), hero.machineGunCharacter.Get(), hero.tankCharacter.Get()})
        body->SetActive(false);

    hero.spinningLightEffect = SpinningEffect("SpinningLightEffect", "LightSpark", at, 1.f, {1.f, 0.95f, 0.4f, 1.f});
    hero.spinningLifeEffect = SpinningEffect("SpinningLifeEffect", "LifeSpark", at, 1.5f, {0.4f, 1.f, 0.5f, 1.f});
}

}  // namespace

void HeroTemplate::Register() {
    AddCarryClips();
    engine::Templates::Register(std::string(Name), Build);
}

engine::Transform* HeroTemplate::FindPart(engine::Transform& root, std::string_view name) {
    if (root.gameObject().name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (auto* found = FindPart(root.GetChild(i), name)) return found;
    return nullptr;
}
