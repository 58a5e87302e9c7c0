/*
 * Stores a state machine as lists of states and transitions and looks them up by name; what is
 * playing is kept by the Animator. The building calls return the controller for chaining and
 * accept names that do not exist yet, so states and transitions can be added in any order.
 * Problems then lists the names that still lead nowhere.
 */
#include "engine/AnimatorController.h"

#include <utility>

namespace engine {

AnimatorController& AnimatorController::AddState(State state) {
    // The first state added becomes the entry unless one was set before. Its name has to be read
    // before the state is moved away below.
    if (entry_.empty()) entry_ = state.name;
    int existing = FindState(state.name);
    // A state of the same name is replaced in place, so the indices of the others do not shift.
    if (existing >= 0)
        states_[static_cast<std::size_t>(existing)] = std::move(state);
    else
        states_.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(Transition transition) {
    transitions_.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string trigger, std::string to) {
    return AddTransition(Transition{.from = std::move(from), .trigger = std::move(trigger), .to = std::move(to)});
}

AnimatorController& AnimatorController::AddAnyTransition(std::string trigger, std::string to) {
    return AddTransition(std::string(Any), std::move(trigger), std::move(to));
}

AnimatorController& AnimatorController::SetEntry(std::string state) {
    entry_ = std::move(state);
    return *this;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimatorController::Transition* AnimatorController::FindTransition(std::string_view from,
                                                                         std::string_view trigger) const {
    // A transition from the state itself wins over one from Any, even if it was added later.
    // Within each group the one added first wins.
    for (const Transition& t : transitions_)
        if (t.from == from && t.trigger == trigger) return &t;
    for (const Transition& t : transitions_)
        if (t.from == Any && t.trigger == trigger) return &t;
    return nullptr;
}

// Looks at the transitions of all states, not just the current one, so that a trigger can be set
// early and wait for a state that uses it.
bool AnimatorController::Listens(std::string_view trigger) const {
    for (const Transition& t : transitions_)
        if (t.trigger == trigger) return true;
    return false;
}

std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> problems;
    if (FindState(entry_) < 0) problems.push_back("entry state '" + entry_ + "' does not exist");
    for (const Transition& t : transitions_) {
        if (t.from != Any && FindState(t.from) < 0)
            problems.push_back("transition on '" + t.trigger + "' leaves unknown state '" + t.from + "'");
        if (FindState(t.to) < 0)
            problems.push_back("transition on '" + t.trigger + "' goes to unknown state '" + t.to + "'");
    }
    for (const State& s : states_) {
        // An empty exit means that the state stays at its end, and Previous is resolved during
        // play; neither is a name to look up.
        if (s.exitTo.empty() || s.exitTo == Previous || FindState(s.exitTo) >= 0) continue;
        problems.push_back("state '" + s.name + "' exits to unknown state '" + s.exitTo + "'");
    }
    return problems;
}

}  // namespace engine
