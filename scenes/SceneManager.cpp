/*
 * Works through scene and popup requests one at a time: the public methods post actions, and
 * Update takes the next only while `_action` is empty. Run starts a request, LoadScene finds or
 * loads its view, ViewReady places it, and the view's animation reports back through
 * OnSceneAnimatedIn or OnSceneAnimatedOut, which finish the request or begin its next step. A path
 * that awaits no report has to call Finish itself, or the queue stands still. `_scenes` maps
 * engine scene names to known views, pooled ones included, while `_visibleScenes` and
 * `_visiblePopups` are stacks with the topmost view last.
 */
#include "scenes/SceneManager.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Tween.h"
#include "scenes/SceneNames.h"

namespace Kembra {

namespace {

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const SceneBase* view) {
    return std::any_of(list.begin(), list.end(), [view](const engine::Ref<T>& r) { return r.Get() == view; });
}

template <class T>
void Remove(std::vector<engine::Ref<T>>& list, const SceneBase* view) {
    std::erase_if(list, [view](const engine::Ref<T>& r) { return r.Get() == view; });
}

template <class T>
void EraseDead(std::vector<engine::Ref<T>>& list) {
    // The survivors keep their order, so back() is still the topmost view afterwards.
    std::erase_if(list, [](const engine::Ref<T>& r) { return r.IsNone(); });
}

}  // namespace

// --- Posting ---------------------------------------------------------------------------------------

void SceneManager::OpenScene(SceneID sceneId, std::any data, SceneOpenType openType) {
    Post(std::make_shared<SceneOpenAction>(sceneId, openType, std::move(data)));
}

void SceneManager::PreloadScene(SceneID sceneId) {
    Post(std::make_shared<SceneAction>(ActionType::PreloadScene, sceneId));
}

// END stands for whichever scene is on top when the request runs, not when it is posted.
void SceneManager::CloseScene() { Post(std::make_shared<SceneAction>(ActionType::CloseScene, SceneID::END)); }

void SceneManager::CloseScene(SceneID sceneId) { Post(std::make_shared<SceneAction>(ActionType::CloseScene, sceneId)); }

void SceneManager::CloseScenes() { Post(std::make_shared<Action>(ActionType::CloseScenes)); }

void SceneManager::OpenPopup(SceneID sceneId, std::any data) {
    Post(std::make_shared<PopupOpenAction>(sceneId, std::move(data)));
}

void SceneManager::ClosePopup() { Post(std::make_shared<Action>(ActionType::ClosePopup)); }

void SceneManager::ClosePopups() { Post(std::make_shared<Action>(ActionType::ClosePopups)); }

void SceneManager::ReloadScenes() { Post(std::make_shared<Action>(ActionType::ReloadScenes)); }

void SceneManager::ReloadScene(SceneID sceneId, std::any data) {
    Post(std::make_shared<SceneReloadAction>(sceneId, std::move(data)));
}

// --- Immediate operations ----------------------------------------------------------------------------

void SceneManager::ShowLoading(bool loadingAnimationEnabled, float opacity, std::function<void()> onComplete) {
    if (LoadingShield* shield = loadingShield.Get())
        shield->Show(loadingAnimationEnabled, opacity, std::move(onComplete));
}

void SceneManager::HideLoading() {
    if (LoadingShield* shield = loadingShield.Get()) shield->Hide();
}

void SceneManager::HideSplash() {
    engine::Image* splash = loadingScreen.Get();
    if (!splash) return;
    engine::Transform* parent = splash->transform().parent();
    // An inactive parent means the splash is already gone, so a repeated call after the fade does
    // nothing.
    if (!parent || !parent->gameObject().activeSelf()) return;
    // The tween outlives this call, so its callbacks hold refs and test them in case the splash or
    // its parent is destroyed during the fade.
    engine::Ref<engine::Image> faded(splash);
    engine::Ref<engine::GameObject> holder(parent->gameObject());
    engine::Tween::Float(splash, splash->color.a, 0.f, SplashFadeTime,
                         [faded](float alpha) {
                             if (faded) faded->color.a = alpha;
                         })
        .SetUnscaled()
        .OnComplete([holder] {
            if (holder) holder->SetActive(false);
        });
}

