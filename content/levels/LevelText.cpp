/*
 * Formats values as text for level files and messages; vectors are built from the number format,
 * so both read back exactly.
 */
#include "content/levels/LevelText.h"

#include <charconv>

#include <nlohmann/json.hpp>

std::string LevelText::Number(float value) {
    char text[80];
    // With no precision given, to_chars picks the fewest digits that restore the same float.
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc()) return "0";
    return std::string(text, end);
}

std::string LevelText::Vector(engine::Vec3 value) {
    return "[" + Number(value.x) + ", " + Number(value.y) + ", " + Number(value.z) + "]";
}

std::string LevelText::Quoted(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string LevelText::Either(std::span<const std::string_view> words, std::string_view marks) {
    // The closing marks are the opening ones reversed, so a backtick and a quote close as a quote
    // and a backtick.
    const std::string open(marks), close(marks.rbegin(), marks.rend());
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Only the last word gets " or ", so two words have no comma.
        if (i > 0) text += i + 1 < words.size() ? ", " : " or ";
        text += open + std::string(words[i]) + close;
    }
    return text;
}
