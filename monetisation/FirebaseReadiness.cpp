#include "monetisation/FirebaseReadiness.h"

#include <atomic>
#include <cstdint>

#include "engine/Engine.h"

namespace Kembra {

namespace {
/// The engine run in which the back end reported its dependencies available; 0 for none. Keyed on the
/// run so that a new engine starts with the flag clear.
std::atomic<std::uint64_t> g_readyRun{0};
}  // namespace

bool FirebaseReadiness::IsReady() { return g_readyRun.load() == engine::Engine::RunId(); }

void FirebaseReadiness::Set() { g_readyRun.store(engine::Engine::RunId()); }

}  // namespace Kembra
