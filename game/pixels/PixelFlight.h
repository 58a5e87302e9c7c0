#pragma once
// The flight that loose and spent pixel pieces share: its progress from the time left, the tent-shaped
// lift (and, for spent pieces, the sideways shift) added to the target, and the placement of the piece's
// body on the line from the piece to that point.
#include "engine/Collider.h"
#include "engine/Math.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

class PixelFlight {
public:
    /// 1 − timeLeft / length; 1 for a flight of no length, so that it arrives at once. Not clamped.
    static float Progress(float timeLeft, float length);
    /// `target` raised on the arc at `progress`: by progress × height in the first half, where it is
    /// also shifted by `offsetX` along world x, by (1 − progress) × height in the second, not at all
    /// from 1 on. [Units: wu]
    static engine::Vec3 ArcPoint(engine::Vec3 target, float progress, float height, float offsetX);
    /// Puts `body` at `progress` (clamped to [0, 1]) of the way from `piece`'s world position to `point`,
    /// and returns where that is.
    static engine::Vec3 PlaceBody(const engine::Transform& piece, engine::Transform& body, engine::Vec3 point,
                                  float progress);
    /// The flight proper begins: the piece's body and collider, where it has them, become a trigger without
    /// gravity.
    static void MakeWeightless(engine::Rigidbody* rb, engine::Collider* collider);
    /// Where pieces bound for the hero's stack fly: the level flow's stack point, the origin without one.
    static engine::Vec3 StackPoint();
};
