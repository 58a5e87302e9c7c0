#include "engine/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    const float byWidth = screenSize.x / referenceResolution.x;
    const float byHeight = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    if (byWidth <= 0.f || byHeight <= 0.f) return 1.f;
    // Blended in log space, so that a match of 0.5 treats doubling the width like doubling the height.
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::exp2(std::lerp(std::log2(byWidth), std::log2(byHeight), match));
}

}  // namespace engine
