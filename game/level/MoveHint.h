#pragma once
// The "drag to move" hint: while the level waits for the hero's first move, a hand sways from side to
// side over a short track as a finger would drag; with the first move it fades out and switches itself
// off. It runs on real frame time.
#include "engine/Behaviour.h"
#include "engine/CanvasGroup.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"

class MoveHint : public engine::Behaviour {
public:
    /// One sway, left, right and back. [Units: s]
    static constexpr float SwayPeriod = 1.6f;
    /// The fade once play has begun. [Units: s]
    static constexpr float FadeSeconds = 0.25f;

    /// The hand that sways.
    engine::Ref<engine::RectTransform> hand;
    /// Fades the whole hint; may be none (it then goes at once).
    engine::Ref<engine::CanvasGroup> group;
    /// How far the hand sways to each side of its rest position. [Units: canvas units]
    float sway = 170.f;

protected:
    void Start() override;
    void Update() override;

private:
    /// Play has begun (or there is no level flow to wait for).
    static bool Waiting();

    engine::Vec2 rest{0.f};
    float clock = 0.f;
    float fade = 0.f;
};
