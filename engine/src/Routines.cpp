#include "engine/Routines.h"

#include <algorithm>
#include <exception>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {

/// Ids are unique over the whole process, so that a handle kept from an engine that has ended never
/// names a routine of a later engine.
std::uint64_t g_nextRoutineId = 1;

Routine::Handle Deepest(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

/// Destroys a routine and every routine it is waiting for (children are owned by their awaiter).
void DestroyTree(Routine::Handle root) {
    Routine::Handle h = Deepest(root);
    while (h) {
        Routine::Handle parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
}

void ReportError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an error: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown error");
    }
}

}  // namespace

Routines::~Routines() {
    for (Entry& e : entries_)
        if (e.root) DestroyTree(e.root);
}

RoutineHandle Routines::Start(Behaviour& owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    root.promise().wakeAt = -1.0;
    std::uint64_t id = g_nextRoutineId++;
    entries_.push_back({id, Ref<Behaviour>(owner), root});
    const std::size_t index = entries_.size() - 1;
    Run(index);
    return entries_[index].root ? RoutineHandle{id} : RoutineHandle{};
}

void Routines::Run(std::size_t index) {
    // By index, looked up again after resuming: the routine may start others, which can move the
    // entries (never reorder them: compaction waits until no routine runs).
    Routine::Handle root = entries_[index].root;
    entries_[index].running = true;
    entries_[index].ranOnFrame = Time::frameCount();
    ++runDepth_;
    bool alive = Advance(root);
    --runDepth_;
    Entry& e = entries_[index];
    bool stop = e.stopRequested;
    if (alive && stop) DestroyTree(root);
    e.running = false;
    e.stopRequested = false;
    if (alive && !stop) return;
    e.root = {};
    compactNeeded_ = true;
}

bool Routines::Advance(Routine::Handle root) {
    Routine::Handle h = Deepest(root);
    h.resume();
    // A routine that ends hands control back to the one awaiting it, in the same frame.
    while (h.done()) {
        Routine::Handle parent = h.promise().parent;
        std::exception_ptr error = h.promise().error;
        if (!parent) {
            h.destroy();
            if (error) ReportError(error);
            return false;
        }
        parent.promise().child = {};
        h.destroy();
        h = parent;
        if (error) {
            // An error ends the whole routine tree.
            ReportError(error);
            DestroyTree(h);
            return false;
        }
        h.resume();
    }
    return true;
}

Routines::Entry* Routines::Find(std::uint64_t id) {
    for (Entry& e : entries_)
        if (e.id == id && e.root) return &e;
    return nullptr;
}

void Routines::Destroy(Entry& entry) {
    if (!entry.root) return;
    if (entry.running) {
        entry.stopRequested = true;
        return;
    }
    DestroyTree(entry.root);
    entry.root = {};
    compactNeeded_ = true;
}

void Routines::Stop(RoutineHandle handle) {
    if (Entry* e = Find(handle.id)) Destroy(*e);
}

void Routines::StopAll(const Behaviour& owner) {
    for (Entry& e : entries_)
        if (e.root && e.owner.Get() == &owner) Destroy(e);
}

void Routines::ResumeDue(double now) {
    // Wake times are sums of frame times; allow for their rounding.
    constexpr double kSlack = 1e-6;
    const long long frame = Time::frameCount();
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.root || e.running) continue;
        Behaviour* owner = e.owner.Get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            Destroy(e);
            continue;
        }
        if (e.ranOnFrame >= frame || Deepest(e.root).promise().wakeAt > now + kSlack) continue;
        Run(i);
    }
    if (!compactNeeded_ || runDepth_ != 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.root; });
    compactNeeded_ = false;
}

std::size_t Routines::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.root); }));
}

}  // namespace engine
