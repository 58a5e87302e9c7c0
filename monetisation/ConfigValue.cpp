/*
 * Converts the value held by a ConfigValue into whichever kind the caller asks for. Each reader
 * tests the variant's alternatives in turn, returns the stored value when the kind matches and
 * converts it otherwise. An empty value, or one that cannot be converted, falls through to "", 0
 * or false.
 */
#include "monetisation/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace Kembra {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// The whole of `text` as a number of type N, or nothing.
template <class N>
bool ParseWhole(const std::string& text, N& out) {
    // "12abc" stops at 'a' and " 5" fails on the space, so both are refused. `out` may already
    // hold 12 by then, so callers use it only on true.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

std::string ShortestText(double number) {
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

/// The integer a double stands for when it is whole and fits in 64 bits.
bool WholeNumber(double number, std::int64_t& out) {
    // The upper bound is exclusive: 2^63 is one more than the largest 64-bit integer, while -2^63
    // fits exactly. Casting a double outside this range would be undefined.
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (!std::isfinite(number) || number != std::trunc(number) || number < -kLimit || number >= kLimit) return false;
    out = static_cast<std::int64_t>(number);
    return true;
}

}  // namespace

std::string ConfigValue::StringValue() const {
    if (auto* text = std::get_if<std::string>(&value_)) return *text;
    if (auto* number = std::get_if<double>(&value_)) return ShortestText(*number);
    if (auto* integer = std::get_if<std::int64_t>(&value_)) return std::to_string(*integer);
    if (auto* flag = std::get_if<bool>(&value_)) return *flag ? "true" : "false";
    return {};
}

double ConfigValue::DoubleValue() const {
    if (auto* number = std::get_if<double>(&value_)) return *number;
    if (auto* integer = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*integer);
    if (auto* flag = std::get_if<bool>(&value_)) return *flag ? 1.0 : 0.0;
    double parsed = 0.0;
    if (auto* text = std::get_if<std::string>(&value_); text && ParseWhole(*text, parsed)) return parsed;
    return 0.0;
}

std::int64_t ConfigValue::LongValue() const {
    if (auto* integer = std::get_if<std::int64_t>(&value_)) return *integer;
    if (auto* flag = std::get_if<bool>(&value_)) return *flag ? 1 : 0;
    std::int64_t whole = 0;
    if (auto* number = std::get_if<double>(&value_)) return WholeNumber(*number, whole) ? whole : 0;
    // Text must be an integer as written: "3.0" gives 0 here, although a stored double 3.0 gives
    // 3.
    if (auto* text = std::get_if<std::string>(&value_); text && ParseWhole(*text, whole)) return whole;
    return 0;
}

bool ConfigValue::BooleanValue() const {
    if (auto* flag = std::get_if<bool>(&value_)) return *flag;
    if (auto* integer = std::get_if<std::int64_t>(&value_)) return *integer != 0;
    if (auto* number = std::get_if<double>(&value_)) return *number != 0.0;
    if (auto* text = std::get_if<std::string>(&value_)) {
        std::string word = Lower(*text);
        // Only these words count as true, so the text "2" is false while the integer 2 is true.
        return word == "1" || word == "true" || word == "t" || word == "yes" || word == "y" || word == "on";
    }
    return false;
}

}  // namespace Kembra
