#pragma once
// Values as level files and the checker's problems write them: numbers in the shortest form that reads
// back the same, vectors, JSON strings, and lists of names in words.
#include <span>
#include <string>
#include <string_view>

#include "engine/Math.h"

class LevelText {
public:
    /// The shortest text that reads back as the same float, without an exponent: "0.5", "180".
    static std::string Number(float value);
    /// "[x, y, z]" of such numbers.
    static std::string Vector(engine::Vec3 value);
    /// `text` as a JSON string, quotes included; bytes that are not UTF-8 become U+FFFD.
    static std::string Quoted(std::string_view text);
    /// "a, b or c", each word after `marks` and before the same marks in reverse order: "\"" for a
    /// problem, "`" or "`\"" for the guide.
    static std::string Either(std::span<const std::string_view> words, std::string_view marks = {});
};
