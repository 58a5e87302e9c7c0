#pragma once
// The running engine: owns the scenes and every engine service, and runs the frame loop. One engine is
// current at a time (tests make a fresh one per test); the static accessors of Time, Input, SceneLoader,
// Templates, Resources, Preferences, Application and Random reach the current one.
//
// One frame, in this order: input; time; finished scene loads (scene-loaded event); Start of new
// behaviours; UI pointer events; navigation agents; physics step and trigger enters; Update of enabled
// behaviours on active objects, in creation order; routines whose wait is over; tweens and delayed calls
// with their completions; LateUpdate; animation; audio; render; destruction of what was destroyed during
// the frame.
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/EngineModule.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Routines.h"
#include "engine/SceneLoader.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

/// What the engine is told about the game it runs: the engine itself knows no game's name or folders.
struct EngineOptions {
    /// No window: fixed frame time and a simulated real-time clock.
    bool headless = true;
    /// Seconds each frame advances when headless. [Limit: > 0]
    float fixedDeltaTime = 1.f / 60.f;
    /// Names the data folder under the XDG data home (Application::DataFolderFor) when `dataFolder` is
    /// empty. A plain folder name ("mygame").
    std::string applicationName;
    /// Where every file the game writes goes; empty: Application::DataFolderFor(applicationName). One of
    /// the two must be given.
    std::filesystem::path dataFolder;
    /// Where text resources are read from (Resources); empty: none, every text resource is missing.
    std::filesystem::path resourceFolder;
    /// Where sound clips are read from (AudioSystem); empty: none, every clip is missing.
    std::filesystem::path soundFolder;
    std::uint32_t seed = 0x5eed;
};

class Engine {
public:
    /// The stages of a frame that modules outside the core hook into, in frame order, each named after
    /// what runs in it: UI pointer events, navigation agents and the physics step before Update (so
    /// Update sees this frame's clicks, moves and trigger enters); animation after LateUpdate; audio
    /// right before render, so a sound asked for during the frame begins at that frame's render time;
    /// render last. Hooks of one stage run in the order they were added.
    enum class Stage { UiEvents, Navigation, Physics, Animation, Audio, Render, Count };

    /// Throws std::invalid_argument when `options` name neither a data folder nor an application name.
    explicit Engine(EngineOptions options);
    /// Quits (if not done yet) and destroys every object.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();
    /// Changes with every engine made: per-run state of framework types resets when it changes.
    static std::uint64_t RunId();

    /// Runs one frame of `frameSeconds` (headless: the fixed frame time).
    void Step();
    void Step(float frameSeconds);
    void StepFrames(int frames);
    /// Raises OnApplicationQuit on every behaviour of an active object, flushes the preference store,
    /// and marks the application as quitting. Runs once.
    void Quit();
    /// Adds a function to run at `stage` of every frame. Safe at any time, from a hook too: a hook added
    /// to a stage that has already begun this frame first runs on the next frame; one added to a later
    /// stage runs this frame.
    void AddStageHook(Stage stage, std::function<void()> hook);

    const EngineOptions& options() const { return options_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Routines& routines() { return routines_; }
    Tweens& tweens() { return tweens_; }
    SceneLoader& scenes() { return *scenes_; }
    Templates& templates() { return templates_; }
    Resources& resources() { return resources_; }
    Preferences& preferences() { return *preferences_; }
    Application& application() { return application_; }

    /// The module of type T (derived from EngineModule), made on first use with `T()`; it lives until the
    /// engine ends, after every object.
    template <class T>
    T& Module() {
        for (auto& [type, module] : modules_)
            if (type == &typeid(T)) return static_cast<T&>(*module);
        auto made = std::make_unique<T>();
        T& ref = *made;
        modules_.emplace_back(&typeid(T), std::move(made));
        return ref;
    }
    /// The module of type T if one was made, else nullptr.
    template <class T>
    T* FindModule() const {
        for (auto& [type, module] : modules_)
            if (type == &typeid(T)) return static_cast<T*>(module.get());
        return nullptr;
    }

    // --- bookkeeping used by GameObject and Behaviour ---
    void RegisterBehaviour(Behaviour& behaviour);
    void UnregisterBehaviour(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    /// Behaviours in creation order (entries of removed ones are null until the end of the frame).
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

private:
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunStage(Stage stage);
    void DestroyQueued();
    void CompactBehaviours();
    template <class F>
    void ForEachAwakeBehaviour(F&& f);
    double RealNow() const;

    EngineOptions options_;
    Engine* previous_ = nullptr;
    Application application_;
    Time time_;
    Input input_;
    Random random_;
    Templates templates_;
    Resources resources_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<SceneLoader> scenes_;
    Routines routines_;
    Tweens tweens_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    // Deques: a hook added while a stage runs must not move the hook that is running.
    std::array<std::deque<std::function<void()>>, static_cast<std::size_t>(Stage::Count)> stageHooks_;
    std::vector<std::pair<const std::type_info*, std::unique_ptr<EngineModule>>> modules_;
    std::chrono::steady_clock::time_point startedAt_;
    bool behavioursHaveHoles_ = false;
    bool quit_ = false;
};

}  // namespace engine
