#include "game/level/UIController.h"

#include <string>

#include "game/level/GameManager.h"
#include "game/level/LevelCompleted.h"
#include "game/level/LevelFailedPopup.h"
#include "services/Profile.h"

void UIController::UpdateLevelText() {
    auto* label = levelText.Get();
    if (!label) return;
    const auto* profile = Kembra::Profile::Instance();
    label->text = "Level " + std::to_string(profile ? profile->Level() : 1);
}

void UIController::Start() {
    profile_ = Kembra::Profile::Instance();
    UpdateLevelText();
    if (auto* notice = SaveNoticeObject()) notice->SetActive(false);
    UpdateSaveNotice();
}

engine::GameObject* UIController::SaveNoticeObject() {
    if (auto* panel = saveNoticePanel.Get()) return panel;
    auto* notice = saveNotice.Get();
    return notice ? &notice->gameObject() : nullptr;
}

void UIController::UpdateSaveNotice() {
    const Kembra::Profile* profile = profile_.Get();
    auto* notice = saveNotice.Get();
    if (!profile || !notice || profile->SaveProblem() == shownProblem_) return;
    shownProblem_ = profile->SaveProblem();
    if (!shownProblem_.empty()) notice->text = std::string(SaveNoticeStart) + shownProblem_;
    if (auto* object = SaveNoticeObject()) object->SetActive(!shownProblem_.empty());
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
