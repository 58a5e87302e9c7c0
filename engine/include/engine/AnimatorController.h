#pragma once
// The state machine of a model's animation, as plain data: states (each plays one clip), the entry
// state, and transitions fired by named triggers. Content builders make one per kind of model and share
// it between every animator of that kind (hand it over as a shared pointer to const).
//
// Build it completely before animators use it; adding states or transitions later is safe (nothing is
// ever removed, states keep their index), changing an existing state while animators play it is not.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController {
public:
    /// `from` of a transition that applies in every state.
    static constexpr std::string_view Any = "any";
    /// `exitTo` of a state: go back to the last looping state the animator was in before this one.
    static constexpr std::string_view Previous = "previous";

    struct State {
        std::string name{};
        /// Name of the clip in the ClipLibrary; an unknown clip plays nothing (driven bones rest).
        std::string clip{};
        bool loop = true;
        /// Multiplier of the clip's rate. [Limit: >= 0]
        float speed = 1.f;
        /// For a state that does not loop: where to go once its clip has played to the end; Previous for
        /// the last looping state; empty: stay and hold the clip's last pose (a death, say).
        std::string exitTo{};
    };

    struct Transition {
        /// A state name, or Any.
        std::string from{};
        std::string trigger{};
        std::string to{};
        /// Seconds of cross-fade into `to`; negative: the controller's defaultFade.
        float fade = -1.f;
        /// An Any transition into the state that is already playing restarts it only when set; otherwise
        /// the trigger is used up and nothing changes. Transitions from a named state always restart.
        bool restart = false;
    };

    /// Cross-fade of transitions and clip exits that set none. [Units: s]
    float defaultFade = 0.15f;

    /// Adds a state; one with the same name is replaced. The first state added is the entry state until
    /// SetEntry says otherwise.
    AnimatorController& AddState(State state);
    AnimatorController& AddTransition(Transition transition);
    AnimatorController& AddTransition(std::string from, std::string trigger, std::string to);
    /// Same as a transition from Any.
    AnimatorController& AddAnyTransition(std::string trigger, std::string to);
    AnimatorController& SetEntry(std::string state);

    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    const std::string& entry() const { return entry_; }

    /// Index of the state in states(), or -1.
    int FindState(std::string_view name) const;
    /// The transition taken from state `from` on `trigger`: one from that very state first, then one from
    /// Any, the first added of each kind; nullptr when none.
    const Transition* FindTransition(std::string_view from, std::string_view trigger) const;
    /// Some transition fires on this trigger.
    bool Listens(std::string_view trigger) const;
    /// What is wrong in the description (missing entry, transitions or exits naming unknown states), one
    /// line each; empty when it is sound.
    std::vector<std::string> Problems() const;

private:
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::string entry_;
};

}  // namespace engine