void SceneManager::OnSceneAnimatedIn(SceneBase* scene) {
    (void)scene;
    // Whichever view reports, the running request ends here; for an open or a popup's return,
    // being shown is the last step.
    Finish();
}

void SceneManager::OnSceneAnimatedOut(SceneBase* scene) {
    if (!_action) return;
    // The local copy keeps the action alive while the steps below replace or clear `_action`.
    std::shared_ptr<Action> action = _action;
    switch (action->Type) {
        case ActionType::CloseScene:
            ConsumeScene(scene);
            Finish();
            return;
        case ActionType::OpenPopup:
            // The popup that was on top stays in the stack, hidden under the new one.
            if (scene) scene->gameObject().SetActive(false);
            // Second half of RunOpenPopup: the new popup is fetched only once the old top has gone
            // from view.
            LoadScene(static_cast<const PopupOpenAction&>(*action).SceneId);
            return;
        case ActionType::ClosePopup:
            ConsumeScene(scene);
            EraseDead(_visiblePopups);
            if (_visiblePopups.empty()) {
                Finish();
                return;
            }
            // The popup uncovered by the close was left inactive when the other opened over it.
            // Its own AnimateIn report finishes the request.
            _visiblePopups.back()->gameObject().SetActive(true);
            _visiblePopups.back()->AnimateIn();
            return;
        case ActionType::ClosePopups: {
            ConsumeScene(scene);
            // With popups left under the one just hidden, the shield is still up; it fades out now.
            const bool shieldUp = !_visiblePopups.empty();
            // Only the top popup animates out; those beneath it are already hidden and are put
            // away directly. With three popups open, RunClosePopup takes off one and this loop
            // handles the other two.
            for (const engine::Ref<Popup>& popup : _visiblePopups) ConsumeScene(popup.Get());
            _visiblePopups.clear();
            if (shieldUp) HidePopupShield();
            Finish();
            return;
        }
        default:
            return;
    }
}

// --- Lookups -----------------------------------------------------------------------------------------

SceneID SceneManager::GetSceneID(const std::string& name) {
    return SceneNames::FindScene(SceneNames::ScenesNameArray, name);
}

// Finds pooled and preloaded views as well as visible ones, so a result does not mean the view is
// on screen. Null when the name is unknown.
SceneBase* SceneManager::GetLoadedScene(SceneID id) const { return Find(SceneNameOf(id)); }

SceneBase* SceneManager::Find(const std::string& name) const {
    auto it = _scenes.find(name);
    return it != _scenes.end() ? it->second.Get() : nullptr;
}

void SceneManager::Forget(SceneBase& view) {
    auto it = _scenes.find(view.gameObject().name());
    // The pointer check spares a newer view that has since been registered under the same name.
    if (it != _scenes.end() && it->second.Get() == &view) _scenes.erase(it);
}

void SceneManager::PruneDeadViews() {
    EraseDead(_visibleScenes);
    EraseDead(_visiblePopups);
    std::erase_if(_scenes, [](const auto& entry) { return entry.second.IsNone(); });
}

SceneBase* SceneManager::GetScene(engine::Scene& scene) {
    // Takes the first view found in root order, testing each root itself before its children.
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (auto* view = root->GetComponent<SceneBase>()) return view;
        if (auto* view = root->GetComponentInChildren<SceneBase>()) return view;
    }
    return nullptr;
}

// --- Start-up ----------------------------------------------------------------------------------------

void SceneManager::Awake() {
    engine::Ref<SceneManager> self(this);
    _loadedListener = engine::SceneLoader::AddLoadedListener([self](engine::Scene& scene) {
        if (self) self->OnEngineSceneLoaded(scene);
    });
    // The nodes have to exist before AdoptLoadedScenes moves views under them, and
    // PlacePopupShield needs the position of "scenes".
    _pool = CreateNode("pool");
    _sceneNode = CreateNode("scenes");
    _popupNode = CreateNode("popups");
    AdoptLoadedScenes();
    PlacePopupShield();
}

