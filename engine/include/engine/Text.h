#pragma once
// A line or block of text on a canvas, drawn inside its rectangle with an alignment.
#include <string>

#include "engine/Graphic.h"

namespace engine {

/// Where text sits in its box: vertical position first (upper, middle, lower), then horizontal.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Graphic {
public:
    std::string text;
    /// Name of the font the renderer draws with; empty: its default font.
    std::string font;
    /// Height of one em. [Units: canvas units]
    float fontSize = 14.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Distance between lines, as a multiple of the font's line height.
    float lineSpacing = 1.f;
};

}  // namespace engine
