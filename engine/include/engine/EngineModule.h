#pragma once
// Base of the engine's optional services (physics world, navigation, animation, audio ...). The engine
// makes each module on first use through Engine::Module<T>() and ends them after every object is gone,
// so components can still unregister from their module in OnDestroy.
namespace engine {

class EngineModule {
public:
    virtual ~EngineModule() = default;
};

}  // namespace engine
