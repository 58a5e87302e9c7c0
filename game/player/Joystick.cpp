/*
 * Turns a held pointer into a stick vector and moves the knob to match. DoFrame turns press and
 * release edges into the touched flag and feeds the pointer to OnDrag while it is set. OnDrag
 * measures the finger from the ring's centre in ring radii, drops an unused axis, lets HandleInput
 * apply the dead zone and the limit, then places the knob. Horizontal and Vertical read the stored
 * result and snap it on request.
 */
#include "game/player/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransformUtility.h"
#include "engine/UiSystem.h"

using engine::Vec2;

namespace {
// Angles run from 0 (up) through 90 (sideways) to 180 (down). Horizontal snaps to 0 near both
// ends, vertical around the middle.
constexpr float kSnapNearAxisDegrees = 22.5f;
constexpr float kSnapDiagonalLowDegrees = 67.5f;
constexpr float kSnapDiagonalHighDegrees = 112.5f;
constexpr float kSnapFarAxisDegrees = 157.5f;

/// Angle in degrees between `v` and straight up; 0 for a (near) zero vector.
float AngleFromUp(Vec2 v) {
    const float denominator = std::sqrt(glm::dot(v, v));
    if (denominator < 1e-15f) return 0.f;
    // Rounding can push the ratio just past 1, where acos has no result.
    const float cosine = std::clamp(v.y / denominator, -1.f, 1.f);
    return std::acos(cosine) * engine::Math::Rad2Deg;
}

// Zero would count as negative; SnapFloat returns before calling this for a zero value.
float Sign(float value) { return value > 0.f ? 1.f : -1.f; }
}  // namespace

void Joystick::Start() {
    handleRange = std::abs(handleRange);
    deadZone = std::abs(deadZone);
    baseRect = GetComponent<engine::RectTransform>();
    canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!canvas) engine::Log::Error("The Joystick is not placed inside a canvas");

    if (background) background->pivot = Vec2(0.5f);
    if (!handle) return;
    // With anchors and pivot all centred, an anchoredPosition of zero puts the knob in the middle
    // of its parent.
    handle->anchorMin = Vec2(0.5f);
    handle->anchorMax = Vec2(0.5f);
    handle->pivot = Vec2(0.5f);
    handle->anchoredPosition = Vec2(0.f);
}

void Joystick::HandleRange(float value) { handleRange = std::abs(value); }

void Joystick::DeadZone(float value) { deadZone = std::abs(value); }

void Joystick::DoFrame() {
    // Edges are not read while input is off, so a finger already down when it comes back on needs
    // a new press.
    if (!inputEnabled) return;
    const bool down = engine::Input::GetPointerDown();
    const bool up = engine::Input::GetPointerUp();
    // Both edges in one frame: a pointer still held has been lifted and put down again, so the old hold
    // ends before the new one begins; otherwise it was a tap, a press and its release.
    if (down && up && engine::Input::GetPointer()) {
        Release();
        Press();
    } else {
        // Press goes first so that a tap ends with touched cleared and no drag follows.
        if (down) Press();
        if (up) Release();
    }
    if (touched) OnDrag(engine::Input::pointerPosition());
}

void Joystick::Press() {
    // A press on a button or panel of the interface is theirs, not the joystick's.
    if (PressIsOnOtherInterface()) return;
    touched = true;
    OnPointerDown(engine::Input::pointerPosition());
}

void Joystick::Release() {
    touched = false;
    OnPointerUp();
}

bool Joystick::PressIsOnOtherInterface() const {
    if (!engine::Engine::HasCurrent()) return false;
    engine::UiSystem* ui = engine::Engine::Current().FindModule<engine::UiSystem>();
    const engine::GameObject* hit = ui ? ui->Raycast(engine::Input::pointerPosition()) : nullptr;
    // A hit below this joystick's own transform does not block the press, nor does the absence of
    // an interface system.
    return hit && !hit->transform().IsChildOf(transform());
}

void Joystick::SetInputEnabled(bool enabled) {
    if (enabled == inputEnabled) return;
    inputEnabled = enabled;
    // DoFrame will not see the finger lift from now on, so the hold is ended here; otherwise the
    // stick would stay deflected.
    if (!enabled) ReleaseTouch();
}

