/*
 * Moves the hand along a sine path around its rest position, then fades the hint and deactivates
 * its object once the level leaves its loading state.
 */
#include "game/level/MoveHint.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/level/GameManager.h"

namespace {
constexpr float Tau = 6.2831853f;
/// How far the finger dips as it passes the middle of its sway. [Units: canvas units]
constexpr float Dip = 18.f;
}  // namespace

bool MoveHint::Waiting() {
    const GameManager* flow = GameManager::Instance();
    return flow && flow->gameState == GameManager::GameState::S0Loading;
}

void MoveHint::Start() {
    if (auto* moving = hand.Get()) rest = moving->anchoredPosition;
}

void MoveHint::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    clock = std::fmod(clock + dt, SwayPeriod);
    if (auto* moving = hand.Get()) {
        const float phase = Tau * clock / SwayPeriod;
        // At phase 0 the hand is mid-track and 18 units low; a quarter period later, at 0.4 s, it
        // is a full `sway` aside and back at rest height.
        moving->anchoredPosition = rest + engine::Vec2(sway * std::sin(phase), -Dip * std::abs(std::cos(phase)));
    }
    if (Waiting()) return;
    engine::CanvasGroup* fading = group.Get();
    fade += dt;
    if (fading) fading->alpha = std::clamp(1.f - fade / FadeSeconds, 0.f, 1.f);
    if (!fading || fade >= FadeSeconds) gameObject().SetActive(false);
}
