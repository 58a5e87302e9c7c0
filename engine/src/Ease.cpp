/*
 * Bends a progress value along a chosen curve, pinning the result to exactly 0 and 1 at and beyond
 * the ends.
 */
#include "engine/Ease.h"

namespace engine {

float Easing::Evaluate(Ease ease, float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    constexpr float s = BackOvershoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutBack: {
            float u = t - 1.f;
            // At t = 0, u is -1 and this gives -1 + 1 = 0; as t nears 1, u nears 0 and the result
            // 1.
            return u * u * ((s + 1.f) * u + s) + 1.f;
        }
        case Ease::InBack:
            return t * t * ((s + 1.f) * t - s);
        case Ease::OutQuad:
            return -t * (t - 2.f);
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            // Both halves give 0.5 at t = 0.5, so the curve has no jump.
            return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
    }
    return t;
}

}  // namespace engine
