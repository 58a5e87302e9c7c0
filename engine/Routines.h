#pragma once
// The scheduler of routines: starts them, resumes them when their wait is over, and drops those whose
// owner was destroyed or deactivated. One per engine.
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class Behaviour;

class Routines {
public:
    Routines() = default;
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    /// Runs the routine up to its first wait and keeps it if it is not done yet.
    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour& owner);
    /// Resumes every routine whose wait is over at game time `now`. Routines started during this call
    /// wait at least until the next one.
    void ResumeDue(double now);
    std::size_t Count() const;

private:
    struct Entry {
        std::uint64_t id;
        Ref<Behaviour> owner;
        Routine::Handle root;
    };
    /// Runs one routine tree as far as it can go now. False when it has finished; its frames are then
    /// destroyed.
    bool Advance(Routine::Handle root);
    /// Resumes the routine `id` (whose tree is `root`) and ends it if it finished or was stopped meanwhile.
    void Run(std::uint64_t id, Routine::Handle root);
    void Destroy(Entry& entry);
    Entry* Find(std::uint64_t id);
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    /// The routine being resumed: stopping it is deferred until it has suspended again.
    std::uint64_t running_ = 0;
    bool stopRunning_ = false;
    bool compactNeeded_ = false;
};

}  // namespace engine
