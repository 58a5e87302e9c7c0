/*
 * Turns the fields of one JSON object into plain values and adds a problem, with the field's path,
 * for each value it turns down. The typed readers go through `Take`, which notes the key as known
 * and finds the value; they then check type and range, and write the caller's variable only as
 * their last step. `Part` makes a reader for a nested object that adds to the same problem list.
 * `ReportUnknown` compares the object's keys with those noted so far, so it belongs after the last
 * field has been asked for.
 */
#include "content/levels/LevelFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/levels/LevelColor.h"
#include "content/levels/LevelFileLimits.h"

namespace {

constexpr std::size_t ShownLength = 60;
// Longer words are no typo of a field name; comparing them would only cost time.
constexpr std::size_t LongestSuggested = 40;

std::string Dump(const LevelFieldReader::Json& value) {
    if (value.is_object()) return "{...}";
    if (value.is_array()) return "[...]";
    // The indent of -1 keeps the text on one line. The replace handler swaps invalid UTF-8 for a
    // replacement character, where the default one would throw while a problem is being written.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Changes ASCII letters only, whatever the locale; the bytes of other UTF-8 characters stay as
// they are.
std::string Lowered(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Letters to add, drop or change to turn one word into the other; neighbours swapped count once.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i letters of `a` and the first j of `b`; the extra
    // row and column stand for the empty word.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // A swap of neighbours costs 1 where two changes would cost 2, so "pirce" is 1 away
            // from "price". The tests on i and j come first because the indices reach back two
            // letters.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

std::string Joined(std::span<const std::string_view> words) {
    std::string text;
    for (std::string_view word : words) text += (text.empty() ? "" : ", ") + std::string(word);
    return text;
}

}  // namespace

// `object` and `problems` are kept as references, so both must outlive the reader and any copy of
// it.
LevelFieldReader::LevelFieldReader(const Json& object, std::string path, std::vector<LevelProblem>& problems)
    : object_(object), path_(std::move(path)), problems_(problems) {}

std::string LevelFieldReader::PathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void LevelFieldReader::Problem(std::string_view key, std::string message) {
    problems_.push_back({PathOf(key), std::move(message)});
}

bool LevelFieldReader::Has(std::string_view key) const { return object_.contains(key); }

// The new reader starts with no known fields, so it needs its own `ReportUnknown` call.
LevelFieldReader LevelFieldReader::Part(std::string_view key, const Json& object) const {
    return LevelFieldReader(object, PathOf(key), problems_);
}

const LevelFieldReader::Json* LevelFieldReader::Take(std::string_view key, Need need) {
    // Noted before the lookup, so that a field which is absent can still be suggested for a
    // misspelt one. A key asked for twice is listed once.
    if (std::find(known_.begin(), known_.end(), key) == known_.end()) known_.push_back(key);
    auto found = object_.find(key);
    if (found != object_.end()) return &*found;
    if (need == Need::Required) Problem(key, "missing");
    return nullptr;
}

bool LevelFieldReader::Text(std::string_view key, std::string& value, Need need) {
    const Json* field = Take(key, need);
    if (!field) return false;
    if (!field->is_string()) {
        Problem(key, "must be a text in quotes, got " + Show(*field));
        return false;
    }
    // The size is in bytes, not characters, and is taken through a reference so that a text that
    // is too long is not copied first.
    if (field->get_ref<const std::string&>().size() > LevelFileLimits::LongestText) {
        Problem(key,
                "is longer than " + std::to_string(LevelFileLimits::LongestText) + " bytes, the longest a text may be");
        return false;
    }
    value = field->get<std::string>();
    return true;
}

bool LevelFieldReader::Flag(std::string_view key, bool& value, Need need) {
    const Json* field = Take(key, need);
    if (!field) return false;
    if (!field->is_boolean()) {
        Problem(key, "must be true or false, got " + Show(*field));
        return false;
    }
    value = field->get<bool>();
    return true;
}

bool LevelFieldReader::ReadNumber(std::string_view key, const Json& value, double& number, std::string_view noun) {
    if (!value.is_number()) {
        Problem(key, "must be " + std::string(noun) + ", got " + Show(value));
        return false;
    }
    number = value.get<double>();
    // Exactly 1000000 and -1000000 still pass.
    if (std::fabs(number) <= Largest) return true;
    Problem(key, "must be between -1000000 and 1000000, got " + Show(value));
    return false;
}

bool LevelFieldReader::Number(std::string_view key, float& value, Limit limit, Need need) {
    const Json* field = Take(key, need);
    double number = 0;
    if (!field || !ReadNumber(key, *field, number, "a number")) return false;
    if (limit == Limit::ZeroOrMore && number < 0) {
        Problem(key, "must be 0 or more, got " + Show(*field));
        return false;
    }
    if (limit == Limit::AboveZero && !(number > 0)) {
        Problem(key, "must be above 0, got " + Show(*field));
        return false;
    }
    if (limit == Limit::OneOrMore && number < 1) {
        Problem(key, "must be 1 or more, got " + Show(*field));
        return false;
    }
    value = static_cast<float>(number);
    return true;
}

bool LevelFieldReader::Whole(std::string_view key, int& value, int minimum, Need need) {
    const Json* field = Take(key, need);
    double number = 0;
    if (!field || !ReadNumber(key, *field, number, "a whole number")) return false;
    // The test is on the value, not on how it is written: 3.0 passes as 3, while 2.5 differs from
    // its floor, 2, and is refused.
    if (number != std::floor(number)) {
        Problem(key, "must be a whole number, got " + Show(*field));
        return false;
    }
    if (number < minimum) {
        Problem(key, "must be " + std::to_string(minimum) + " or more, got " + Show(*field));
        return false;
    }
    // `ReadNumber` has already held the number within ±1000000, so it fits a 32-bit int.
    value = static_cast<int>(number);
    return true;
}

bool LevelFieldReader::ReadVector(std::string_view key, const Json& value, engine::Vec3& vector) {
    // The array and size tests come first, so the elements are looked at only in a list of three.
    // Both [1, 2] and [1, "2", 3] fail here.
    const bool threeNumbers = value.is_array() && value.size() == 3 &&
                              std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
    if (!threeNumbers) {
        Problem(key, "must be three numbers [x, y, z], got " + Show(value));
        return false;
    }
    // Filled apart from `vector`, so that a third axis out of range does not leave the caller with
    // two new axes and an old one.
    engine::Vec3 read{0.f};
    for (int axis = 0; axis < 3; ++axis) {
        const double number = value[static_cast<std::size_t>(axis)].get<double>();
        if (std::fabs(number) > Largest) {
            Problem(key, "must be between -1000000 and 1000000 on every axis, got " + Show(value));
            return false;
        }
        read[axis] = static_cast<float>(number);
    }
    vector = read;
    return true;
}

bool LevelFieldReader::Vector(std::string_view key, engine::Vec3& value, Need need) {
    const Json* field = Take(key, need);
    return field && ReadVector(key, *field, value);
}

bool LevelFieldReader::Size(std::string_view key, engine::Vec3& value, Need need) {
    const Json* field = Take(key, need);
    // `ReadVector` accepts 0 and negative sides, so the result waits here until they are checked
    // and `value` stays unchanged on failure.
    engine::Vec3 size{0.f};
    if (!field || !ReadVector(key, *field, size)) return false;
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) {
        Problem(key, "every side must be above 0, got " + Show(*field));
        return false;
    }
    value = size;
    return true;
}

bool LevelFieldReader::Colour(std::string_view key, engine::Color& value, Need need) {
    const Json* field = Take(key, need);
    if (!field) return false;
    // A value that is not a string becomes an empty optional, and so gets the same message as a
    // text that `Parse` turns down.
    auto colour = field->is_string() ? LevelColor::Parse(field->get<std::string>()) : std::nullopt;
    if (!colour) {
        Problem(key, "must be a colour \"#rrggbb\", got " + Show(*field));
        return false;
    }
    value = *colour;
    return true;
}

const LevelFieldReader::Json* LevelFieldReader::Object(std::string_view key, Need need) {
    const Json* field = Take(key, need);
    // A null pointer is passed on as it is: `Take` has already written the "missing" problem if
    // one was due.
    if (!field || field->is_object()) return field;
    Problem(key, "must be an object {...}, got " + Show(*field));
    return nullptr;
}

void LevelFieldReader::ReportUnknown() {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(known_.begin(), known_.end(), key) != known_.end()) continue;
        // Only fields this reader was asked about are offered, so the suggestion is one that fits
        // this object.
        std::string_view close = Suggest(key, known_);
        if (!close.empty()) {
            Problem(key, "unknown field (did you mean \"" + std::string(close) + "\"?)");
            continue;
        }
        Problem(key, "unknown field; known here: " + Joined(known_));
    }
}

