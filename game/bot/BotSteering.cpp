#include "game/bot/BotSteering.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Screen.h"

namespace {
/// Ring radius assumed until the ring has been seen. [Units: px]
constexpr float FallbackRingRadius = 100.f;
/// Finger moves below this are not worth an event. [Units: px]
constexpr float FingerSlack = 0.25f;
}  // namespace

engine::Vec2 BotSteering::PressPoint() { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.35f}; }

engine::Vec2 BotSteering::Deflect(engine::Vec2 wish, engine::Vec2 out) {
    const float onto = -glm::dot(wish, out);
    if (onto <= 0.f) return wish;
    const float length = glm::length(wish);
    wish += out * onto;
    if (glm::length(wish) < 0.3f * length) wish = engine::Vec2(-out.y, out.x) * length;
    return wish;
}

void BotSteering::Steer(engine::Vec2 wish, const BotView& view) {
    const float length = glm::length(wish);
    if (length < StillBelow) {
        if (!pressed_) return;
        if (++stillFrames_ > ReleaseAfterFrames) return Release();
        wish = engine::Vec2(0.f);
    } else {
        stillFrames_ = 0;
        if (length > 1.f) wish /= length;
    }
    if (!pressed_) {
        pressPoint_ = PressPoint();
        engine::Input::PointerDownAt(pressPoint_);
        finger_ = pressPoint_;
        pressed_ = true;
        justPressed_ = true;
        return;
    }
    // The ring appears under the finger one frame after the press; until it is seen, the press point
    // stands for its centre. A press the game missed (it was busy changing the hero's weapon) leaves
    // no ring: lift the finger and press again, as a person would.
    const bool ringKnown = view.ringShown && !justPressed_;
    justPressed_ = false;
    missedFrames_ = ringKnown || view.ringRadius <= 0.f ? 0 : missedFrames_ + 1;
    if (missedFrames_ > PressMissedAfterFrames) return Release();
    const engine::Vec2 centre = ringKnown ? view.ringCentre : pressPoint_;
    const float radius = view.ringRadius > 0.f ? view.ringRadius : FallbackRingRadius;
    MoveFinger(centre + wish * radius);
}

void BotSteering::Release() {
    if (!pressed_) return;
    engine::Input::PointerUpAt(finger_);
    pressed_ = false;
    justPressed_ = false;
    stillFrames_ = 0;
    missedFrames_ = 0;
}

void BotSteering::MoveFinger(engine::Vec2 to) {
    if (glm::length(to - finger_) < FingerSlack) return;
    engine::Input::PointerMoveTo(to);
    finger_ = to;
}
