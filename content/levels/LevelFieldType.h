#pragma once
// What each type of field is in a level file: how it is read (with its problems), how it is written,
// and how the guide names it. A record's field of a type not listed here needs one more specialisation
// (records with fields of their own, and fields with named choices, are handled by the visitors).
//
//   Read:  true when the field was given and read without a problem; the value is unchanged otherwise.
//   Text:  the value as JSON text.
//   Type:  the guide's words for the type with the field's unit and limit ("units > 0").
#include <optional>
#include <string>

#include "content/levels/LevelField.h"
#include "content/levels/LevelFieldReader.h"
#include "content/levels/LevelGrid.h"
#include "engine/Math.h"

template <class T>
struct LevelFieldType;

template <>
struct LevelFieldType<bool> {
    static bool Read(LevelFieldReader& reader, const LevelField& field, bool& value);
    static std::string Text(bool value);
    static std::string Type(const LevelField& field);
};

template <>
struct LevelFieldType<int> {
    static bool Read(LevelFieldReader& reader, const LevelField& field, int& value);
    static std::string Text(int value);
    static std::string Type(const LevelField& field);
};

template <>
struct LevelFieldType<float> {
    static bool Read(LevelFieldReader& reader, const LevelField& field, float& value);
    static std::string Text(float value);
    static std::string Type(const LevelField& field);
};

template <>
struct LevelFieldType<std::string> {
    static bool Read(LevelFieldReader& reader, const LevelField& field, std::string& value);
    static std::string Text(const std::string& value);
    static std::string Type(const LevelField& field);
};

/// [x, y, z]; a size when the field is AboveZero.
template <>
struct LevelFieldType<engine::Vec3> {
    static bool Read(LevelFieldReader& reader, const LevelField& field, engine::Vec3& value);
    static std::string Text(engine::Vec3 value);
    static std::string Type(const LevelField& field);
};

/// "#rrggbb" or "#rrggbbaa".
template <>
struct LevelFieldType<engine::Color> {
    static bool Read(LevelFieldReader& reader, const LevelField& field, engine::Color& value);
    static std::string Text(engine::Color value);
    static std::string Type(const LevelField& field);
};

/// [columns, rows], each a whole number from 1 to LevelGrid::Largest.
template <>
struct LevelFieldType<LevelGrid> {
    static bool Read(LevelFieldReader& reader, const LevelField& field, LevelGrid& value);
    static std::string Text(LevelGrid value);
    static std::string Type(const LevelField& field);
};

/// A field with no default: empty until the file gives it, and written only when it holds a value.
template <class T>
struct LevelFieldType<std::optional<T>> {
    static bool Read(LevelFieldReader& reader, const LevelField& field, std::optional<T>& value) {
        T read{};
        if (!LevelFieldType<T>::Read(reader, field, read)) return false;
        value = std::move(read);
        return true;
    }
    static std::string Text(const std::optional<T>& value) { return value ? LevelFieldType<T>::Text(*value) : ""; }
    static std::string Type(const LevelField& field) { return LevelFieldType<T>::Type(field); }
};
