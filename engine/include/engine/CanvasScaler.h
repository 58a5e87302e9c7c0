#pragma once
// Sets the scale factor of the canvas on its object, so that a layout designed for one screen size
// fits others: constant (a fixed number of screen pixels per canvas unit) or scaled from a reference
// resolution, following the width, the height or a blend of both. Computed whenever the canvas is
// laid out, so a change of screen size applies at once.
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class CanvasScaler final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    /// How ScaleWithScreenSize fits a screen whose aspect differs from the reference: blend the width
    /// and height scales (matchWidthOrHeight), take the smaller (Expand: the whole reference layout
    /// stays on screen) or the larger (Shrink: the reference layout covers the screen).
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// ConstantPixelSize: screen pixels per canvas unit. [Limit: > 0]
    float scaleFactor = 1.f;
    /// ScaleWithScreenSize: the screen size the layout is designed for. [Units: px]
    Vec2 referenceResolution{1080.f, 1920.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 follows the width, 1 the height; between, a geometric blend of the two. [Limit: 0..1]
    float matchWidthOrHeight = 0.5f;

    /// Screen pixels per canvas unit on a screen of `screenSize`. [Units: px]
    float ComputeScaleFactor(Vec2 screenSize) const;
};

}  // namespace engine
