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
    /// Resumes every routine whose wait is over at game time `now`. Routines that already ran during this
    /// frame (started in an Update, say) wait at least until the next one.
    void ResumeDue(double now);
    std::size_t Count() const;

private:
    struct Entry {
        std::uint64_t id;
        Ref<Behaviour> owner;
        Routine::Handle root;
        /// Frame on which it last ran: it is resumed on a later frame only, so that a wait begun during a
        /// frame's updates never ends within that same frame.
        long long ranOnFrame = -1;
        /// Being resumed now (possibly under a routine it started): stopping it waits until it suspends.
        bool running = false;
        bool stopRequested = false;
    };
    /// Runs one routine tree as far as it can go now. False when it has finished; its frames are then
    /// destroyed.
    bool Advance(Routine::Handle root);
    /// Resumes the routine at `index` and ends it if it finished or was stopped meanwhile.
    void Run(std::size_t index);
    void Destroy(Entry& entry);
    Entry* Find(std::uint64_t id);
    std::vector<Entry> entries_;
    /// Routines being resumed right now (nested when one starts another); entries stay put meanwhile.
    int runDepth_ = 0;
    bool compactNeeded_ = false;
};

}  // namespace engine
