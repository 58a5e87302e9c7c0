#pragma once
// A picture on a canvas: a sprite (by name) tinted by the colour, or a plain coloured rectangle when
// no sprite is given; optionally only partly filled (progress bars, radial timers).
#include <string>

#include "engine/Graphic.h"

namespace engine {

class Image final : public Graphic {
public:
    /// Simple stretches the sprite over the rectangle; Sliced keeps its borders; Tiled repeats it;
    /// Filled draws only the part given by fillAmount.
    enum class Type { Simple, Sliced, Tiled, Filled };
    /// Which way a Filled image grows from 0 to 1.
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    /// Name of the sprite the renderer draws; empty: a plain rectangle of `color`.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// The part drawn when `type` is Filled. [Limit: 0..1]
    float fillAmount = 1.f;
    /// Fits the sprite inside the rectangle with its own aspect ratio instead of stretching it.
    bool preserveAspect = false;
};

}  // namespace engine
