#include "engine/ClipLibrary.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/AnimationWorld.h"
#include "engine/Engine.h"

namespace engine {

namespace {

constexpr float kTau = 6.2831853071795864f;

float Smooth(float t) {
    t = Math::Clamp01(t);
    return t * t * (3.f - 2.f * t);
}

/// Local X rotation: with a bone hanging down, negative swings it forward, positive backward; with a
/// bone pointing up, positive leans it forward.
Quat Pitch(float degrees) { return Math::AngleAxis(degrees, Math::Right()); }
/// Local Z rotation: with a bone hanging down, positive swings it towards +X.
Quat Roll(float degrees) { return Math::AngleAxis(degrees, Math::Forward()); }

/// Legs and arms swinging opposite, forearms bent, two bobs of the hips per cycle, a lean of the spine.
void Stride(float t, AnimationPose& pose, float legDegrees, float armDegrees, float leanDegrees, bool armsToo) {
    const float s = std::sin(kTau * t);
    pose.Rotate("LegL", Pitch(-legDegrees * s));
    pose.Rotate("LegR", Pitch(legDegrees * s));
    pose.Move("Hips", {0.f, 0.04f * s * s, 0.f});
    pose.Rotate("Spine", Pitch(leanDegrees));
    if (!armsToo) return;
    pose.Rotate("ArmL", Pitch(armDegrees * s));
    pose.Rotate("ArmR", Pitch(-armDegrees * s));
    pose.Rotate("ForearmL", Pitch(-25.f));
    pose.Rotate("ForearmR", Pitch(-25.f));
}

void RunPose(float t, AnimationPose& pose, bool armsToo) { Stride(t, pose, 35.f, 30.f, 8.f, armsToo); }
/// Backwards: the same stride played in reverse, smaller, leaning back.
void RunBackPose(float t, AnimationPose& pose, bool armsToo) { Stride(1.f - t, pose, 28.f, 22.f, -5.f, armsToo); }

/// Kick of a shot: up fast, then eases back to nothing by 70 % of the clip.
float Recoil(float t) {
    if (t < 0.12f) return t / 0.12f;
    return 1.f - Smooth((t - 0.12f) / 0.58f);
}

/// Gun arm (right) raised forward, the other supporting it, both kicked up by the recoil.
void AimPose(float t, AnimationPose& pose) {
    const float k = Recoil(t);
    pose.Rotate("ArmR", Math::AngleAxis(-5.f, Math::Up()) * Pitch(-90.f - 20.f * k));
    pose.Rotate("ArmL", Math::AngleAxis(25.f, Math::Up()) * Pitch(-80.f - 10.f * k));
    pose.Rotate("Spine", Pitch(-4.f * k));
    pose.Move("Weapon", {0.f, 0.f, -0.08f * k});
}

void IdlePose(float t, AnimationPose& pose) {
    const float b = std::sin(kTau * t);
    pose.Move("Spine", {0.f, 0.015f * b, 0.f});
    pose.Rotate("Spine", Pitch(-1.5f * b));
    pose.Rotate("Head", Pitch(1.5f * b));
    pose.Rotate("ArmL", Roll(-(3.f + 2.f * b)));
    pose.Rotate("ArmR", Roll(3.f + 2.f * b));
}

/// Falls on its back and sinks to the ground, arms flung out; the last pose is held.
void DiePose(float t, AnimationPose& pose) {
    const float e = Smooth(t);
    pose.Rotate("Hips", Pitch(-90.f * e));
    pose.Move("Hips", {0.f, -0.8f * pose.RestPosition("Hips").y * e, 0.f});
    pose.Rotate("Head", Pitch(-20.f * e));
    pose.Rotate("ArmL", Roll(-60.f * e));
    pose.Rotate("ArmR", Roll(60.f * e));
}

/// Arms up and waving, one jump in the first half of each cycle with the legs tucked.
void WinPose(float t, AnimationPose& pose) {
    const float wave = 10.f * std::sin(kTau * t);
    pose.Rotate("ArmL", Roll(-165.f + wave));
    pose.Rotate("ArmR", Roll(165.f + wave));
    const float u = std::min(t * 2.f, 1.f);
    const float jump = 4.f * u * (1.f - u);
    pose.Move("Hips", {0.f, 0.3f * jump, 0.f});
    pose.Rotate("LegL", Pitch(-20.f * jump));
    pose.Rotate("LegR", Pitch(-20.f * jump));
}

/// The gun arm drops back to the hip and comes up again with the new weapon.
void ChangeWeaponPose(float t, AnimationPose& pose) {
    const float s = std::sin(3.14159265f * t);
    pose.Rotate("ArmR", Pitch(50.f * s));
    pose.Rotate("ArmL", Pitch(-20.f * s));
    pose.Rotate("Spine", Math::AngleAxis(10.f * s, Math::Up()));
    pose.Move("Weapon", {0.f, -0.1f * s, 0.f});
}

/// Both arms wind up overhead, slam down in front, then settle.
void AttackPose(float t, AnimationPose& pose) {
    float arms, lean;
    if (t < 0.4f) {
        arms = Math::Lerp(0.f, -160.f, Smooth(t / 0.4f));
        lean = Math::Lerp(0.f, -10.f, Smooth(t / 0.4f));
    } else if (t < 0.6f) {
        arms = Math::Lerp(-160.f, -40.f, (t - 0.4f) / 0.2f);
        lean = Math::Lerp(-10.f, 15.f, (t - 0.4f) / 0.2f);
    } else {
        arms = Math::Lerp(-40.f, 0.f, Smooth((t - 0.6f) / 0.4f));
        lean = Math::Lerp(15.f, 0.f, Smooth((t - 0.6f) / 0.4f));
    }
    pose.Rotate("ArmL", Pitch(arms));
    pose.Rotate("ArmR", Pitch(arms));
    pose.Rotate("Spine", Pitch(lean));
}

}  // namespace

ClipLibrary::ClipLibrary() { AddBuiltIns(); }

ClipLibrary& ClipLibrary::Current() { return Engine::Current().Module<AnimationWorld>().clips(); }

void ClipLibrary::Add(AnimationClip clip) {
    std::string name = clip.name();
    clips_[std::move(name)] = std::make_shared<const AnimationClip>(std::move(clip));
}

void ClipLibrary::Add(std::string name, float seconds, AnimationClip::Sampler sampler) {
    Add(AnimationClip(std::move(name), seconds, std::move(sampler)));
}

std::shared_ptr<const AnimationClip> ClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

void ClipLibrary::AddBuiltIns() {
    Add("Run", 0.6f, [](float t, AnimationPose& p) { RunPose(t, p, true); });
    Add("RunBack", 0.8f, [](float t, AnimationPose& p) { RunBackPose(t, p, true); });
    Add("Idle", 2.f, IdlePose);
    Add("Shoot", 0.35f, AimPose);
    Add("ShootRun", 0.6f, [](float t, AnimationPose& p) {
        RunPose(t, p, false);
        AimPose(t, p);
    });
    Add("ShootRunBack", 0.8f, [](float t, AnimationPose& p) {
        RunBackPose(t, p, false);
        AimPose(t, p);
    });
    Add("Die", 0.8f, DiePose);
    Add("Win", 1.f, WinPose);
    Add("ChangeWeapon", 0.5f, ChangeWeaponPose);
    Add("Attack", 0.6f, AttackPose);
}

}  // namespace engine
