#pragma once
// The root of a piece of user interface: the RectTransforms and graphics below it are laid out on the
// screen and drawn by it, and hit by the pointer through it. A root canvas (no canvas above it) covers
// the whole screen; its rectangle is the screen in canvas units (screen pixels / scaleFactor), origin at
// the bottom left. A canvas below another one (nested) draws its own part of the tree and is sorted on
// its own, but takes its scale from the root canvas.
//
// Order: canvases are drawn by sortingOrder (higher on top); within a canvas, in hierarchy order (a
// parent before its children, later siblings on top). The pointer hits the top-most graphic.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Graphic;
class Transform;

class Canvas final : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// The camera a ScreenSpaceCamera canvas is seen through. The engine has no cameras yet: such a
    /// canvas is laid out and hit exactly like an overlay.
    Ref<Transform> worldCamera;
    /// Canvases with a higher order are drawn later (on top) and hit first; of two with the same order,
    /// the one enabled later is on top.
    int sortingOrder = 0;

    /// Screen pixels per canvas unit: from an enabled CanvasScaler on this object, else the value set
    /// (default 1). A nested canvas uses its root canvas's. Never 0 or below (such values read as 1).
    float scaleFactor() const;
    /// The value used when no CanvasScaler is on this object. [Limit: > 0]
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }
    /// The top-most canvas among this object and its ancestors (this one when none is above).
    Canvas& rootCanvas() const;
    bool isRootCanvas() const { return &rootCanvas() == this; }
    /// The screen in this canvas's units. [Units: canvas units]
    Vec2 size() const;
    /// The graphics this canvas draws, in drawing order, appended to `out`: enabled graphics on active
    /// objects of its tree, a parent before its children, earlier siblings first. Trees of nested
    /// canvases are left to them. Nothing when the canvas is not active and enabled.
    void GetGraphics(std::vector<Graphic*>& out) const;
    /// Rank among canvases of equal sortingOrder: higher was enabled later.
    std::uint64_t enableSerial() const { return serial_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    float scaleFactor_ = 1.f;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
