#pragma once
// The main camera: it looks down at the hero at a fixed angle and glides after him rather than
// jumping, never turning. It frames him for the window it is seen in: the hero stands in the lower
// third of the screen, and the camera stands back far enough for the track he is on (the walkable
// ground under him, with its low walls) to fit across the screen's width at his depth, so a tall,
// narrow window (a phone held upright) shows the whole width of the track too. A CameraShake on the same
// object shakes it about where it would stand, without moving that place.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

class LevelController;

class CameraFollow : public engine::Behaviour {
public:
    /// The transform followed (the hero's root).
    engine::Ref<engine::Transform> target;
    /// Where the camera stands relative to the target now, in world axes: worked out every frame from
    /// the framing below (OffsetFor). [Units: wu]
    engine::Vec3 offset{0.f, 12.f, -9.f};
    /// How quickly the camera closes the gap: the fraction left after one second is e^-followSpeed.
    /// [Units: 1/s] [Limit: >= 0; 0 never moves after the first frame]
    float followSpeed = 8.f;
    /// How steeply the camera looks down. [Units: degrees] [Limit: 10..89]
    float pitch = 47.5f;
    /// Where the target appears, as a fraction of the screen's height from its bottom. [Limit: 0.05..0.5]
    float targetHeightOnScreen = 1.f / 3.f;
    /// The least distance from the camera to the target. [Units: wu]
    float minDistance = 15.f;
    /// Stands the camera back further (for a tall load on the hero's back, say). [Units: wu]
    float extraDistance = 0.f;
    /// The track's width to fit across the screen, with what is seen beside it; the ground under the
    /// target sets it each frame, within the limits below. [Units: wu]
    float trackWidth = 12.f;
    static constexpr float MinTrackWidth = 8.f;
    static constexpr float MaxTrackWidth = 18.f;
    /// Seen on each side of the walkable ground: its walls and a little beyond. [Units: wu]
    static constexpr float TrackMargin = 0.75f;

    /// Where the camera wants to be now: the target's position plus the offset (its own position
    /// without a target).
    engine::Vec3 Goal() const;
    /// The offset that frames the target on a screen `aspect` (width / height) wide.
    engine::Vec3 OffsetFor(float aspect) const;
    /// The camera's fixed view direction.
    engine::Quat ViewRotation() const;

protected:
    /// After everything has moved this frame. The first time it jumps onto the goal, so that the view
    /// does not sweep across the level to where the hero was placed.
    void LateUpdate() override;

private:
    /// The top face of a piece of walkable ground, in world axes.
    struct Footprint {
        engine::Vec3 min{0.f};
        engine::Vec3 max{0.f};
    };
    /// Collects the level's ground once per level (the navigation-static boxes).
    void ReadLevel();
    /// The width of the ground under the target, plus margins; trackWidth when it stands on none (or on
    /// something narrower than MinTrackWidth).
    float MeasureTrack() const;

    bool placed = false;
    /// Where the camera stands without its shake. [Units: wu]
    engine::Vec3 resting{0.f};
    engine::Ref<LevelController> readLevel;
    std::vector<Footprint> grounds;
};
