/*
 * Builds voxel people out of jointed boxes and supplies the movement that animates them.
 * CarriedBody puts a person under the hero's root, gives it a state machine made from the motion
 * triggers, has the caller mount the weapon, and adds the result to the hero's bodies. Clips reach
 * the bones by name alone, so a bone renamed here must be renamed in the clips too. CarriedBody
 * only names its clips; AddCarryClips puts the carrying ones in the library.
 */
#include "content/levels/weapons/VoxelBody.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "engine/AnimationPose.h"
#include "engine/Animator.h"
#include "engine/ClipLibrary.h"
#include "engine/Primitive.h"

namespace {

using engine::Transform;
using engine::Vec3;

constexpr float Tau = 6.2831853071795864f;

engine::Quat Pitch(float degrees) { return engine::Math::AngleAxis(degrees, engine::Math::Right()); }

/// Both arms forward and bent, holding the weapon in front of the chest.
void Hold(engine::AnimationPose& pose) {
    // A forearm turns in the frame of its upper arm, so the angles add up: -55 and -35 make -90,
    // which brings the forearms level, pointing along +Z.
    pose.Rotate("ArmL", Pitch(-55.f));
    pose.Rotate("ArmR", Pitch(-55.f));
    pose.Rotate("ForearmL", Pitch(-35.f));
    pose.Rotate("ForearmR", Pitch(-35.f));
}

/// Legs swinging opposite, two bobs of the hips per cycle, a lean of the spine.
void Legs(float t, engine::AnimationPose& pose, float degrees, float lean) {
    // Over one cycle s runs 0, 1, 0, -1, 0, so the pose at t = 1 matches t = 0 and the loop has no
    // jump. Squaring s keeps the hip offset between 0 and 0.04, highest at t = 0.25 and 0.75, when
    // the legs are furthest apart.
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

/// One arm hanging from the shoulder at `side` (-1 left, +1 right): upper arm, forearm, hand.
void Arm(Transform& spine, float side, const VoxelBody::Palette& colors, Transform*& arm, Transform*& forearm,
         Transform*& hand) {
    const std::string tag = side < 0.f ? "L" : "R";
    // Each joint sits at the end of the part before it (0.32 down the upper arm, 0.3 down the
    // forearm), and those two boxes are centred half their length below their joints. Changing a
    // length means changing its box offset and the next joint too.
    arm = &VoxelBody::Bone("Arm" + tag, spine, {0.33f * side, 0.5f, 0.f}, {0.14f, 0.32f, 0.14f}, {0.f, -0.16f, 0.f},
                           colors.shirt);
    forearm = &VoxelBody::Bone("Forearm" + tag, *arm, {0.f, -0.32f, 0.f}, {0.12f, 0.3f, 0.12f}, {0.f, -0.15f, 0.f},
                               colors.skin);
    hand = &VoxelBody::Bone("Hand" + tag, *forearm, {0.f, -0.3f, 0.f}, {0.13f, 0.13f, 0.13f}, {0.f, -0.06f, 0.f},
                            colors.skin);
}

}  // namespace

engine::GameObject& VoxelBody::Node(const std::string& name, Transform& parent, Vec3 at) {
    engine::GameObject& node = engine::GameObject::Create(name);
    node.transform().SetParent(&parent, false);
    node.transform().SetLocalPosition(at);
    return node;
}

engine::GameObject& VoxelBody::Box(const std::string& name, Transform& parent, Vec3 at, Vec3 size,
                                   engine::Color color) {
    engine::GameObject& box = Node(name, parent, at);
    box.AddComponent<engine::Primitive>(engine::Primitive::Shape::Box, size, color);
    return box;
}

Transform& VoxelBody::Bone(const std::string& name, Transform& parent, Vec3 at, Vec3 size, Vec3 shapeAt,
                           engine::Color color) {
    engine::GameObject& joint = Node(name, parent, at);
    // The box takes the name with "Shape" added, which leaves the plain bone name to the joint: a
    // clip must turn the joint, not the box about its own centre.
    Box(name + "Shape", joint.transform(), shapeAt, size, color);
    return joint.transform();
}

// Hips > Spine > (Head, ArmL > ForearmL > HandL, ArmR > ForearmR > HandR), Hips > LegL, LegR, as the
// clips expect.
VoxelBody::Skeleton VoxelBody::Person(Transform& body, const Palette& colors) {
    Skeleton s;
    // Heights add up from the body's origin: hips at 0.95, leg joints at 0.9 and legs 0.9 long, so
    // the soles rest at 0. The spine starts at 1.05 and the head at 1.63, which puts the top of
    // the 0.36 head at 1.99.
    Transform& hips = Bone("Hips", body, {0.f, 0.95f, 0.f}, {0.44f, 0.2f, 0.26f}, {0.f, 0.f, 0.f}, colors.trousers);
    Bone("LegL", hips, {-0.12f, -0.05f, 0.f}, {0.18f, 0.9f, 0.22f}, {0.f, -0.45f, 0.f}, colors.trousers);
    Bone("LegR", hips, {0.12f, -0.05f, 0.f}, {0.18f, 0.9f, 0.22f}, {0.f, -0.45f, 0.f}, colors.trousers);
    s.spine = &Bone("Spine", hips, {0.f, 0.1f, 0.f}, {0.5f, 0.55f, 0.28f}, {0.f, 0.275f, 0.f}, colors.shirt);
    Transform& head = Bone("Head", *s.spine, {0.f, 0.58f, 0.f}, {0.36f, 0.36f, 0.36f}, {0.f, 0.18f, 0.f}, colors.skin);
    Box("Hair", head, {0.f, 0.37f, -0.02f}, {0.38f, 0.08f, 0.38f}, colors.hair);
    Box("HairBack", head, {0.f, 0.24f, -0.17f}, {0.38f, 0.26f, 0.06f}, colors.hair);
    // The head's front face is at z = 0.18; the eyes reach from 0.175 to 0.195, so they show in
    // front of the skin.
    Box("EyeL", head, {-0.08f, 0.2f, 0.185f}, {0.06f, 0.06f, 0.02f}, Dark);
    Box("EyeR", head, {0.08f, 0.2f, 0.185f}, {0.06f, 0.06f, 0.02f}, Dark);
    Arm(*s.spine, -1.f, colors, s.armL, s.forearmL, s.handL);
    Arm(*s.spine, 1.f, colors, s.armR, s.forearmR, s.handR);
    return s;
}

engine::GameObject& VoxelBody::Body(const char* name, Transform& parent, const Palette& colors,
                                    std::shared_ptr<const engine::AnimatorController> controller, Skeleton& skeleton) {
    engine::GameObject& body = Node(name, parent, Vec3(0.f));
    skeleton = Person(body.transform(), colors);
    body.AddComponent<engine::Animator>(std::move(controller));
    return body;
}

std::shared_ptr<const engine::AnimatorController> VoxelBody::Controller(std::initializer_list<Locomotion> states) {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const Locomotion& state : states)
        controller->AddState({.name = state.trigger, .clip = state.clip, .speed = state.speed});
    // One transition per ordered pair of different triggers, compared as text and not as pointers:
    // six distinct states give 6 * 5 = 30.
    for (const Locomotion& from : states)
        for (const Locomotion& to : states)
            if (std::string_view(from.trigger) != to.trigger)
                controller->AddTransition(from.trigger, to.trigger, to.trigger);
    // Added after the locomotion states, so that the first of those stays the entry. No transition
    // made here leads from "Die" or "Win" back to locomotion.
    controller->AddState({.name = "Die", .clip = "Die", .loop = false});
    controller->AddState({.name = "Win", .clip = "Win"});
    controller->AddAnyTransition("Die", "Die");
    controller->AddAnyTransition("Win", "Win");
    return controller;
}

