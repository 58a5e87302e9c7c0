#include "game/level/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace {
constexpr float TwoPi = 6.28318530718f;
}  // namespace

engine::Ref<CameraShake> CameraShake::_instance;

CameraShake* CameraShake::Instance() { return _instance.Get(); }

void CameraShake::Kick(float amount) {
    CameraShake* shaker = Instance();
    if (!shaker || amount <= 0.f) return;
    shaker->shake = std::min(shaker->shake + amount, 1.f);
}

void CameraShake::Awake() { _instance = this; }

// Real time: a shake ends on time also while the game is paused or slowed.
void CameraShake::Update() {
    if (shake <= 0.f) {
        phase = 0.f;
        return;
    }
    const float dt = engine::Time::unscaledDeltaTime();
    phase += dt;
    shake = std::max(shake - FadePerSecond * dt, 0.f);
}

// Two waves of unrelated frequencies across and up, so the shake does not read as a swing; no random
// numbers, so that the game's sequence stays as it was.
engine::Vec3 CameraShake::Offset() const {
    if (shake <= 0.f) return engine::Vec3(0.f);
    const float reach = FullOffset * shake;
    const float t = TwoPi * Frequency * phase;
    return engine::Vec3(std::sin(t) * reach, std::sin(1.37f * t + 1.1f) * 0.7f * reach, 0.f);
}