void Joystick::OnPointerDown(Vec2 touchPosition) { OnDrag(touchPosition); }

void Joystick::OnDrag(Vec2 touchPosition) {
    cam = nullptr;
    if (canvas && canvas->renderMode == engine::Canvas::RenderMode::ScreenSpaceCamera) cam = canvas->worldCamera;
    if (!background) return;

    const Vec2 centre = background->LocalToScreenPoint(Vec2(0.f));
    const Vec2 radius = background->size() * 0.5f;
    // The scale factor brings the radius to screen units: radius 100 at scale 2 is 200, so a
    // finger 100 to the right gives 0.5.
    input = (touchPosition - centre) / (radius * ScaleFactor());
    // Runs before the length is taken, so the dead zone and the limit see only the kept axes.
    FormatInput();
    const float magnitude = glm::length(input);
    const Vec2 normalised = magnitude > 0.f ? input / magnitude : Vec2(0.f);
    HandleInput(magnitude, normalised, radius, cam.Get());
    if (handle) handle->anchoredPosition = input * radius * handleRange;
}

void Joystick::HandleInput(float magnitude, Vec2 normalised, Vec2 radius, const engine::Transform* camera) {
    (void)radius;
    (void)camera;
    // Input past the dead zone is not rescaled: with a dead zone of 0.2, a length of 0.21 stays
    // 0.21.
    if (magnitude <= deadZone) {
        input = Vec2(0.f);
        return;
    }
    if (magnitude > 1.f) input = normalised;
}

void Joystick::OnPointerUp() {
    input = Vec2(0.f);
    if (handle) handle->anchoredPosition = Vec2(0.f);
}

void Joystick::ReleaseTouch() {
    touched = false;
    OnPointerUp();
}

float Joystick::Horizontal() const { return snapX ? SnapFloat(input.x, ::AxisOptions::Horizontal) : input.x; }

float Joystick::Vertical() const { return snapY ? SnapFloat(input.y, ::AxisOptions::Vertical) : input.y; }

void Joystick::FormatInput() {
    if (axisOptions == ::AxisOptions::Horizontal) input.y = 0.f;
    if (axisOptions == ::AxisOptions::Vertical) input.x = 0.f;
}

float Joystick::SnapFloat(float value, ::AxisOptions snapAxis) const {
    if (value == 0.f) return 0.f;
    // With a single axis kept there is no angle to weigh, so any deflection counts as full.
    if (axisOptions != ::AxisOptions::Both) return Sign(value);

    // The angle is the same for left and right, so the sign comes from the value. Input (0.9, 0.2)
    // lies about 77 degrees from up: horizontal gives 1, vertical 0.
    const float angle = AngleFromUp(input);
    if (snapAxis == ::AxisOptions::Horizontal) {
        if (angle < kSnapNearAxisDegrees || angle > kSnapFarAxisDegrees) return 0.f;
        return Sign(value);
    }
    if (snapAxis == ::AxisOptions::Vertical) {
        if (angle > kSnapDiagonalLowDegrees && angle < kSnapDiagonalHighDegrees) return 0.f;
        return Sign(value);
    }
    return value;
}

float Joystick::ScaleFactor() const {
    if (canvas) return canvas->scaleFactor();
    return baseRect ? baseRect->scaleFactor() : 1.f;
}

Vec2 Joystick::ScreenPointToAnchoredPosition(Vec2 screenPosition) const {
    if (!baseRect || !background) return Vec2(0.f);
    Vec2 local{0.f};
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*baseRect, screenPosition, cam.Get(), local))
        return Vec2(0.f);
    const Vec2 size = baseRect->size();
    // Moves the origin from the base's pivot to the ring's anchor: with width 400, pivot 0.5 and
    // anchor 0, a local x of 50 becomes 250.
    return local - background->anchorMax * size + baseRect->pivot * size;
}

void Joystick::ShowBackground(bool shown) {
    if (background) background->gameObject().SetActive(shown);
}
