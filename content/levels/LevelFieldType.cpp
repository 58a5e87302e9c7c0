/*
 * Connects each plain field type to the reader that checks it, to its JSON text and to its words
 * in the guide. Reading hands the field's key and need to the LevelFieldReader method for that
 * type, which adds the problems itself. Two checks are made here instead: the ends of a Range,
 * through InRange, and the shape of a grid. A Range is read into a local copy first, so a refused
 * number leaves the record's default in place.
 */
#include "content/levels/LevelFieldType.h"

#include <algorithm>
#include <limits>

#include "content/levels/LevelColor.h"
#include "content/levels/LevelText.h"

namespace {

using Json = LevelFieldReader::Json;
using Limit = LevelField::Limit;

// The guide's words for a limit on a number.
std::string Bound(const LevelField& field, bool whole) {
    // Each text starts with a space because it is appended straight to a noun: an AboveZero float
    // in units gives "units > 0", while an AboveZero int gives "whole number ≥ 1", the same limit
    // said for whole numbers. Any and Id add nothing to the noun.
    switch (field.limit) {
        case Limit::Range:
            return " from " + LevelText::Number(field.low) + " to " + LevelText::Number(field.high);
        case Limit::ZeroOrMore:
            return " ≥ 0";
        case Limit::AboveZero:
            return whole ? " ≥ 1" : " > 0";
        case Limit::OneOrMore:
            return " ≥ 1";
        case Limit::Any:
        case Limit::Id:
            break;
    }
    return "";
}

/// A number given for a Range field lies within it; otherwise one problem names the range.
bool InRange(LevelFieldReader& reader, const LevelField& field, float value) {
    // Both ends count as inside: with low 1 and high 5, the values 1 and 5 pass and 6 adds a
    // problem.
    if (!reader.Has(field.key) || (value >= field.low && value <= field.high)) return true;
    reader.Problem(field.key, "must be from " + LevelText::Number(field.low) + " to " + LevelText::Number(field.high) +
                                  ", got " + LevelText::Number(value));
    return false;
}

}  // namespace

bool LevelFieldType<bool>::Read(LevelFieldReader& reader, const LevelField& field, bool& value) {
    return reader.Flag(field.key, value, field.need);
}
std::string LevelFieldType<bool>::Text(bool value) { return value ? "true" : "false"; }
std::string LevelFieldType<bool>::Type(const LevelField&) { return "true / false"; }

bool LevelFieldType<int>::Read(LevelFieldReader& reader, const LevelField& field, int& value) {
    // Whole knows only a lower end, so the sign limits become one: ZeroOrMore gives 0, and
    // AboveZero and OneOrMore both give 1, the smallest whole number above 0. Any keeps the lowest
    // int, which excludes nothing.
    int minimum = std::numeric_limits<int>::min();
    if (field.limit == Limit::ZeroOrMore) minimum = 0;
    if (field.limit == Limit::AboveZero || field.limit == Limit::OneOrMore) minimum = 1;
    if (field.limit != Limit::Range) return reader.Whole(field.key, value, minimum, field.need);
    // The number lands in a local first, since Whole may accept a value that the range then
    // refuses. The cast for InRange loses nothing for numbers within ±1000000, as a float holds
    // each whole number of that size exactly.
    int read = value;
    if (!reader.Whole(field.key, read, std::numeric_limits<int>::min(), field.need)) return false;
    if (!InRange(reader, field, static_cast<float>(read))) return false;
    value = read;
    return true;
}
std::string LevelFieldType<int>::Text(int value) { return std::to_string(value); }
std::string LevelFieldType<int>::Type(const LevelField& field) { return "whole number" + Bound(field, true); }

bool LevelFieldType<float>::Read(LevelFieldReader& reader, const LevelField& field, float& value) {
    if (field.limit != Limit::Range) return reader.Number(field.key, value, field.limit, field.need);
    float read = value;
    // Limit::Any is passed because the range test below does the limiting; a wrong type or a
    // missing required field is already reported when this returns false.
    if (!reader.Number(field.key, read, Limit::Any, field.need)) return false;
    if (!InRange(reader, field, read)) return false;
    value = read;
    return true;
}
std::string LevelFieldType<float>::Text(float value) { return LevelText::Number(value); }
std::string LevelFieldType<float>::Type(const LevelField& field) {
    std::string noun = "number";
    if (field.unit == LevelField::Unit::Units) noun = "units";
    if (field.unit == LevelField::Unit::Degrees) noun = "degrees";
    if (field.unit == LevelField::Unit::Seconds) noun = "seconds";
    return noun + Bound(field, false);
}

bool LevelFieldType<std::string>::Read(LevelFieldReader& reader, const LevelField& field, std::string& value) {
    return reader.Text(field.key, value, field.need);
}
std::string LevelFieldType<std::string>::Text(const std::string& value) { return LevelText::Quoted(value); }
std::string LevelFieldType<std::string>::Type(const LevelField&) { return "text"; }

bool LevelFieldType<engine::Vec3>::Read(LevelFieldReader& reader, const LevelField& field, engine::Vec3& value) {
    if (field.limit == Limit::AboveZero) return reader.Size(field.key, value, field.need);
    return reader.Vector(field.key, value, field.need);
}
std::string LevelFieldType<engine::Vec3>::Text(engine::Vec3 value) { return LevelText::Vector(value); }
std::string LevelFieldType<engine::Vec3>::Type(const LevelField& field) {
    return field.limit == Limit::AboveZero ? "[x, y, z], each > 0" : "[x, y, z]";
}

bool LevelFieldType<engine::Color>::Read(LevelFieldReader& reader, const LevelField& field, engine::Color& value) {
    return reader.Colour(field.key, value, field.need);
}
std::string LevelFieldType<engine::Color>::Text(engine::Color value) {
    return LevelText::Quoted(LevelColor::Format(value));
}
std::string LevelFieldType<engine::Color>::Type(const LevelField&) { return "colour"; }

bool LevelFieldType<LevelGrid>::Read(LevelFieldReader& reader, const LevelField& field, LevelGrid& value) {
    const Json* grid = reader.Take(field.key, field.need);
    // Take has already reported a missing required field, so no second problem is added.
    if (!grid) return false;
    // The array and size tests come first, so the elements are looked at only in a list of two.
    // Each is compared as long long, before any narrowing to int: 5000000000 is refused at its
    // real size. A number written 2.0 is not an integer to the JSON library and is refused too.
    const bool twoWholes =
        grid->is_array() && grid->size() == 2 && std::all_of(grid->begin(), grid->end(), [](const Json& n) {
            return n.is_number_integer() && n.get<long long>() >= 1 && n.get<long long>() <= LevelGrid::Largest;
        });
    if (!twoWholes) {
        reader.Problem(field.key, "must be two whole numbers [columns, rows], each 1 or more, got " +
                                      LevelFieldReader::Show(*grid));
        return false;
    }
    value = {(*grid)[0].get<int>(), (*grid)[1].get<int>()};
    return true;
}
std::string LevelFieldType<LevelGrid>::Text(LevelGrid value) {
    return "[" + std::to_string(value.columns) + ", " + std::to_string(value.rows) + "]";
}
std::string LevelFieldType<LevelGrid>::Type(const LevelField&) { return "[columns, rows], each ≥ 1"; }