void VoxelBody::AddCarryClips() {
    engine::ClipLibrary& clips = engine::ClipLibrary::Current();
    // Each clip is checked by itself, so a repeated call adds nothing and a clip already under
    // that name is kept.
    if (!clips.Contains("CarryIdle")) clips.Add("CarryIdle", 2.f, CarryIdle);
    if (!clips.Contains("CarryRun"))
        clips.Add("CarryRun", 0.6f, [](float t, engine::AnimationPose& p) {
            Legs(t, p, 35.f, 6.f);
            Hold(p);
        });
    if (!clips.Contains("CarryRunBack"))
        clips.Add("CarryRunBack", 0.8f, [](float t, engine::AnimationPose& p) {
            // sin(Tau * (1 - t)) is -sin(Tau * t), so the left leg starts by swinging back where
            // CarryRun sends it forward. The negative lean tips the spine backwards.
            Legs(1.f - t, p, 28.f, -4.f);
            Hold(p);
        });
}

engine::GameObject& VoxelBody::CarriedBody(HeroBuild& build, Hero::WeaponType weapon, const char* name,
                                           const Palette& colors, const HeroBody::Motions& motions,
                                           float shootIdleSpeed, const char* stackName,
                                           const std::function<void(const Skeleton&)>& mount) {
    // The trigger names live in `motions`; the states take them as they are, entry first.
    const std::string idle(motions.idle.otherwise), shootIdle(motions.idle.firing), run(motions.run.otherwise),
        shootRun(motions.run.firing), runBack(motions.runBack.otherwise), shootBack(motions.runBack.firing);
    Skeleton s;
    engine::GameObject& body = Body(name, build.root.transform(), colors,
                                    Controller({{idle.c_str(), "CarryIdle"},
                                                {shootIdle.c_str(), "Shoot", shootIdleSpeed},
                                                {run.c_str(), "CarryRun"},
                                                {shootRun.c_str(), "ShootRun"},
                                                {runBack.c_str(), "CarryRunBack"},
                                                {shootBack.c_str(), "ShootRunBack"}}),
                                    s);
    // `mount` must hold a function, as calling an empty one throws. It may copy the bone pointers
    // but not keep a reference to `s`, which is a local.
    mount(s);
    // Hung from the body and not from the spine, so the column does not lean or bob with the
    // clips.
    engine::Transform& stack = Node(stackName, body.transform(), StackOnBack).transform();
    build.hero.bodies.push_back({.weaponType = weapon,
                                 .style = HeroBody::Style::Carried,
                                 .motions = motions,
                                 .character = body,
                                 .animator = *body.GetComponent<engine::Animator>(),
                                 .stack = stack});
    return body;
}
