#pragma once
// Colours as level files write them: "#rrggbb" (opaque) or "#rrggbbaa", hexadecimal, either case.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

class LevelColor {
public:
    /// The opaque colour 0xrrggbb, each channel 0..1.
    static engine::Color Rgb(std::uint32_t rgb);
    /// The colour a "#rrggbb" or "#rrggbbaa" text names; nothing for any other text.
    static std::optional<engine::Color> Parse(std::string_view text);
    /// "#rrggbb", or "#rrggbbaa" when the colour is not opaque; channels are rounded to 8 bits.
    static std::string Format(engine::Color color);
};
