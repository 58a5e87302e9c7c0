#include "services/MathUtils.h"

#include <cmath>

namespace Kembra {

float MathUtils::Clamp360(float angle) {
    // Whole turns are taken off with one exact remainder rather than a loop of additions, which would
    // never end for an angle so large that adding 360 no longer changes it.
    if (!std::isfinite(angle)) return std::nanf("");
    if (angle < 0.f) {
        float rest = std::fmod(angle, 360.f);
        // + 0.f turns a remainder of -0 into 0.
        return rest < 0.f ? rest + 360.f : rest + 0.f;
    }
    if (angle > 360.f) {
        float rest = std::fmod(angle, 360.f);
        return rest == 0.f ? 360.f : rest;
    }
    return angle;
}

}  // namespace Kembra