std::string LevelFieldReader::Show(const Json& value) {
    std::string shown;
    // Lists are shown one level deep, since `Dump` folds what is inside them: [1, [2, 3]] becomes
    // [1, [...]].
    if (value.is_array()) {
        shown = "[";
        // Stops once there is enough to show, so a huge list is not turned into text only to be
        // cut off.
        for (std::size_t i = 0; i < value.size() && shown.size() <= ShownLength; ++i)
            shown += (i ? ", " : "") + Dump(value[i]);
        shown += "]";
    } else {
        shown = Dump(value);
    }
    // The cut keeps 60 bytes, so with the dots the result is at most 63 bytes long.
    if (shown.size() > ShownLength) shown = shown.substr(0, ShownLength) + "...";
    return shown;
}

std::string_view LevelFieldReader::Suggest(std::string_view word, std::span<const std::string_view> choices) {
    if (word.size() > LongestSuggested) return {};
    std::string_view best;
    std::size_t bestDistance = std::numeric_limits<std::size_t>::max();
    // Both sides are lowered, so a slip in case alone, such as "Price" for "price", has distance
    // 0.
    const std::string lowerWord = Lowered(word);
    for (std::string_view choice : choices) {
        const std::size_t distance = EditDistance(lowerWord, Lowered(choice));
        // The comparison is strict, so the first of several equally close choices wins.
        if (distance < bestDistance) best = choice, bestDistance = distance;
    }
    // Short words get less room, or they would match unrelated ones: 5 letters give 5 / 3 = 1
    // edit, 6 give 2, and 12 would give 4 but are held to 2. With no choices, the distance is
    // still the largest number and the result is empty.
    const std::size_t allowed = std::min<std::size_t>(2, std::max<std::size_t>(1, word.size() / 3));
    return bestDistance <= allowed ? best : std::string_view{};
}