void SceneManager::OnDestroy() {
    // An id of 0 means no listener is registered; resetting it keeps a second call from removing
    // it twice.
    if (_loadedListener != 0) engine::SceneLoader::RemoveLoadedListener(_loadedListener);
    _loadedListener = 0;
}

engine::Transform& SceneManager::CreateNode(const char* name) {
    // Created in the manager's own scene, so unloading a scene whose view was moved here does not
    // take the view along.
    engine::GameObject& node = engine::GameObject::Create(name, gameObject().scene());
    node.transform().SetParent(&transform(), false);
    return node.transform();
}

void SceneManager::AdoptLoadedScenes() {
    // Unloading takes a scene out of the engine's list at once, so the list is read before any unload.
    std::vector<engine::Scene*> loaded;
    for (int i = 0; i < engine::SceneLoader::sceneCount(); ++i) loaded.push_back(&engine::SceneLoader::GetSceneAt(i));
    for (engine::Scene* scene : loaded) {
        // The scene that holds the manager stays: unloading it would take the manager with it.
        if (scene == &gameObject().scene()) continue;
        if (SceneBase* view = GetScene(*scene)) Adopt(*scene, *view);
    }
}

void SceneManager::Adopt(engine::Scene& scene, SceneBase& view) {
    view.ID = SceneNames::FindScene(sceneNames, scene.name());
    // Forget looks a view up by its object's name, so that name has to equal the key used in
    // `_scenes`.
    view.gameObject().SetName(scene.name());
    _scenes[scene.name()] = engine::Ref<SceneBase>(view);
    if (auto* full = dynamic_cast<Scene*>(&view)) {
        _visibleScenes.emplace_back(full);
        Reparent(view, *_sceneNode);
    } else if (auto* popup = dynamic_cast<Popup*>(&view)) {
        _visiblePopups.emplace_back(popup);
        Reparent(view, *_popupNode);
    }
    // Unloaded only after the view has been moved out. An adopted view is listed as visible
    // without Init or AnimateIn, since it was already on screen.
    engine::SceneLoader::UnloadAsync(scene);
}

void SceneManager::PlacePopupShield() {
    // The shield draws over the scenes and under the popups: directly after "scenes".
    SceneShield* shield = popupShield.Get();
    if (!shield || shield->transform().parent() != &transform()) return;
    const int shieldIndex = shield->transform().GetSiblingIndex();
    const int scenesIndex = _sceneNode->GetSiblingIndex();
    // Moving the shield from below "scenes" shifts that node down by one. With shield 0, pool 1,
    // scenes 2, popups 3, index 2 puts the shield just after "scenes", which is then at 1. Coming
    // from above, nothing shifts, so the target is one further.
    shield->transform().SetSiblingIndex(shieldIndex < scenesIndex ? scenesIndex : scenesIndex + 1);
}

// --- The queue ---------------------------------------------------------------------------------------

void SceneManager::Update() {
    // Comes before the test for a running request, so the back key is answered even while a scene
    // loads or animates.
    HandleBackKey();
    if (_action || _actions.empty()) return;
    _action = std::move(_actions.front());
    _actions.pop_front();
    // The steps below dereference list entries without testing them, so dead refs have to go
    // before the request runs.
    PruneDeadViews();
    Run();
}

void SceneManager::HandleBackKey() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    // back() is dereferenced below, so destroyed views are dropped first. An open popup takes the
    // key, and the scenes under it do not see it.
    EraseDead(_visiblePopups);
    EraseDead(_visibleScenes);
    if (!_visiblePopups.empty()) {
        _visiblePopups.back()->OnBackButtonPressed();
        return;
    }
    if (!_visibleScenes.empty()) _visibleScenes.back()->OnBackButtonPressed();
}

