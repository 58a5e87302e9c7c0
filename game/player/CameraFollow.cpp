#include "game/player/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/CameraView.h"
#include "engine/GameObject.h"
#include "engine/Primitive.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/level/CameraShake.h"
#include "game/level/LevelController.h"

namespace {
/// Ground counts as under the target when its top is this close to his feet. [Units: wu]
constexpr float FeetTolerance = 0.3f;
}  // namespace

engine::Quat CameraFollow::ViewRotation() const { return engine::Math::Euler(pitch, 0.f, 0.f); }

// The target sits below the view's centre by the angle that puts him targetHeightOnScreen up the
// screen; the camera stands back along that line far enough for trackWidth to fit across the screen at
// his depth.
engine::Vec3 CameraFollow::OffsetFor(float aspect) const {
    const float halfHeight = std::tan(0.5f * engine::CameraView::kFieldOfView * engine::Math::Deg2Rad);
    const float halfWidth = halfHeight * std::max(aspect, 0.05f);
    const float below = std::atan(halfHeight * (1.f - 2.f * targetHeightOnScreen));
    const float fitting = 0.5f * trackWidth / (halfWidth * std::cos(below));
    const float distance = std::max(minDistance, fitting) + extraDistance;
    const float down = pitch * engine::Math::Deg2Rad + below;
    return engine::Vec3(0.f, std::sin(down), -std::cos(down)) * distance;
}

engine::Vec3 CameraFollow::Goal() const {
    const auto* followed = target.Get();
    if (followed) return followed->position() + offset;
    return placed ? resting : transform().position();
}

void CameraFollow::ReadLevel() {
    LevelController* level = LevelController::Instance();
    if (readLevel == level) return;
    readLevel = level;
    grounds.clear();
    if (!level) return;
    for (const engine::Primitive* shape : level->gameObject().GetComponentsInChildren<engine::Primitive>()) {
        if (!shape->navigationStatic || shape->shape != engine::Primitive::Shape::Box) continue;
        Footprint box{engine::Vec3(1e9f), engine::Vec3(-1e9f)};
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                    (corner & 4) ? 0.5f : -0.5f);
            const engine::Vec3 at = shape->transform().TransformPoint(sign * shape->size);
            box.min = glm::min(box.min, at);
            box.max = glm::max(box.max, at);
        }
        grounds.push_back(box);
    }
}

float CameraFollow::MeasureTrack() const {
    const auto* followed = target.Get();
    if (!followed) return trackWidth;
    const engine::Vec3 feet = followed->position();
    for (const Footprint& box : grounds) {
        const bool under = feet.x >= box.min.x && feet.x <= box.max.x && feet.z >= box.min.z && feet.z <= box.max.z;
        if (!under || std::abs(box.max.y - feet.y) > FeetTolerance) continue;
        const float width = box.max.x - box.min.x + 2.f * TrackMargin;
        // Something narrower than a track (a bridge's deck) keeps the framing of the track before it.
        if (width < MinTrackWidth) continue;
        return std::min(width, MaxTrackWidth);
    }
    return trackWidth;
}

void CameraFollow::LateUpdate() {
    ReadLevel();
    trackWidth = MeasureTrack();
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    offset = OffsetFor(aspect);
    transform().SetRotation(ViewRotation());
    if (!placed) {
        placed = true;
        resting = Goal();
    } else {
        // Exponential smoothing: the same glide whatever the frame rate.
        const float keep = std::exp(-followSpeed * engine::Time::deltaTime());
        resting = Goal() + (resting - Goal()) * keep;
    }
    const CameraShake* shake = GetComponent<CameraShake>();
    transform().SetPosition(shake ? resting + shake->Offset() : resting);
}
