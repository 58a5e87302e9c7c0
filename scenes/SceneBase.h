#pragma once
// A view: the behaviour that represents one game scene towards the SceneManager. It receives the data
// the scene is opened with, answers the back key, and plays the scene's show and hide animations,
// reporting to the manager when each has ended. The base shows and hides at once.
#include <any>

#include "engine/Behaviour.h"
#include "scenes/SceneID.h"

namespace Kembra {

class SceneBase : public engine::Behaviour {
public:
    /// Set by the designer: a closed view is kept inactive in the manager's pool and reused.
    bool aliveAfterClose = false;
    /// The game scene this view represents; written by the manager when it adopts or places the view.
    SceneID ID = SceneID::GameManager;

    bool AliveAfterClose() const { return aliveAfterClose; }

    /// Receives an open or reload request's data (empty when there is none) just before AnimateIn.
    virtual void Init(const std::any& data);
    /// The back key went down while this view is the topmost one.
    virtual void OnBackButtonPressed();
    /// Shows the view, then reports SceneManager::OnSceneAnimatedIn.
    virtual void AnimateIn();
    /// Hides the view, then reports SceneManager::OnSceneAnimatedOut with this view.
    virtual void AnimateOut();

    /// Tells the running scene manager that `view` has been shown.
    static void ReportAnimatedIn(SceneBase* view);
    /// Tells the running scene manager that `view` has been hidden.
    static void ReportAnimatedOut(SceneBase* view);
};

}  // namespace Kembra