void SceneManager::Run() {
    // A view that shows or hides at once reports from inside this call and can finish the request;
    // the copy keeps the action valid until the step returns.
    std::shared_ptr<Action> action = _action;
    switch (action->Type) {
        case ActionType::OpenScene:
        case ActionType::PreloadScene:
            // The casts in this switch rely on each posting method pairing its ActionType with the
            // matching action class. A new type needs both.
            LoadScene(static_cast<const SceneAction&>(*action).SceneId);
            return;
        case ActionType::CloseScene:
            RunCloseScene(static_cast<const SceneAction&>(*action));
            return;
        case ActionType::CloseScenes:
            RunCloseScenes();
            return;
        case ActionType::ReloadScene:
            ReloadSceneNow(static_cast<SceneReloadAction&>(*action));
            return;
        case ActionType::ReloadScenes:
            RunReloadScenes();
            return;
        case ActionType::OpenPopup:
            RunOpenPopup(static_cast<const PopupOpenAction&>(*action));
            return;
        case ActionType::ClosePopup:
        case ActionType::ClosePopups:
            RunClosePopup();
            return;
    }
}

void SceneManager::RunCloseScene(const SceneAction& action) {
    Scene* closing = nullptr;
    if (action.SceneId == SceneID::END) {
        if (!_visibleScenes.empty()) closing = _visibleScenes.back().Get();
    } else if (SceneBase* view = GetLoadedScene(action.SceneId)) {
        closing = view->gameObject().GetComponent<Scene>();
    }
    // Only a visible scene is closed; a pooled or preloaded one is already put away.
    if (!closing || !Contains(_visibleScenes, closing)) {
        Finish();
        return;
    }
    // Taken off the list before animating, because a view without an animation reports immediately
    // and is consumed inside AnimateOut. OnSceneAnimatedOut does not remove it from the list.
    Remove(_visibleScenes, closing);
    closing->AnimateOut();
}

void SceneManager::RunCloseScenes() {
    // Closes every visible scene without its hide animation, so there is no report to wait for and
    // the request finishes here.
    std::vector<engine::Ref<Scene>> closing = std::move(_visibleScenes);
    _visibleScenes.clear();
    for (const engine::Ref<Scene>& scene : closing) ConsumeScene(scene.Get());
    Finish();
}

void SceneManager::RunReloadScenes() {
    std::vector<engine::Ref<Scene>> reloading = std::move(_visibleScenes);
    _visibleScenes.clear();
    for (const engine::Ref<Scene>& scene : reloading) {
        // Posts one additive open per scene, from the bottom up, so [A, B] is reopened as A and
        // then B. They run as requests of their own after this one, with empty data. The ID is
        // read before ConsumeScene, which may destroy the view.
        OpenScene(scene->ID, {}, SceneOpenType::Additive);
        ConsumeScene(scene.Get());
    }
    Finish();
}

void SceneManager::RunOpenPopup(const PopupOpenAction& action) {
    SceneBase* view = GetLoadedScene(action.SceneId);
    // A popup already on screen is left as it is: the request ends without Init, and its data is
    // not delivered.
    if (view && view->gameObject().activeSelf()) {
        Finish();
        return;
    }
    if (_visiblePopups.empty()) {
        // The shield rises with the first popup only; further ones share it.
        ShowPopupShield();
        LoadScene(action.SceneId);
        return;
    }
    // The top popup hides first and stays in the stack; the new one comes when it reports.
    _visiblePopups.back()->AnimateOut();
}

void SceneManager::RunClosePopup() {
    if (_visiblePopups.empty()) {
        Finish();
        return;
    }
    // Serves both ClosePopup and ClosePopups; OnSceneAnimatedOut decides what happens to the rest.
    // The popup leaves the stack before it animates, since its report may come at once and looks
    // at what remains.
    engine::Ref<Popup> top = _visiblePopups.back();
    _visiblePopups.pop_back();
    // With the last popup the shield fades alongside it instead of waiting for the report.
    if (_visiblePopups.empty()) HidePopupShield();
    top->AnimateOut();
}

void SceneManager::Fail(const std::string& message) {
    std::shared_ptr<Action> action = _action;
    engine::Log::Error("SceneManager: " + message);
    // Cleared so that a scene arriving late is not placed for a request that has already failed.
    _awaitedScene.clear();
    if (!action || action->Type != ActionType::OpenPopup) {
        Finish();
        return;
    }
    // A popup that did not come: the stack goes back to how it was before the request.
    EraseDead(_visiblePopups);
    if (_visiblePopups.empty()) {
        HidePopupShield();
        Finish();
        return;
    }
    Popup& top = *_visiblePopups.back();
    // An active top popup was never hidden for this request, so there is nothing to bring back.
    // Otherwise it is shown again, and its report finishes the request.
    if (top.gameObject().activeSelf()) {
        Finish();
        return;
    }
    top.gameObject().SetActive(true);
    top.AnimateIn();
}

