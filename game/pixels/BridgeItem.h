#pragma once
// A bridge's contact object (tagged "van"): one cube of the hero's column builds the bridge, which hides
// the barrier in the gap and shows the deck.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class BridgeItem : public engine::Behaviour {
public:
    /// The barrier shown while the bridge is not built.
    engine::Ref<engine::GameObject> block;
    /// The deck: shown, with its collider on, once the bridge is built.
    engine::Ref<engine::GameObject> van;
    /// The bridge is built; one that starts built takes no payment.
    bool IsActive = false;

    /// Shows the bridge: hides the barrier, shows the deck and switches its collider on.
    void BuildBridge();
    /// Neither built nor paid for yet: a contact may take its one cube.
    bool TakesPayment() const { return !IsActive && !isPaid; }
    /// Its cube has been taken; it is built a moment later.
    void MarkPaid() { isPaid = true; }

private:
    /// Paid and waiting to be built, so that a second contact in that moment costs nothing.
    bool isPaid = false;
};
