#pragma once
// A spinner: a bar turning about a post at its middle, a little above the ground. It turns from the
// level's start at a steady speed; the bar touching the hero while the level is played ends it.
// Enemies pass under it unharmed.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

class Spinner : public engine::Behaviour {
public:
    /// Half the bar's thickness and the hero's own half width: the bar's centre line this near him
    /// touches him. [Units: wu]
    static constexpr float TouchDistance = 0.45f;

    /// The turning bar (a child); its local turn about +Y is `angle`.
    engine::Ref<engine::Transform> bar;
    /// Full length of the bar. [Units: wu]
    float length = 5.f;
    /// Turn per second; the sign gives the way. [Units: degrees/s]
    float speed = 90.f;
    /// Where the bar points now, a turn about +Y from +Z. [Units: degrees]
    float angle = 0.f;

    /// Whether a bar of `length` about `pivot`, pointing `angle` degrees from +Z, touches `point` (on the
    /// ground: heights ignored).
    static bool Touches(engine::Vec3 pivot, float angle, float length, engine::Vec3 point);

protected:
    void Update() override;
};
