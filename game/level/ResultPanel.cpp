/*
 * Shows a result panel: activates it, writes the level's figures, then starts the card and dimmer
 * tweens. The play button calls the virtual Play, which each panel defines.
 */
#include "game/level/ResultPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "game/level/GameManager.h"

void ResultPanel::Awake() {
    auto* button = playButton.Get();
    if (!button) return;
    engine::Ref<ResultPanel> self(this);
    button->onClick.AddListener([self] {
        if (auto* panel = self.Get()) panel->Play();
    });
}

void ResultPanel::ShowPopup() {
    gameObject().SetActive(true);
    WriteFigures();
    Animate();
}

std::string ResultPanel::TimeText(float seconds) {
    // Fractions are dropped and negative time counts as 0: 125.9 s gives "2:05".
    const int whole = seconds > 0.f ? static_cast<int>(seconds) : 0;
    const int rest = whole % 60;
    return std::to_string(whole / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void ResultPanel::WriteFigures() {
    const GameManager* flow = GameManager::Instance();
    // Without a level flow the panel shows zeros.
    const LevelTally tally = flow ? flow->tally() : LevelTally{};
    if (auto* text = pixelsText.Get()) text->text = std::to_string(tally.pixelsCollected);
    if (auto* text = enemiesText.Get()) text->text = std::to_string(tally.enemiesBeaten);
    if (auto* text = timeText.Get()) text->text = TimeText(tally.playSeconds);
}

// On real frame time, as the popups: the panel must come in whatever the game's time does.
void ResultPanel::Animate() {
    // Tweens from an earlier showing are stopped first, or they would write the same scale and
    // alpha as the new ones.
    pop.Kill();
    fade.Kill();
    if (engine::Transform* shown = card.Get()) {
        shown->SetLocalScale(engine::Vec3(0.f));
        pop = engine::Tween::Scale(*shown, engine::Vec3(1.f), PopSeconds).SetEase(engine::Ease::OutBack).SetUnscaled();
    }
    if (engine::Image* shade = dim.Get()) {
        shade->color.a = 0.f;
        // The tween's callback may run after the image is gone, so it checks a Ref before writing.
        engine::Ref<engine::Image> faded(shade);
        fade = engine::Tween::Float(shade, 0.f, DimOpacity, DimSeconds, [faded](float alpha) {
                   if (faded) faded->color.a = alpha;
               }).SetUnscaled();
    }
}
