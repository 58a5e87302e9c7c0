#pragma once
// The single owner of everything on screen that is organised as a scene: full-screen scenes and the
// popups stacked over them. Callers post requests (open, close, preload, reload a scene; open or close
// popups) and the manager carries them out strictly one at a time, in the order posted, from its
// per-frame update. A request runs from the moment it is taken from the queue until the view it
// concerns reports that its show or hide animation has ended, or until there is nothing to do.
//
// Each game scene is an engine scene holding one view. The manager loads the engine scene additively,
// takes the view out of it by re-parenting it under its own nodes ("pool", "scenes", "popups") and
// unloads the engine scene at once. It also drives the popup shield and the loading overlay, fades out
// the start-up splash, and hands the back key to the topmost view.
#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "scenes/LoadingShield.h"
#include "scenes/Popup.h"
#include "scenes/Scene.h"
#include "scenes/SceneBase.h"
#include "scenes/SceneID.h"
#include "scenes/SceneNames.h"
#include "scenes/SceneOpenType.h"
#include "scenes/SceneShield.h"

namespace engine {
class Scene;
}

namespace Kembra {

class SceneManager : public Singleton<SceneManager> {
public:
    enum class ActionType {
        OpenScene = 0,
        CloseScene = 1,
        CloseScenes = 2,
        PreloadScene = 3,
        ReloadScene = 4,
        ReloadScenes = 5,
        OpenPopup = 6,
        ClosePopup = 7,
        ClosePopups = 8,
    };

    /// A request; used as it is for CloseScenes, ClosePopup, ClosePopups and ReloadScenes.
    class Action {
    public:
        explicit Action(ActionType type) : Type(type) {}
        virtual ~Action() = default;
        const ActionType Type;
    };
    /// A request about one scene: CloseScene (END: the top scene) and PreloadScene.
    class SceneAction : public Action {
    public:
        SceneAction(ActionType type, SceneID sceneId) : Action(type), SceneId(sceneId) {}
        const SceneID SceneId;
    };
    class SceneOpenAction : public SceneAction {
    public:
        SceneOpenAction(SceneID sceneId, SceneOpenType openType, std::any data)
            : SceneAction(ActionType::OpenScene, sceneId), OpenType(openType), Data(std::move(data)) {}
        const SceneOpenType OpenType;
        /// Handed to the view's Init; empty for none.
        const std::any Data;
    };
    class SceneReloadAction : public SceneAction {
    public:
        SceneReloadAction(SceneID sceneId, std::any data)
            : SceneAction(ActionType::ReloadScene, sceneId), Data(std::move(data)) {}
        const std::any Data;
        /// The list position the reloaded scene takes again; filled in while the request runs.
        int Index = 0;
    };
    class PopupOpenAction : public Action {
    public:
        PopupOpenAction(SceneID sceneId, std::any data)
            : Action(ActionType::OpenPopup), SceneId(sceneId), Data(std::move(data)) {}
        const SceneID SceneId;
        const std::any Data;
    };

    /// The start-up splash image; set by the designer. HideSplash fades it and deactivates its parent.
    engine::Ref<engine::Image> loadingScreen;
    /// The dimming layer behind popups; set by the designer.
    engine::Ref<SceneShield> popupShield;
    /// The loading overlay; set by the designer.
    engine::Ref<LoadingShield> loadingShield;
    /// The engine scene names of the scenes this manager opens, indexed by SceneID; set by the designer
    /// before the manager wakes. The game's boot scene keeps the game's table; a longer one names
    /// scenes past END as well (a tool's, or a test's), and its END entry names no scene.
    std::vector<std::string> sceneNames = SceneNames::ScenesNameArray;

    // Posting: each appends one request and returns; nothing happens before the next per-frame update.
    void OpenScene(SceneID sceneId, std::any data = {}, SceneOpenType openType = SceneOpenType::Single);
    void PreloadScene(SceneID sceneId);
    /// Closes the top scene.
    void CloseScene();
    void CloseScene(SceneID sceneId);
    void CloseScenes();
    void OpenPopup(SceneID sceneId, std::any data = {});
    /// Closes the top popup.
    void ClosePopup();
    void ClosePopups();
    /// Takes every visible scene away and opens them again, in their order, with no data.
    void ReloadScenes();
    void ReloadScene(SceneID sceneId, std::any data = {});