// --- Loading and placing views ---------------------------------------------------------------------

void SceneManager::LoadScene(SceneID id) {
    const std::string name = SceneNameOf(id);
    SceneBase* view = Find(name);
    // A view already known but inactive, whether pooled, preloaded or lower in the popup stack, is
    // reused without loading. One that is active ends the request unchanged.
    if (!view) {
        StartLoad(name);
        return;
    }
    if (view->gameObject().activeSelf()) {
        Finish();
        return;
    }
    // Activated before ViewReady, so that Init and the show animation run on an active object.
    view->gameObject().SetActive(true);
    ViewReady(*view);
}

void SceneManager::StartLoad(const std::string& name) {
    if (!engine::SceneLoader::HasBuilder(name)) {
        Fail("cannot load scene '" + name + "'");
        return;
    }
    // Set before the load starts, because OnEngineSceneLoaded recognises the scene by this name.
    _awaitedScene = name;
    std::shared_ptr<Action> action = _action;
    engine::Ref<SceneManager> self(this);
    // The callback carries its action and name, so OnLoadDone can tell whether the request it
    // belongs to is still the one waiting.
    engine::SceneLoader::LoadAdditiveAsync(name).OnCompleted([self, action, name] {
        if (self) self->OnLoadDone(action, name);
    });
}

void SceneManager::OnLoadDone(const std::shared_ptr<Action>& action, const std::string& name) {
    // The scene-loaded handler has run by now; a request still waiting got no view from the load.
    if (_action != action || _awaitedScene != name) return;
    Fail("scene '" + name + "' holds no view");
}

void SceneManager::OnEngineSceneLoaded(engine::Scene& scene) {
    // Only the engine scene that the running request loads is placed; any other is left alone.
    if (!_action || _awaitedScene.empty() || scene.name() != _awaitedScene) return;
    SceneBase* view = GetScene(scene);
    // `_awaitedScene` stays set here on purpose of OnLoadDone, which then reports the failure.
    if (!view) return;
    _awaitedScene.clear();
    view->gameObject().SetName(scene.name());
    _scenes[scene.name()] = engine::Ref<SceneBase>(view);
    engine::Ref<SceneBase> placed(view);
    ViewReady(*view);
    // The view, now under the manager's nodes, survives the unload; the rest of the scene goes.
    if (placed && &placed->gameObject().scene() == &scene) Forget(*placed);
    engine::SceneLoader::UnloadAsync(scene);
}

void SceneManager::ViewReady(SceneBase& view) {
    if (!_action) return;
    std::shared_ptr<Action> action = _action;
    switch (action->Type) {
        case ActionType::OpenScene:
            ShowOpenedScene(static_cast<const SceneOpenAction&>(*action), view);
            return;
        case ActionType::PreloadScene:
            // A preloaded view waits inactive in the pool, without Init and outside the visible
            // lists; a later open finds it through LoadScene.
            Reparent(view, *_pool);
            view.gameObject().SetActive(false);
            view.ID = static_cast<const SceneAction&>(*action).SceneId;
            Finish();
            return;
        case ActionType::ReloadScene:
            ShowReloadedScene(static_cast<SceneReloadAction&>(*action), view);
            return;
        case ActionType::OpenPopup:
            ShowOpenedPopup(static_cast<const PopupOpenAction&>(*action), view);
            return;
        default:
            return;
    }
}

void SceneManager::ShowOpenedScene(const SceneOpenAction& action, SceneBase& view) {
    auto* scene = dynamic_cast<Scene*>(&view);
    if (!scene) {
        ConsumeScene(&view);
        Fail("'" + view.gameObject().name() + "' is not a scene");
        return;
    }
    // The old scenes go before the new one joins the list, so it is not put away with them.
    // Additive skips this and stacks the scene on top.
    if (action.OpenType == SceneOpenType::Single) PutAwayVisibleScenes();
    Reparent(view, *_sceneNode);
    view.ID = action.SceneId;
    _visibleScenes.emplace_back(scene);
    view.Init(action.Data);
    view.AnimateIn();
}

