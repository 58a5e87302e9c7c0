#pragma once
// The screen (or window) the user interface is laid out on: its size in pixels, origin at the bottom
// left, and its pixel density. Headless it is 1080 x 1920 (portrait) until a test or the window sets
// another size; every engine run starts again from these defaults.
#include "engine/Math.h"

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    /// [Units: px]
    static int width();
    /// [Units: px]
    static int height();
    /// (width, height). [Units: px]
    static Vec2 size();
    /// Pixels per inch of the display; 0 when unknown (headless).
    static float dpi();
    /// Sets the size; both must be above 0, anything else is refused with a warning. [Units: px]
    static void SetSize(int width, int height);
    /// [Limit: >= 0; 0 means unknown]
    static void SetDpi(float dpi);
};

}  // namespace engine
