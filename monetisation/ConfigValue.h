#pragma once
// One value of remote configuration as the service holds it (a default handed to it, or a fetched and
// activated value), readable as any of the four kinds. A value read as a kind it is not converts the way
// the service does: numbers to and from their decimal text, bools as 1 / 0 and "true" / "false"; text
// that does not parse as the asked kind reads as 0 or false.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace Kembra {

class ConfigValue {
public:
    /// Where the value came from.
    enum class Source { Static = 0, Default = 1, Remote = 2 };

    /// No value: the service knows nothing of the key (reads as "", 0, false).
    ConfigValue() = default;
    ConfigValue(std::string text, Source source = Source::Default) : value_(std::move(text)), source_(source) {}
    ConfigValue(const char* text, Source source = Source::Default) : ConfigValue(std::string(text), source) {}
    ConfigValue(double number, Source source = Source::Default) : value_(number), source_(source) {}
    ConfigValue(float number, Source source = Source::Default) : ConfigValue(static_cast<double>(number), source) {}
    ConfigValue(std::int64_t number, Source source = Source::Default) : value_(number), source_(source) {}
    ConfigValue(std::int32_t number, Source source = Source::Default)
        : ConfigValue(static_cast<std::int64_t>(number), source) {}
    ConfigValue(bool flag, Source source = Source::Default) : value_(flag), source_(source) {}

    std::string StringValue() const;
    double DoubleValue() const;
    /// A fractional or out-of-range number reads as 0.
    std::int64_t LongValue() const;
    bool BooleanValue() const;

    Source source() const { return source_; }
    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    /// A double or an integer.
    bool IsNumber() const { return IsDouble() || IsInteger(); }
    bool IsDouble() const { return std::holds_alternative<double>(value_); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(value_); }
    bool IsBool() const { return std::holds_alternative<bool>(value_); }
    bool HasValue() const { return !std::holds_alternative<std::monostate>(value_); }
    bool operator==(const ConfigValue&) const = default;

private:
    std::variant<std::monostate, std::string, double, std::int64_t, bool> value_;
    Source source_ = Source::Static;
};

}  // namespace Kembra
