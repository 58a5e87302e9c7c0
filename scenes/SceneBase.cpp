/*
 * Passes the end of each animation to the scene manager, which waits for it before going on with
 * the running request. Without a manager the report is dropped.
 */
#include "scenes/SceneBase.h"

#include "scenes/SceneManager.h"

namespace Kembra {

void SceneBase::Init(const std::any& data) { (void)data; }

void SceneBase::OnBackButtonPressed() {}

void SceneBase::AnimateIn() { ReportAnimatedIn(this); }

void SceneBase::AnimateOut() { ReportAnimatedOut(this); }

void SceneBase::ReportAnimatedIn(SceneBase* view) {
    if (SceneManager* manager = SceneManager::Instance()) manager->OnSceneAnimatedIn(view);
}

void SceneBase::ReportAnimatedOut(SceneBase* view) {
    if (SceneManager* manager = SceneManager::Instance()) manager->OnSceneAnimatedOut(view);
}

}  // namespace Kembra
