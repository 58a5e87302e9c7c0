/*
 * Keeps the head-up display in step with the level flow and the profile by polling them after each
 * frame's update, and passes pause and replay requests back to the flow. One notice label serves
 * two sources: a level notice takes precedence, and a save problem is shown only while there is
 * none. shownProblem_ and shownPixels remember what was last written, so unchanged values cost no
 * new text.
 */
#include "game/level/UIController.h"

#include <string>
#include <utility>

#include "game/level/GameManager.h"
#include "game/level/GamePopups.h"
#include "game/level/LevelCompleted.h"
#include "game/level/LevelFailedPopup.h"
#include "scenes/SceneManager.h"
#include "services/Profile.h"

void UIController::UpdateLevelText() {
    auto* label = levelText.Get();
    if (!label) return;
    const auto* profile = Kembra::Profile::Instance();
    // Falls back to 1 without a profile, the same number GameManager::LoadLevel then uses, so
    // label and level agree.
    label->text = "Level " + std::to_string(profile ? profile->Level() : 1);
}

void UIController::Awake() {
    // The listener holds a Ref instead of a bare this, so a click that comes after the display is
    // gone finds null and does nothing.
    engine::Ref<UIController> self(this);
    if (auto* button = pauseButton.Get())
        button->onClick.AddListener([self] {
            if (auto* hud = self.Get()) hud->RequestPause();
        });
}

void UIController::Start() {
    profile_ = Kembra::Profile::Instance();
    UpdateLevelText();
    // Hidden explicitly because UpdateSaveNotice returns early when there is no problem and none
    // was shown, and would leave the object as the scene built it.
    if (auto* notice = SaveNoticeObject()) notice->SetActive(false);
    UpdateSaveNotice();
}

engine::GameObject* UIController::SaveNoticeObject() {
    if (auto* panel = saveNoticePanel.Get()) return panel;
    auto* notice = saveNotice.Get();
    return notice ? &notice->gameObject() : nullptr;
}

void UIController::ShowLevelNotice(std::string text) {
    levelNotice_ = std::move(text);
    auto* notice = saveNotice.Get();
    if (!notice) return;
    if (!levelNotice_.empty()) notice->text = levelNotice_;
    // The save problem, if any, shows again once the level notice is gone.
    shownProblem_ = levelNotice_.empty() ? std::string() : levelNotice_;
    if (auto* object = SaveNoticeObject()) object->SetActive(!levelNotice_.empty());
    // shownProblem_ was emptied above, so a lasting problem such as "disk full" counts as new
    // here: its text replaces the level notice and the object, just switched off, comes on again.
    if (levelNotice_.empty()) UpdateSaveNotice();
}

void UIController::UpdateSaveNotice() {
    if (!levelNotice_.empty()) return;
    const Kembra::Profile* profile = profile_.Get();
    auto* notice = saveNotice.Get();
    if (!profile || !notice || profile->SaveProblem() == shownProblem_) return;
    shownProblem_ = profile->SaveProblem();
    // When the problem clears, the old text stays in the label and only the object is switched
    // off.
    if (!shownProblem_.empty()) notice->text = std::string(SaveNoticeStart) + shownProblem_;
    if (auto* object = SaveNoticeObject()) object->SetActive(!shownProblem_.empty());
}

void UIController::LateUpdate() {
    UpdateSaveNotice();
    auto* label = pixelsText.Get();
    const GameManager* flow = GameManager::Instance();
    // shownPixels starts at -1, which no real count equals, so even a first count of 0 is written.
    if (!label || !flow || flow->tally().pixelsHeld == shownPixels) return;
    shownPixels = flow->tally().pixelsHeld;
    label->text = std::to_string(shownPixels);
}

void UIController::RequestPause() {
    GameManager* flow = GameManager::Instance();
    // Refuses when already paused or over, so a second press cannot open a second popup. The
    // popup's own call to Pause then finds the game paused and changes nothing.
    if (!flow || !flow->AcceptsInput()) return;
    flow->Pause();
    if (auto* manager = Kembra::SceneManager::Instance()) manager->OpenPopup(GamePopups::Pause);
}

void UIController::ShowLevelFailedPanel() {
    if (auto* panel = levelFailedPopup.Get()) panel->ShowPopup();
}

void UIController::ShowLevelCompletedPanel() {
    if (auto* panel = levelCompletedPopup.Get()) panel->ShowPopup();
}

void UIController::PlayFromLevelFailed() {
    if (auto* flow = GameManager::Instance()) flow->PlayAgain();
}

void UIController::PlayFromLevelCompleted() {
    if (auto* flow = GameManager::Instance()) flow->PlayAgain();
}
