#pragma once
// The pieces the game's screens are laid out from, in the look they share: rounded panels, labels,
// buttons that react to the pointer and click, and full-screen layers. Sizes are canvas units of the
// 1080 x 1920 reference layout (the canvases scale it to the window).
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Transform.h"

class UiKit {
public:
    /// Colours of the game's interface.
    static constexpr engine::Color Panel{0.11f, 0.12f, 0.2f, 0.94f};
    static constexpr engine::Color Bar{0.05f, 0.06f, 0.12f, 0.55f};
    static constexpr engine::Color Green{0.27f, 0.76f, 0.4f, 1.f};
    static constexpr engine::Color Blue{0.26f, 0.56f, 0.93f, 1.f};
    static constexpr engine::Color Orange{0.96f, 0.6f, 0.2f, 1.f};
    static constexpr engine::Color Grey{0.42f, 0.45f, 0.55f, 1.f};
    static constexpr engine::Color Gold{1.f, 0.8f, 0.2f, 1.f};
    static constexpr engine::Color Ink{1.f, 1.f, 1.f, 1.f};
    static constexpr engine::Color Faint{0.78f, 0.8f, 0.9f, 1.f};

    /// A new rectangle under `parent`, `size` canvas units, its centre `offset` from the parent's.
    static engine::RectTransform& Rect(const std::string& name, engine::Transform& parent, engine::Vec2 size,
                                       engine::Vec2 offset = engine::Vec2(0.f));
    /// A rectangle covering its parent.
    static engine::RectTransform& Stretch(const std::string& name, engine::Transform& parent);
    /// A rounded box of `color` on `rect`.
    static engine::Image& Box(engine::RectTransform& rect, engine::Color color);
    /// A line of text on `rect`, centred unless told otherwise; it never takes the pointer.
    static engine::Text& Label(engine::RectTransform& rect, const std::string& text, float size,
                               engine::Color color = Ink,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    /// A rounded button of `color` with `text` on it, that reacts to hover and press and clicks with the
    /// button sound.
    static engine::Button& Button(const std::string& name, engine::Transform& parent, const std::string& text,
                                  engine::Color color, engine::Vec2 size, engine::Vec2 offset);
    /// A full-screen black layer at `alpha`, taking the pointer (so nothing under it is pressed).
    static engine::Image& Dim(engine::Transform& parent, float alpha);
};
