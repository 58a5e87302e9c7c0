/*
 * Picks rest, hover or press on each frame; the scale eases towards the chosen goal while the tint
 * changes at once. The tint is worked out from restColor each time, so it does not build up,
 * whereas the scale continues from the transform's current value.
 */
#include "game/level/ButtonFeedback.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UiSystem.h"
#include "services/MySound.h"

namespace {
/// How much brighter a hovered button is, and how much darker a pressed one.
constexpr float HoverLight = 1.12f;
constexpr float PressShade = 0.82f;
}  // namespace

void ButtonFeedback::Awake() {
    button = GetComponent<engine::Button>();
    if (auto* clicked = button.Get())
        clicked->onClick.AddListener([] {
            if (auto* cues = MySound::Instance.Get()) cues->PlaySound(MySound::Button);
        });
}

void ButtonFeedback::Start() {
    if (auto* picture = image.Get()) restColor = picture->color;
    started = true;
}

bool ButtonFeedback::PointerIsOver() const {
    engine::UiSystem* ui = engine::Engine::Current().FindModule<engine::UiSystem>();
    const engine::GameObject* hit = ui ? ui->Raycast(engine::Input::pointerPosition()) : nullptr;
    // A hit on something inside the button, such as its label, counts as the button.
    return hit && hit->transform().IsChildOf(transform());
}

void ButtonFeedback::Update() {
    const engine::Button* target = button.Get();
    const bool live = target && target->IsInteractable();
    const bool pressed = live && target->isPressed();
    hovered_ = live && (pressed || PointerIsOver());
    const float goal = pressed ? PressScale : hovered_ ? HoverScale : 1.f;
    // The exponential makes the easing independent of the frame rate. At 60 frames per second
    // about 0.72 of the gap is kept, so a hover from 1 towards 1.06 reaches about 1.017 after one
    // frame.
    const float keep = std::exp(-Speed * engine::Time::unscaledDeltaTime());
    const float scale = goal + (transform().localScale().x - goal) * keep;
    transform().SetLocalScale(engine::Vec3(scale, scale, 1.f));
    engine::Image* picture = image.Get();
    if (!picture) return;
    const float light = pressed ? PressShade : hovered_ ? HoverLight : 1.f;
    // Channels stop at 1, so 0.95 brightened by 1.12 gives 1, not 1.064; alpha stays as it was.
    picture->color = engine::Color(glm::min(engine::Vec3(restColor) * light, engine::Vec3(1.f)), restColor.a);
}

void ButtonFeedback::OnDisable() {
    hovered_ = false;
    transform().SetLocalScale(engine::Vec3(1.f));
    // Before Start has run, restColor is still the default white and would overwrite the image's
    // own colour.
    if (auto* picture = image.Get(); picture && started) picture->color = restColor;
}
