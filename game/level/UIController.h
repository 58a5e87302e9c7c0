#pragma once
// The gameplay scene's head-up display: a bar across the top with the level label, the count of the
// pixels the hero holds and the pause button, the two result panels, and a small notice that shows
// while progress cannot be saved. The level flow asks for a panel when a level ends; the panels' play
// buttons come back here to play again. The pause button (and the back key, through the gameplay view)
// opens the pause popup.
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "services/Profile.h"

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
    /// "Progress could not be saved: <reason>", shown while the profile's last save failed; it takes
    /// no touches, so play goes on under it. May be none.
    engine::Ref<engine::Text> saveNotice;
    /// What is switched on and off with the notice (its backing panel); the label's own object when none.
    engine::Ref<engine::GameObject> saveNoticePanel;

    static constexpr std::string_view SaveNoticeStart = "Progress could not be saved: ";

    /// Writes "Level " and the profile's level number into the label.
    void UpdateLevelText();
    /// Pauses the game and opens the pause popup, while the level is being played (not once it is over).
    void RequestPause();
    void ShowLevelFailedPanel();
    void ShowLevelCompletedPanel();
    void PlayFromLevelFailed();
    void PlayFromLevelCompleted();
    /// Shows `text` in the notice at the top of the screen (before any save problem) until it is called
    /// with an empty text: what a level designer must know at once, like the problems of a file.
    void ShowLevelNotice(std::string text);

protected:
    /// Listens to the pause button.
    void Awake() override;
    void Start() override;
    /// Keeps the pixel count and the save notice up to date (written only when they change), after the
    /// level flow has counted this frame's pixels.
    void LateUpdate() override;

private:
    /// Shows, changes or hides the notice when the profile's save problem changes.
    void UpdateSaveNotice();
    engine::GameObject* SaveNoticeObject();

    int shownPixels = -1;
    /// The save problem the notice shows; empty while it is hidden.
    std::string shownProblem_;
    /// The level designer's notice; empty: none.
    std::string levelNotice_;
    /// The profile, found once: asking for it every frame would warn every frame once it is gone.
    engine::Ref<Kembra::Profile> profile_;
};
