#pragma once
// Scenes of the running engine: builders registered by name, additive loads that finish on a later
// frame and raise the scene-loaded event, unloads that destroy what is still in a scene, the scene that
// keeps objects across loads, and finding the first active component of a type.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

class SceneLoader {
public:
    /// Creates a scene's root objects. Nothing in the scene wakes until the builder has returned.
    using Builder = std::function<void(Scene& scene)>;
    using LoadedListener = std::function<void(Scene& scene)>;

    static void Register(std::string name, Builder builder);
    static bool HasBuilder(std::string_view name);
    /// Starts loading the scene on top of those loaded; it is built, and the scene-loaded event raised,
    /// at the start of the next frame. An unknown name fails the operation with one log line.
    static AsyncOperation LoadAdditiveAsync(std::string_view name);
    /// Builds the scene now, replacing every loaded scene (the keep-across-loads scene stays), and makes
    /// it the active scene. nullptr for an unknown name.
    static Scene* LoadSingle(std::string_view name);
    /// Starts unloading: the scene leaves the list now, and what is still in it is destroyed at the end
    /// of the frame. The operation is done on the next frame.
    static AsyncOperation UnloadAsync(Scene& scene);

    /// Loaded scenes, in load order, not counting the keep-across-loads scene.
    static int sceneCount();
    static Scene& GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    static Scene& activeScene();
    static void SetActiveScene(Scene& scene);
    /// The scene new objects go to: the one being built, else the active scene.
    static Scene& sceneForNewObjects();
    /// Moves a root object (or the root of its tree) into the scene that survives loads and unloads.
    static void DontDestroyOnLoad(GameObject& object);
    static Scene& dontDestroyOnLoadScene();

    /// Subscribes to the scene-loaded event; returns an id for RemoveLoadedListener.
    static int AddLoadedListener(LoadedListener listener);
    static void RemoveLoadedListener(int id);

    /// The first component of type T on an active object, searching loaded scenes in order, then the
    /// keep-across-loads scene; nullptr when there is none. Objects marked for destruction are skipped.
    template <class T>
    static T* FindFirstObjectOfType() {
        for (Scene* scene : Current().SearchOrder())
            for (auto& root : scene->roots_)
                if (T* found = FindInTree<T>(*root)) return found;
        return nullptr;
    }

    SceneLoader();
    ~SceneLoader();
    /// Builds the scenes whose loads were started before this frame (engine use).
    void FinishLoads();
    /// Frees scenes whose unload has finished destroying them (engine use, end of frame).
    void ReleaseUnloaded();
    /// Marks every object of every scene for destruction (engine shutdown).
    void DestroyAll();
    /// Drops every scene (engine shutdown, after DestroyAll has run).
    void Clear();

private:
    /// Templates stage the objects their builders make in a scene that is not awake yet.
    friend class Templates;
    static SceneLoader& Current();
    /// Depth first, skipping inactive objects and those (with all below them) marked for destruction.
    template <class T>
    static T* FindInTree(const GameObject& object) {
        if (!object.activeInHierarchy_ || object.destroying_) return nullptr;
        if (T* t = object.GetComponent<T>()) return t;
        for (auto& child : object.children_)
            if (T* t = FindInTree<T>(*child)) return t;
        return nullptr;
    }
    /// Wakes the keep-across-loads roots that were sent there while a build was running.
    void WakeKeptRoots();
    struct PendingLoad {
        std::string name;
        AsyncOperation operation;
    };
    struct PendingUnload {
        std::unique_ptr<Scene> scene;
        AsyncOperation operation;
        bool released = false;
    };
    Scene& Build(const std::string& name, const Builder& builder);
    std::vector<Scene*> SearchOrder() const;

    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keepScene_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<PendingLoad> loads_;
    std::vector<PendingUnload> unloads_;
    std::vector<std::pair<int, LoadedListener>> listeners_;
    int nextListener_ = 1;
    int nextHandle_ = 1;
};

}  // namespace engine