void SceneManager::ShowReloadedScene(SceneReloadAction& action, SceneBase& view) {
    auto* scene = dynamic_cast<Scene*>(&view);
    if (!scene) {
        ConsumeScene(&view);
        Fail("'" + view.gameObject().name() + "' is not a scene");
        return;
    }
    Reparent(view, *_sceneNode);
    view.ID = action.SceneId;
    // The list can shrink while the scene loads, as HandleBackKey drops destroyed views. An index
    // of 2 with one scene left becomes 1, the end of the list.
    const int index = std::clamp(action.Index, 0, static_cast<int>(_visibleScenes.size()));
    _visibleScenes.insert(_visibleScenes.begin() + index, engine::Ref<Scene>(scene));
    // Draw order follows the list: the reloaded scene goes back to its place among its siblings.
    view.transform().SetSiblingIndex(index);
    view.Init(action.Data);
    view.AnimateIn();
}

void SceneManager::ShowOpenedPopup(const PopupOpenAction& action, SceneBase& view) {
    auto* popup = dynamic_cast<Popup*>(&view);
    if (!popup) {
        ConsumeScene(&view);
        Fail("'" + view.gameObject().name() + "' is not a popup");
        return;
    }
    Reparent(view, *_popupNode);
    view.ID = action.SceneId;
    // A popup opened again from further down the stack moves to the top: it is never held twice.
    Remove(_visiblePopups, popup);
    _visiblePopups.emplace_back(popup);
    view.Init(action.Data);
    view.AnimateIn();
}

void SceneManager::PutAwayVisibleScenes() {
    // The list is emptied first, so it holds no entry for a view that is being pooled or
    // destroyed.
    std::vector<engine::Ref<Scene>> leaving = std::move(_visibleScenes);
    _visibleScenes.clear();
    for (const engine::Ref<Scene>& scene : leaving) ConsumeScene(scene.Get());
}

void SceneManager::ReloadSceneNow(SceneReloadAction& action) {
    const std::string name = SceneNameOf(action.SceneId);
    SceneBase* view = Find(name);
    if (!view || !view->gameObject().activeSelf()) {
        Finish();
        return;
    }
    // A view that outlives its closing is not loaded afresh: it gets the new data through Init and
    // stays where it is, with no animation.
    if (view->AliveAfterClose()) {
        view->Init(action.Data);
        Finish();
        return;
    }
    auto at = std::find_if(_visibleScenes.begin(), _visibleScenes.end(),
                           [view](const engine::Ref<Scene>& s) { return s.Get() == view; });
    if (at == _visibleScenes.end()) {
        Finish();
        return;
    }
    // Remembers the place for ShowReloadedScene. Reloading B in [A, B, C] stores 1 and leaves [A,
    // C]; the new B is inserted at 1 again.
    action.Index = static_cast<int>(at - _visibleScenes.begin());
    _visibleScenes.erase(at);
    // The old entry must go before the load, or lookups by this name would still return the view
    // being destroyed.
    Forget(*view);
    engine::GameObject::Destroy(&view->gameObject());
    StartLoad(name);
}

void SceneManager::ConsumeScene(SceneBase* view) {
    // Pools or destroys a view that is done with. It leaves the visible lists alone, so callers
    // take the view off them themselves.
    if (!view) return;
    if (view->AliveAfterClose()) {
        view->gameObject().SetActive(false);
        Reparent(*view, *_pool);
        return;
    }
    Forget(*view);
    engine::GameObject::Destroy(&view->gameObject());
}

void SceneManager::Reparent(SceneBase& view, engine::Transform& node) {
    view.transform().SetParent(&node, false);
    // The last sibling draws on top, which matches the newest view being last in its list.
    view.transform().SetAsLastSibling();
}

void SceneManager::ShowPopupShield() {
    if (SceneShield* shield = popupShield.Get()) shield->Show(PopupShieldOpacity);
}

void SceneManager::HidePopupShield() {
    if (SceneShield* shield = popupShield.Get()) shield->Hide();
}

}  // namespace Kembra
