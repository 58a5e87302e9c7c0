/*
 * Turns pointer events into clicks: a press arms the button, and a click calls the listeners only
 * if it is armed and still interactable.
 */
#include "engine/Button.h"

#include <algorithm>
#include <utility>

#include "engine/CanvasGroup.h"

namespace engine {

Button::ClickEvent::ListenerId Button::ClickEvent::AddListener(std::function<void()> listener) {
    // Ids count up and are not reused on removal, so an old id does not remove a newer listener.
    const ListenerId id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

bool Button::ClickEvent::RemoveListener(ListenerId id) {
    return std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; }) > 0;
}

void Button::ClickEvent::Invoke() {
    // A copy: a listener may change the list, or the button's object may be destroyed, while it runs.
    const auto listeners = listeners_;
    // Because of the copy, a listener removed during the call still runs this time, and one added
    // waits for the next.
    for (const auto& [id, listener] : listeners)
        if (listener) listener();
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

void Button::OnPointerDown(PointerEventData& data) {
    (void)data;
    pressed_ = armed_ = IsInteractable();
}

void Button::OnPointerUp(PointerEventData& data) {
    (void)data;
    // armed_ is left set for a click that arrives after the release.
    pressed_ = false;
}

void Button::OnPointerClick(PointerEventData& data) {
    (void)data;
    // Cleared even when the click is refused, so one press gives at most one click.
    const bool armed = std::exchange(armed_, false);
    if (armed && IsInteractable()) onClick.Invoke();
}

void Button::OnDisable() { pressed_ = armed_ = false; }

}  // namespace engine
