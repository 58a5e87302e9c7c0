#pragma once
// Base of the framework's services (Config, Profile, SceneManager ...): one instance per class, found
// in the loaded scenes or made on first use and kept across scene loads. Once the application quits or
// any instance of the class is destroyed, the class is shutting down and Instance() gives none for the
// rest of the run.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "app/TypeName.h"
#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"

namespace Kembra {

template <class T>
class Singleton : public engine::Behaviour {
public:
    /// The one T, found or made on first use; nullptr once the class is shutting down. The lookup and
    /// creation run under a per-class lock, so two threads asking at once get one instance.
    static T* Instance() {
        State& s = state();
        s.StartRunIfNew();
        if (engine::Application::isQuitting()) s.shuttingDown = true;
        if (s.shuttingDown) {
            engine::Log::Warning("[Singleton] Instance '" + TypeName::Full<T>() +
                                 "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard lock(s.lock);
        if (!s.instance) s.instance = engine::SceneLoader::FindFirstObjectOfType<T>();
        if (!s.instance) s.instance = Create();
        return s.instance.Get();
    }

protected:
    Singleton() = default;
    /// Any instance of this run going away (its object destroyed, its scene unloaded) shuts the class
    /// down, also one destroyed before the run's first Instance(): that call then gives none, not a
    /// fresh object.
    ~Singleton() override {
        if (createdInRun_ != engine::Engine::RunId()) return;
        State& s = state();
        s.StartRunIfNew();
        s.shuttingDown = true;
    }

private:
    struct State {
        std::atomic<bool> shuttingDown{false};
        /// Re-entrant: a T whose creation code asks for T::Instance() gets the one being made.
        std::recursive_mutex lock;
        engine::Ref<T> instance;
        /// The engine run this state belongs to; a new run starts from a clean state.
        std::atomic<std::uint64_t> run{0};

        void StartRunIfNew() {
            std::uint64_t now = engine::Engine::RunId();
            if (run.load() == now) return;
            std::lock_guard guard(lock);
            if (run.load() == now) return;
            shuttingDown = false;
            instance = nullptr;
            run = now;
        }
    };
    static State& state() {
        static State s;
        return s;
    }
    /// The engine run this instance was made in; one of an ended run shuts nothing down.
    const std::uint64_t createdInRun_ = engine::Engine::RunId();

    static T* Create() {
        // Made directly in the scene kept across loads, so it wakes at once even while a scene is built.
        engine::GameObject& object = engine::GameObject::Create(TypeName::Full<T>() + " (Singleton)",
                                                                engine::SceneLoader::dontDestroyOnLoadScene());
        return &object.AddComponent<T>();
    }
};

}  // namespace Kembra
