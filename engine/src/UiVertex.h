#pragma once
// One corner of a user-interface triangle as the UI shader reads it.
#include "engine/Math.h"

namespace engine {

struct UiVertex {
    /// Screen position, origin at the bottom left. [Units: px]
    Vec2 position{0.f};
    /// Atlas coordinates: the sprite atlas for pictures, the font atlas for text.
    Vec2 uv{0.f};
    Color color{1.f};
    /// What the corner samples: kSprite, kText or kOutlinedText.
    float mode = 0.f;

    static constexpr float kSprite = 0.f;
    static constexpr float kText = 1.f;
    static constexpr float kOutlinedText = 2.f;
};

}  // namespace engine
