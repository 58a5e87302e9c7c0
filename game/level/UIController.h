#pragma once
// The gameplay scene's head-up display: a bar across the top with the level label, the count of the
// pixels the hero holds and the pause button, and the two result panels. The level flow asks for a
// panel when a level ends; the panels' play buttons come back here to play again. The pause button
// (and the back key, through the gameplay view) opens the pause popup.
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class LevelCompleted;
class LevelFailedPopup;

class UIController : public engine::Behaviour {
public:
    engine::Ref<LevelFailedPopup> levelFailedPopup;
    engine::Ref<LevelCompleted> levelCompletedPopup;
    /// The level label.
    engine::Ref<engine::Text> levelText;
    /// The count of the pixels the hero holds; may be none.
    engine::Ref<engine::Text> pixelsText;
    /// Opens the pause popup; may be none.
    engine::Ref<engine::Button> pauseButton;

    /// Writes "Level " and the profile's level number into the label.
    void UpdateLevelText();
    /// Pauses the game and opens the pause popup, while the level is being played (not once it is over).
    void RequestPause();
    void ShowLevelFailedPanel();
    void ShowLevelCompletedPanel();
    void PlayFromLevelFailed();
    void PlayFromLevelCompleted();

protected:
    /// Listens to the pause button.
    void Awake() override;
    void Start() override { UpdateLevelText(); }
    /// Keeps the pixel count up to date (written only when it changes), after the level flow has
    /// counted this frame's pixels.
    void LateUpdate() override;

private:
    int shownPixels = -1;
};
