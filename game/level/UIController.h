#pragma once
// The gameplay scene's head-up display: the level label and the two result panels. The level flow asks
// for a panel when a level ends; the panels' play buttons come back here to play again.
#include "engine/Behaviour.h"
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

    /// Writes "Level " and the profile's level number into the label.
    void UpdateLevelText();
    void ShowLevelFailedPanel();
    void ShowLevelCompletedPanel();
    void PlayFromLevelFailed();
    void PlayFromLevelCompleted();

protected:
    void Start() override { UpdateLevelText(); }
};
