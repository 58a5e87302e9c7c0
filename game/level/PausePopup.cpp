/*
 * Pauses the level flow when the popup is initialised and resumes it when the popup is disabled
 * after a resume request. The `resuming` flag links the two.
 */
#include "game/level/PausePopup.h"

#include "engine/Application.h"
#include "game/level/GameManager.h"
#include "game/level/GamePopups.h"
#include "scenes/SceneManager.h"

namespace {

template <class Action>
void OnClick(const engine::Ref<engine::Button>& button, PausePopup& popup, Action action) {
    // The listener holds a Ref, so a click after the popup is gone does nothing.
    engine::Ref<PausePopup> self(popup);
    if (auto* clicked = button.Get())
        clicked->onClick.AddListener([self, action] {
            if (auto* view = self.Get()) (view->*action)();
        });
}

}  // namespace

void PausePopup::Awake() {
    OnClick(resumeButton, *this, &PausePopup::Resume);
    OnClick(settingsButton, *this, &PausePopup::OpenSettings);
    OnClick(quitButton, *this, &PausePopup::Quit);
}

void PausePopup::Init(const std::any& data) {
    (void)data;
    resuming = false;
    if (auto* flow = GameManager::Instance()) flow->Pause();
}

void PausePopup::OnBackButtonPressed() { Resume(); }

void PausePopup::Resume() {
    if (resuming) return;
    // Set before the close request, because OnDisable reads it to tell a real close from being
    // covered by settings. It also makes repeated presses harmless.
    resuming = true;
    if (auto* manager = Kembra::SceneManager::Instance()) manager->ClosePopup();
}

void PausePopup::OpenSettings() {
    if (resuming) return;
    if (auto* manager = Kembra::SceneManager::Instance()) manager->OpenPopup(GamePopups::Settings);
}

void PausePopup::Quit() { engine::Application::Quit(); }

void PausePopup::OnDisable() {
    if (!resuming) return;
    resuming = false;
    if (auto* flow = GameManager::Instance()) flow->Resume();
}
