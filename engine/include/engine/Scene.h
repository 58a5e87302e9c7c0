#pragma once
// A loaded scene: a named set of root objects. Scenes are made by the engine from registered builders
// (see SceneLoader); unloading a scene destroys what is still in it.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Unique per load; a scene loaded twice gets two handles.
    int handle() const { return handle_; }
    /// False once an unload has started.
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    /// The root objects in order. Valid for this frame.
    std::vector<GameObject*> GetRootGameObjects() const;
    /// Fills `out` with the root objects in order (replacing what it held). Reusing one list from frame
    /// to frame allocates nothing once it has grown to the scene's size; per-frame walks use this form.
    /// Valid for this frame.
    void GetRootGameObjects(std::vector<GameObject*>& out) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneLoader;
    friend class Engine;
    /// Templates move what their builders leave in a staging scene into the scene it belongs to.
    friend class Templates;
    std::string name_;
    int handle_;
    bool loaded_ = true;
    /// True while the scene's builder runs: nothing in it wakes until the whole scene exists.
    bool building_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
