#pragma once
// A bridge's contact object (tagged "van"): one cube of the hero's column builds the bridge, which hides
// the barrier in the gap and opens the deck. The deck opens at once (solid and walkable), but it is
// seen to be built: its planks, when it has any, are laid one after another from the near side, each
// with the plank sound at a rising pitch, and the deck's own shape shows once the last is down.
#include <cstddef>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class BridgeItem : public engine::Behaviour {
public:
    /// Time between two planks, and the length of each plank's pop into place. [Units: s]
    static constexpr float PlankSeconds = 0.06f;
    static constexpr float PlankPopSeconds = 0.14f;
    /// Pitch of the first plank's sound, and how much higher each next one is.
    static constexpr float FirstPlankPitch = 0.9f;
    static constexpr float PlankPitchStep = 0.05f;

    /// The barrier shown while the bridge is not built.
    engine::Ref<engine::GameObject> block;
    /// The deck: opened (active, its collider on) once the bridge is built, and shown once its planks
    /// are laid.
    engine::Ref<engine::GameObject> van;
    /// The deck's planks in the order they are laid (near side first), hidden until then; may be empty.
    std::vector<engine::Ref<engine::GameObject>> planks;
    /// The bridge is built; one that starts built takes no payment.
    bool IsActive = false;

    /// Builds the bridge: hides the barrier, opens the deck, and lays its planks (or shows it at once).
    void BuildBridge();
    /// Neither built nor paid for yet: a contact may take its one cube.
    bool TakesPayment() const { return !IsActive && !isPaid; }
    /// Its cube has been taken; it is built a moment later.
    void MarkPaid() { isPaid = true; }
    /// Planks laid so far.
    std::size_t PlanksLaid() const { return laid; }

private:
    /// One plank after another, then the deck's own shape.
    engine::Routine LayPlanks();
    void LayPlank(engine::GameObject& plank, std::size_t index);
    void ShowDeck();

    /// Paid and waiting to be built, so that a second contact in that moment costs nothing.
    bool isPaid = false;
    std::size_t laid = 0;
};
