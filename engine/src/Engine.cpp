/*
 * Runs one game session: the constructor makes the engine current and opens its data folder, and
 * Step carries a frame from input and clock through scene loads, Starts, stage hooks, updates and
 * late updates to rendering and destruction. Behaviours sit in a flat list that the frame loops
 * walk by index, so one that leaves turns into a null hole, swept at the end of the frame. Starts
 * and destructions are queued and handled at fixed points of Step. The destructor quits first,
 * destroys objects, then modules, and makes the previous engine current again.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <system_error>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

namespace {

Engine* g_current = nullptr;
std::uint64_t g_runId = 0;

std::filesystem::path DataFolderOf(const EngineOptions& o) {
    // An explicit dataFolder wins; applicationName counts only when that is empty.
    if (!o.dataFolder.empty()) return o.dataFolder;
    if (o.applicationName.empty())
        throw std::invalid_argument(
            "engine: EngineOptions name neither a dataFolder nor an applicationName, so the engine does not know "
            "where the game's files go");
    return Application::DataFolderFor(o.applicationName);
}

}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      previous_(g_current),
      random_(options_.seed),
      resources_(options_.resourceFolder),
      startedAt_(std::chrono::steady_clock::now()) {
    // Before this engine becomes current: a constructor that throws must leave no trace.
    application_.dataPath_ = DataFolderOf(options_);
    g_current = this;
    ++g_runId;
    application_.headless_ = options_.headless;
    std::error_code ec;
    std::filesystem::create_directories(application_.dataPath_, ec);
    preferences_ = std::make_unique<Preferences>(application_.dataPath_ / "prefs.json");
    scenes_ = std::make_unique<SceneLoader>();
}

Engine::~Engine() {
    // Quit callbacks need live objects, so they come before the destruction below. After an
    // earlier Quit this does nothing.
    Quit();
    // Destroy every object now, with OnDestroy, while this engine is still current.
    scenes_->DestroyAll();
    DestroyQueued();
    scenes_->Clear();
    scenes_.reset();
    // Modules go last, newest first: objects may have used them up to here.
    for (auto& hooks : stageHooks_) hooks.clear();
    while (!modules_.empty()) modules_.pop_back();
    // Engines nest like a stack: destroy one before the engine that was current when it was made.
    g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }
std::uint64_t Engine::RunId() { return g_runId; }

double Engine::RealNow() const {
    // Headless runs read the frame clock, so real time there does not depend on how fast the
    // machine works.
    if (options_.headless) return time_.unscaledTime_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
}

void Engine::Step() { Step(options_.fixedDeltaTime); }

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::Step(float frameSeconds) {
    input_.BeginFrame();
    // Headless, the real time handed over is the last unscaled time plus the frame: 2.0 s and a
    // step of 0.02 give 2.02.
    time_.Advance(frameSeconds, options_.headless ? time_.unscaledTime_ + frameSeconds : RealNow());
    scenes_->FinishLoads();
    RunStarts();
    RunStage(Stage::UiEvents);
    RunStage(Stage::Navigation);
    RunStage(Stage::Physics);
    RunUpdates();
    routines_.ResumeDue(time_.time_);
    tweens_.Update(time_.delta_, time_.unscaledDelta_);
    RunLateUpdates();
    RunStage(Stage::Animation);
    RunStage(Stage::Audio);
    RunStage(Stage::Render);
    // After the render stage, so objects queued for destruction earlier in the frame last until
    // here. Holes they leave in the behaviour list are closed just below.
    DestroyQueued();
    scenes_->ReleaseUnloaded();
    CompactBehaviours();
}

void Engine::AddStageHook(Stage stage, std::function<void()> hook) {
    stageHooks_[static_cast<std::size_t>(stage)].push_back(std::move(hook));
}

void Engine::RunStage(Stage stage) {
    // Index loop over the count taken first: a hook may make a module that adds a hook to this stage,
    // which then runs from the next frame.
    auto& hooks = stageHooks_[static_cast<std::size_t>(stage)];
    const std::size_t count = hooks.size();
    for (std::size_t i = 0; i < count; ++i) hooks[i]();
}

void Engine::RegisterBehaviour(Behaviour& b) {
    b.updateIndex_ = static_cast<std::int64_t>(behaviours_.size());
    behaviours_.push_back(&b);
}

void Engine::UnregisterBehaviour(Behaviour& b) {
    // An index of -1 marks a behaviour that is not in the list, so a second call does nothing.
    if (b.updateIndex_ < 0) return;
    // Erasing here would shift later entries under a loop that is walking the list; a null keeps
    // their indices valid.
    behaviours_[static_cast<std::size_t>(b.updateIndex_)] = nullptr;
    b.updateIndex_ = -1;
    behavioursHaveHoles_ = true;
}

void Engine::CompactBehaviours() {
    if (!behavioursHaveHoles_) return;
    // Moves entries, so it must not run inside a frame loop: [A, null, C] becomes [A, C], and C's
    // index falls from 2 to 1.
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->updateIndex_ = static_cast<std::int64_t>(i);
    behavioursHaveHoles_ = false;
}

void Engine::QueueStart(Behaviour& b) {
    // The flag keeps a behaviour that is switched on twice before its Start from being queued
    // twice.
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    pendingStarts_.emplace_back(&b);
}

void Engine::RunStarts() {
    if (pendingStarts_.empty()) return;
    std::vector<Ref<Behaviour>> starts;
    // A Start that queues more behaviours fills the emptied list, and those wait for the next
    // frame.
    starts.swap(pendingStarts_);
    for (Ref<Behaviour>& ref : starts) {
        Behaviour* b = ref.Get();
        if (!b) continue;
        // Cleared before the checks, so that a behaviour skipped here can be queued again.
        b->startQueued_ = false;
        // One switched off again before its first frame starts when it is next switched on.
        if (b->started_ || !b->isActiveAndEnabled() || b->destroying_) continue;
        // Set before the call, so QueueStart turns this behaviour away even from within its own
        // Start.
        b->started_ = true;
        b->Start();
    }
}

void Engine::RunUpdates() {
    // Behaviours added during this loop wait for their Start on the next frame.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        // Tested at its turn, since an Update earlier in the loop may have disabled, deactivated
        // or unregistered this one.
        if (b && !b->noUpdate_ && b->started_ && b->enabled_ && b->gameObject().activeInHierarchy()) b->Update();
    }
}

void Engine::RunLateUpdates() {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->noLateUpdate_ && b->started_ && b->enabled_ && b->gameObject().activeInHierarchy())
            b->LateUpdate();
    }
}

void Engine::QueueDestroy(GameObject& object) { destroyObjects_.emplace_back(&object); }
void Engine::QueueDestroy(Component& component) { destroyComponents_.emplace_back(&component); }

void Engine::DestroyQueued() {
    // OnDestroy may destroy more; go on until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        // Destroying may queue more components; they gather in the emptied list for the next pass
        // instead of growing the one being walked.
        components.swap(destroyComponents_);
        for (Ref<Component>& ref : components)
            if (Component* c = ref.Get()) c->gameObject().DestroyComponentNow(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (Ref<GameObject>& ref : objects)
            if (GameObject* o = ref.Get()) o->DestroyNow();
    }
}

template <class F>
void Engine::ForEachAwakeBehaviour(F&& f) {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        // Unlike the update loops, this asks for neither started_ nor enabled_: being awake in an
        // active object is enough.
        if (b && b->awake_ && !b->destroying_ && b->gameObject().activeInHierarchy()) f(*b);
    }
}

void Engine::BroadcastPause(bool paused) {
    ForEachAwakeBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::BroadcastFocus(bool focused) {
    ForEachAwakeBehaviour([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Engine::Quit() {
    if (quit_) return;
    // Set before the callbacks, so one that calls Quit itself returns at once.
    quit_ = true;
    // Quitting from the first quit callback on: services asked for during quit give none.
    application_.quitting_ = true;
    ForEachAwakeBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
    // Written after the callbacks, so that preferences they change are saved too.
    if (preferences_->Dirty()) preferences_->Flush();
}

}  // namespace engine
