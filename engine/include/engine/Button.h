#pragma once
// A clickable piece of user interface. A click is the primary pointer going down and then up over
// this button (over a raycast target on its object or below it, not covered by anything on top), with
// the button enabled, active and interactable at both ends. A click runs the onClick listeners.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/IPointerHandler.h"

namespace engine {

class Button final : public Behaviour, public IPointerHandler {
public:
    /// The functions a click runs, in the order added.
    class ClickEvent {
    public:
        using ListenerId = std::uint64_t;
        /// Adds a listener; the id removes it again. Ids are never 0.
        ListenerId AddListener(std::function<void()> listener);
        /// False when no listener has this id (already removed).
        bool RemoveListener(ListenerId id);
        void RemoveAllListeners() { listeners_.clear(); }
        std::size_t listenerCount() const { return listeners_.size(); }
        /// Runs a copy of the list as it is now: listeners may add or remove listeners, or destroy the
        /// button, while it runs; changes apply from the next invoke.
        void Invoke();

    private:
        std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
        ListenerId nextId_ = 1;
    };

    ClickEvent onClick;
    /// Off: the button still takes the pointer (nothing under it is pressed) but does not click.
    bool interactable = true;

    /// Interactable, with no canvas group above switching interaction off.
    bool IsInteractable() const;
    /// Held down by the pointer now (for pressed visuals).
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    bool pressed_ = false;
    /// The current press began while interactable, so its release may click.
    bool armed_ = false;
};

}  // namespace engine
