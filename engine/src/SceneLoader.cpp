/*
 * Builds, wakes, unloads and looks up scenes for the current engine. Additive loads wait in a
 * queue until FinishLoads, while LoadSingle builds at once. An unload moves its scene to a waiting
 * list, ReleaseUnloaded frees it when its roots are gone, and a later FinishLoads completes the
 * operation. The active scene and the scene being built together decide where new objects go.
 */
#include "engine/SceneLoader.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

SceneLoader& SceneLoader::Current() { return Engine::Current().scenes(); }

SceneLoader::SceneLoader() {
    keepScene_ = std::make_unique<Scene>("DontDestroyOnLoad", 0);
    // The engine always has an active scene, so objects made before any load have a home.
    scenes_.push_back(std::make_unique<Scene>("Untitled", nextHandle_++));
    active_ = scenes_.back().get();
}

SceneLoader::~SceneLoader() = default;

void SceneLoader::Register(std::string name, Builder builder) {
    Current().builders_[std::move(name)] = std::move(builder);
}

bool SceneLoader::HasBuilder(std::string_view name) { return Current().builders_.contains(name); }

AsyncOperation SceneLoader::LoadAdditiveAsync(std::string_view name) {
    AsyncOperation op;
    Current().loads_.push_back({std::string(name), op});
    return op;
}

// Objects stay asleep while the builder runs, so none wakes before the others it may look for
// exist.
Scene& SceneLoader::Build(const std::string& name, const Builder& builder) {
    scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
    Scene& scene = *scenes_.back();
    // A builder may start another build; the outer scene is remembered and put back afterwards.
    Scene* outer = std::exchange(building_, &scene);
    scene.building_ = true;
    builder(scene);
    scene.building_ = false;
    building_ = outer;
    // Wake the whole scene now that every object in it exists. Take the list first: waking may add roots.
    for (GameObject* root : scene.GetRootGameObjects()) root->RefreshActive();
    // Only the outermost build wakes the kept roots, because an outer build may still be setting
    // its objects up.
    if (!building_) WakeKeptRoots();
    return scene;
}

void SceneLoader::WakeKeptRoots() {
    if (!keepScene_) return;
    for (GameObject* root : keepScene_->GetRootGameObjects()) root->RefreshActive();
}

void SceneLoader::FinishLoads() {
    std::vector<PendingLoad> loads;
    // Swapping the queue out means that loads requested by a builder or listener wait for the next
    // call instead of changing the list being walked.
    loads.swap(loads_);
    for (PendingLoad& load : loads) {
        auto it = builders_.find(load.name);
        if (it == builders_.end()) {
            Log::Error("SceneLoader: no scene named '" + load.name + "'");
            // An unknown name still finishes its operation, so nobody waits for it forever.
            load.operation.Finish(true);
            continue;
        }
        // Works on a copy, since the builder may register scenes and so replace the stored entry
        // while it runs.
        Builder builder = it->second;
        Scene& scene = Build(load.name, builder);
        // Copied so that listeners can add or remove listeners during the calls; such changes take
        // effect from the next scene.
        auto listeners = listeners_;
        for (auto& [id, listener] : listeners) listener(scene);
        load.operation.Finish();
    }
    // Unloads started on an earlier frame are complete now.
    for (PendingUnload& u : unloads_)
        if (u.released) u.operation.Finish();
    std::erase_if(unloads_, [](const PendingUnload& u) { return u.released; });
}

Scene* SceneLoader::LoadSingle(std::string_view name) {
    SceneLoader& self = Current();
    auto it = self.builders_.find(name);
    // Checked before anything is unloaded, so an unknown name leaves the current scenes as they
    // were.
    if (it == self.builders_.end()) {
        Log::Error("SceneLoader: no scene named '" + std::string(name) + "'");
        return nullptr;
    }
    // UnloadAsync erases from scenes_, so the loop needs its own list of pointers.
    std::vector<Scene*> old;
    for (auto& s : self.scenes_) old.push_back(s.get());
    for (Scene* s : old) UnloadAsync(*s);
    // Unloading the last scene left an empty stand-in as the active scene; the new scene replaces it.
    Scene* standIn = self.scenes_.size() == 1 ? self.scenes_.front().get() : nullptr;
    Builder builder = it->second;
    Scene& scene = self.Build(std::string(name), builder);
    self.active_ = &scene;
    if (standIn && standIn->rootCount() == 0)
        std::erase_if(self.scenes_, [standIn](auto& s) { return s.get() == standIn; });
    auto listeners = self.listeners_;
    for (auto& [id, listener] : listeners) listener(scene);
    return &scene;
}

