#pragma once
// The registered implementation of an outside-service interface I (IAdMediation, IAnalyticsBackend,
// IAndroidBridge ...): the executable registers one per interface at start-up, before it makes an
// engine, and the interface's Instance() hands it out. The layers that use the services never know
// which implementation runs; tests register stand-ins or fakes of their own the same way.
//
// Asking for an interface that nothing registered is a programming error: the process stops with a
// message that names the interface. The registry does not own what it holds: an implementation must
// outlive its registration. Get() is safe from any thread; Register() belongs to start-up (and to tests,
// between runs).
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "app/TypeName.h"

namespace Kembra {

template <class I>
class Implementation {
public:
    /// Makes `implementation` the one Get() gives, replacing any earlier registration.
    static void Register(I& implementation) { Slot().store(&implementation); }
    static bool IsRegistered() { return Slot().load() != nullptr; }
    /// The registered implementation; stops the process when there is none.
    static I& Get() {
        I* registered = Slot().load();
        if (!registered) Missing();
        return *registered;
    }

    /// Registers `implementation` for its own lifetime and puts the earlier registration (or none) back
    /// when it ends: a test's fake that reaches no later test.
    class Scoped {
    public:
        explicit Scoped(I& implementation) : previous_(Slot().exchange(&implementation)) {}
        ~Scoped() { Slot().store(previous_); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        I* previous_;
    };

private:
    static std::atomic<I*>& Slot() {
        static std::atomic<I*> slot{nullptr};
        return slot;
    }
    [[noreturn]] static void Missing() {
        std::fprintf(stderr,
                     "Kembra: no implementation of %s is registered. The executable registers the outside "
                     "services at start-up (backends::StandIns::Register()); a test registers its own.\n",
                     TypeName::Full<I>().c_str());
        std::fflush(stderr);
        std::abort();
    }
};

}  // namespace Kembra