    // Immediate operations.
    void ShowLoading(bool loadingAnimationEnabled, float opacity, std::function<void()> onComplete = {});
    void HideLoading();
    /// Fades the splash image away over SplashFadeTime, then deactivates its parent object.
    void HideSplash();
    /// A view has been shown: the running request is finished.
    void OnSceneAnimatedIn(SceneBase* scene);
    /// A view has been hidden; what follows depends on the running request.
    void OnSceneAnimatedOut(SceneBase* scene);

    /// The id whose name in the game's table is `name` (exact); END when none is.
    static SceneID GetSceneID(const std::string& name);
    /// The view held for `id`, or nullptr.
    SceneBase* GetLoadedScene(SceneID id) const;

    /// No request is running.
    bool IsIdle() const { return _action == nullptr; }
    /// Requests waiting to run.
    int QueuedCount() const { return static_cast<int>(_actions.size()); }
    const std::vector<engine::Ref<Scene>>& VisibleScenes() const { return _visibleScenes; }
    const std::vector<engine::Ref<Popup>>& VisiblePopups() const { return _visiblePopups; }
    engine::Transform* SceneNode() const { return _sceneNode.Get(); }
    engine::Transform* PopupNode() const { return _popupNode.Get(); }
    engine::Transform* PoolNode() const { return _pool.Get(); }

    static constexpr float PopupShieldOpacity = 0.8f;
    static constexpr float SplashFadeTime = 0.2f;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Post(std::shared_ptr<Action> action) { _actions.push_back(std::move(action)); }
    /// The engine scene name of `id` in this manager's table (sceneNames).
    std::string SceneNameOf(SceneID id) const { return SceneNames::GetSceneName(id, sceneNames); }
    engine::Transform& CreateNode(const char* name);
    void AdoptLoadedScenes();
    void Adopt(engine::Scene& scene, SceneBase& view);
    void PlacePopupShield();
    static SceneBase* GetScene(engine::Scene& scene);
    SceneBase* Find(const std::string& name) const;
    void Forget(SceneBase& view);
    void PruneDeadViews();

    void HandleBackKey();
    void Run();
    void RunCloseScene(const SceneAction& action);
    void RunCloseScenes();
    void RunReloadScenes();
    void RunOpenPopup(const PopupOpenAction& action);
    void RunClosePopup();
    void Finish() { _action = nullptr; }
    /// Ends the running request after a failure, with one error line, putting back what it changed.
    void Fail(const std::string& message);

    void LoadScene(SceneID id);
    void StartLoad(const std::string& name);
    void OnEngineSceneLoaded(engine::Scene& scene);
    void OnLoadDone(const std::shared_ptr<Action>& action, const std::string& name);
    void ViewReady(SceneBase& view);
    void ShowOpenedScene(const SceneOpenAction& action, SceneBase& view);
    void ShowReloadedScene(SceneReloadAction& action, SceneBase& view);
    void ShowOpenedPopup(const PopupOpenAction& action, SceneBase& view);
    void PutAwayVisibleScenes();
    void ReloadSceneNow(SceneReloadAction& action);
    void ConsumeScene(SceneBase* view);
    /// Under `node`, keeping local placement, as its last child.
    static void Reparent(SceneBase& view, engine::Transform& node);
    void ShowPopupShield();
    void HidePopupShield();

    /// Parent of all visible scenes ("scenes").
    engine::Ref<engine::Transform> _sceneNode;
    /// Parent of all popups in the stack ("popups").
    engine::Ref<engine::Transform> _popupNode;
    /// The request now running; null when idle.
    std::shared_ptr<Action> _action;
    /// Parent of views kept for reuse, inactive ("pool").
    engine::Ref<engine::Transform> _pool;
    /// The visible scenes in order; the last one is the top.
    std::vector<engine::Ref<Scene>> _visibleScenes;
    /// The popup stack; the last one is the top and the only active one.
    std::vector<engine::Ref<Popup>> _visiblePopups;
    std::deque<std::shared_ptr<Action>> _actions;
    /// Every view held (visible, stacked, pooled or preloaded), by the name of its engine scene.
    std::map<std::string, engine::Ref<SceneBase>> _scenes;
    /// The engine scene the running request waits for; empty when it waits for none.
    std::string _awaitedScene;
    /// Subscription to the engine's scene-loaded event; 0 when none.
    int _loadedListener = 0;
};

}  // namespace Kembra
