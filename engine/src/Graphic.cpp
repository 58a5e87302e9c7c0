/*
 * Gives a UI element its rectangle, its faded colour and its hit test, looking components up on
 * each call instead of storing them.
 */
#include "engine/Graphic.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/RectTransformUtility.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Color Graphic::effectiveColor() const {
    Color c = color;
    // A group alpha of 0.5 turns an own alpha of 0.8 into 0.4; the stored color stays unchanged.
    c.a *= CanvasGroup::AlphaAt(gameObject());
    return c;
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const RectTransform* rect = rectTransform();
    // A missing rectangle counts as a miss.
    if (!rect || !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint)) return false;
    return CanvasGroup::BlocksRaycastsAt(gameObject());
}

}  // namespace engine
