#pragma once
// The pause screen, a popup of the scene manager's stack: opened by the HUD's pause button or the back
// key during play, it pauses the game while it is up. Resume (or the back key) closes it, and the game
// goes on once it has gone; Settings opens the settings popup over it; Quit ends the game.
#include <any>

#include "engine/Button.h"
#include "engine/Ref.h"
#include "scenes/Popup.h"

class PausePopup : public Kembra::Popup {
public:
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> quitButton;

    /// Pauses the game (it may be paused already).
    void Init(const std::any& data) override;
    /// The back key: resume.
    void OnBackButtonPressed() override;

    /// Asks the scene manager to close this popup; the game resumes when it has been hidden.
    void Resume();
    void OpenSettings();
    /// Ends the game, as closing the window would; progress is saved on the way out.
    void Quit();

protected:
    /// Listens to the three buttons.
    void Awake() override;
    /// Hidden for good after Resume: the game goes on. (Hidden under the settings popup, it stays paused.)
    void OnDisable() override;

private:
    bool resuming = false;
};
