#pragma once
// An axis-aligned rectangle: the corner with the smallest coordinates (x, y) and a width and height. The
// user interface uses it for the rectangles of RectTransforms, in the units of the space it is given in.
#include <algorithm>

#include "engine/Math.h"

namespace engine {

struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Inside: at or past the low edges and before the high edges, so that two rectangles sharing an
    /// edge never both hold a point. A negative width or height counts as the same rectangle flipped.
    bool Contains(Vec2 point) const {
        const float x0 = std::min(x, x + width), x1 = std::max(x, x + width);
        const float y0 = std::min(y, y + height), y1 = std::max(y, y + height);
        return point.x >= x0 && point.x < x1 && point.y >= y0 && point.y < y1;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
