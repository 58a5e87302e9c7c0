#include "scenes/PopupFlyingAnimation.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Kembra {

void PopupFlyingAnimation::PlaceLocal(engine::Transform& node, engine::Vec2 position) {
    if (auto* rect = node.gameObject().GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = position;
        return;
    }
    node.SetLocalPosition(engine::Vec3{position.x, position.y, 0.f});
}

void PopupFlyingAnimation::AnimateIn() {
    if (!target || duration <= 0.f) {
        ReportIn();
        return;
    }
    StartFlight(from, 0.f, 1.f, duration);
}

void PopupFlyingAnimation::AnimateOut() {
    if (!target || duration <= 0.f) {
        ReportOut();
        return;
    }
    StartFlight(to, duration, -1.f, 0.f);
}

void PopupFlyingAnimation::StartFlight(engine::Vec2 start, float clock, float way, float stopAt) {
    PlaceLocal(transform(), start);
    time = clock;
    direction = way;
    targetTime = stopAt;
    SetEnabled(true);
}

void PopupFlyingAnimation::Update() {
    time += engine::Time::smoothDeltaTime() * direction;
    // Strictly beyond: a clock that lands exactly on its stop still flies one more frame.
    const bool over = direction * time > targetTime;
    if (over) time = targetTime;
    PlaceTarget();
    if (over) EndFlight();
}

void PopupFlyingAnimation::PlaceTarget() {
    engine::Transform* node = target.Get();
    if (!node) return;
    const float left = 1.f - time / duration;
    const float k = std::clamp(left * left, 0.f, 1.f);
    // k = 1 is the start of the curve itself, so a flight out lands exactly on `from`.
    PlaceLocal(*node, k >= 1.f ? from : to + k * (from - to));
}

void PopupFlyingAnimation::EndFlight() {
    // Switch off first: the report may deactivate or destroy the popup, and a new flight started from
    // it must keep the component on.
    SetEnabled(false);
    if (direction > 0.f)
        ReportIn();
    else
        ReportOut();
}

}  // namespace Kembra
