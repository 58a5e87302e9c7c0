/*
 * Converts colours between packed integers, hexadecimal text and float channels, where a byte n
 * stands for n / 255, so text that Parse accepts comes back from Format as the same colour in
 * lower case.
 */
#include "content/levels/LevelColor.h"

#include <algorithm>
#include <cmath>

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Clamping first keeps out-of-range channels within two digits; 0.5 gives 127.5, rounded to 128
// and written "80".
int Channel8(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f)); }

}  // namespace

engine::Color LevelColor::Rgb(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
            static_cast<float>(rgb & 0xff) / 255.f, 1.f};
}

std::optional<engine::Color> LevelColor::Parse(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 1 because six digits fill only the first three channels.
    engine::Color color{0.f, 0.f, 0.f, 1.f};
    for (std::size_t channel = 0; channel * 2 < text.size(); ++channel) {
        auto high = HexDigit(text[channel * 2]), low = HexDigit(text[channel * 2 + 1]);
        if (!high || !low) return std::nullopt;
        color[static_cast<int>(channel)] = static_cast<float>(*high * 16 + *low) / 255.f;
    }
    return color;
}

std::string LevelColor::Format(engine::Color color) {
    static constexpr char Digits[] = "0123456789abcdef";
    // Opacity is judged after rounding, so an alpha of 0.999 (254.7, hence 255) is left out.
    const int channels = Channel8(color.a) == 255 ? 3 : 4;
    std::string text = "#";
    for (int channel = 0; channel < channels; ++channel) {
        const int value = Channel8(color[channel]);
        text += Digits[value / 16];
        text += Digits[value % 16];
    }
    return text;
}
