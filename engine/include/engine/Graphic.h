#pragma once
// Base of what a canvas draws (Image, Text): a colour and whether the pointer hits it. A graphic
// covers the rectangle of the RectTransform on its object (one is added on its first Awake when
// missing). Drawing order and hits follow the canvas (see Canvas).
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    /// Tint; the alpha is the opacity. [Limit: each channel 0..1]
    Color color{1.f};
    /// Takes the pointer: it is hit, so it blocks what lies below it and sends presses to the buttons
    /// and pointer handlers of its object and ancestors. Its alpha plays no part (a clear image blocks too).
    bool raycastTarget = true;

    /// The RectTransform on this object, or nullptr.
    RectTransform* rectTransform() const;
    /// The nearest canvas on this object or above, or nullptr.
    Canvas* canvas() const;
    /// `color` with its alpha multiplied by the alpha of the canvas groups above (what the renderer draws).
    Color effectiveColor() const;
    /// Hit by the pointer at `screenPoint` (screen pixels): a raycast target, enabled on an active
    /// object, under no canvas group that lets rays through, and the point inside its rectangle. Whether
    /// something else covers it is the UiSystem's business.
    bool Raycast(Vec2 screenPoint) const;

protected:
    Graphic() = default;
    void Awake() override;
};

}  // namespace engine