AsyncOperation SceneLoader::UnloadAsync(Scene& scene) {
    SceneLoader& self = Current();
    AsyncOperation op;
    auto it = std::find_if(self.scenes_.begin(), self.scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    // A scene that is not in the loaded list, for example one already unloading, gets an operation
    // that is finished at once.
    if (it == self.scenes_.end()) {
        op.Finish(true);
        return op;
    }
    scene.loaded_ = false;
    for (GameObject* root : scene.GetRootGameObjects()) GameObject::Destroy(root);
    // The scene object moves here instead of being deleted, so references to it stay valid until
    // ReleaseUnloaded lets it go.
    self.unloads_.push_back({std::move(*it), op});
    self.scenes_.erase(it);
    // The first remaining scene takes over. If none is left, an empty one is made below, so
    // active_ is not null afterwards.
    if (self.active_ == &scene) self.active_ = self.scenes_.empty() ? nullptr : self.scenes_.front().get();
    if (!self.active_) {
        self.scenes_.push_back(std::make_unique<Scene>("Untitled", self.nextHandle_++));
        self.active_ = self.scenes_.back().get();
    }
    return op;
}

// A scene that still has roots is left for a later call, so release can take several calls.
void SceneLoader::ReleaseUnloaded() {
    for (PendingUnload& u : unloads_) {
        if (u.released || !u.scene) continue;
        // Anything placed into the scene after its unload started goes too.
        if (u.scene->rootCount() > 0) {
            for (GameObject* root : u.scene->GetRootGameObjects()) GameObject::Destroy(root);
            continue;
        }
        u.scene.reset();
        u.released = true;
    }
}

// Only requests destruction of the roots, including those in scenes still unloading; the scenes
// themselves stay until Clear.
void SceneLoader::DestroyAll() {
    loads_.clear();
    std::vector<Scene*> all = SearchOrder();
    for (auto& u : unloads_)
        if (u.scene) all.push_back(u.scene.get());
    for (Scene* s : all)
        for (GameObject* root : s->GetRootGameObjects()) GameObject::Destroy(root);
}

// Leaves no active scene and no keep scene, so functions that dereference either must not be
// called after this.
void SceneLoader::Clear() {
    loads_.clear();
    for (auto& u : unloads_) u.scene.reset();
    unloads_.clear();
    scenes_.clear();
    keepScene_.reset();
    active_ = nullptr;
}

int SceneLoader::sceneCount() { return static_cast<int>(Current().scenes_.size()); }
// An index out of range throws; a negative one becomes a huge unsigned value and throws too.
Scene& SceneLoader::GetSceneAt(int index) { return *Current().scenes_.at(static_cast<std::size_t>(index)); }

// If several loaded scenes share a name, the one loaded first is returned.
Scene* SceneLoader::GetSceneByName(std::string_view name) {
    for (auto& s : Current().scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene& SceneLoader::activeScene() { return *Current().active_; }
void SceneLoader::SetActiveScene(Scene& scene) { Current().active_ = &scene; }

// While a builder runs, new objects go into its scene even though another scene is active.
Scene& SceneLoader::sceneForNewObjects() {
    SceneLoader& self = Current();
    return self.building_ ? *self.building_ : *self.active_;
}

Scene& SceneLoader::dontDestroyOnLoadScene() { return *Current().keepScene_; }

// Moves the whole tree, starting from the topmost parent, because only roots are owned by a scene.
// Calling it again for the same object does nothing.
void SceneLoader::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    if (&root->scene() == Current().keepScene_.get()) return;
    auto owned = root->DetachFromSiblings();
    root->SetSceneRecursive(*Current().keepScene_);
    Current().keepScene_->roots_.push_back(std::move(owned));
    // The keep scene is never being built: an object sent from a build in progress wakes when the build
    // ends (Build and Templates::Build wake kept roots), anything else now if it was not awake yet.
    if (!Current().building_) root->RefreshActive();
}

// Returns the id stored with the listener, which RemoveLoadedListener takes; ids count up and are
// not reused.
int SceneLoader::AddLoadedListener(LoadedListener listener) {
    SceneLoader& self = Current();
    self.listeners_.emplace_back(self.nextListener_, std::move(listener));
    return self.nextListener_++;
}

void SceneLoader::RemoveLoadedListener(int id) {
    std::erase_if(Current().listeners_, [id](auto& l) { return l.first == id; });
}

// Loaded scenes come first in load order and the keep scene last; scenes being unloaded are left
// out.
std::vector<Scene*> SceneLoader::SearchOrder() const {
    std::vector<Scene*> order;
    for (auto& s : scenes_) order.push_back(s.get());
    if (keepScene_) order.push_back(keepScene_.get());
    return order;
}

}  // namespace engine
