#pragma once
// One field of a level file, as a record's `Fields` lists it: its key, whether it must be given, the
// limit on its value, the unit the guide names, and the one-line meaning the guide prints. The field's
// type and default are those of the member it describes. From that one description the field is read
// with the checker's problems (LevelRecordReader), written (LevelRecordWriter) and shown in the level
// designer's guide (LevelFieldTable):
//
//   template <class V>
//   void Fields(V& v) {
//       v(LevelField("position").Required().Means("Where its feet stand; must lie over ground."), position);
//       v(LevelField("health").OneOrMore().Means("Hits it takes to destroy."), health);
//   }
//
// Fields are read, written and shown in the order listed.
#include <concepts>
#include <string_view>

class LevelField {
    // NOTE: defined before the functions that call it: clang 14 (the fuzz build) takes a member template
    // defined later in the class as undefined in a constant expression.
    template <class M>
    constexpr LevelField With(M LevelField::*member, M value) const {
        LevelField changed = *this;
        changed.*member = value;
        return changed;
    }

public:
    enum class Need { Optional, Required };
    /// What a value may be, beyond lying within ±1000000. Numbers and whole numbers take the sign
    /// limits; a vector [x, y, z] that is AboveZero is a size (every side above 0). Id: a name that must
    /// not be empty and that no other element of the level gives; written only when given.
    /// Range: a number from `low` to `high`, both included (whole numbers take whole ends).
    enum class Limit { Any, ZeroOrMore, AboveZero, OneOrMore, Id, Range };
    /// What the guide calls a number of this field: a number, world units, degrees, seconds.
    enum class Unit { None, Units, Degrees, Seconds };

    /// `key`: the field's name in the file; a string literal (readers keep it as a view).
    constexpr explicit LevelField(std::string_view key) : key(key) {}

    constexpr LevelField Required() const { return With(&LevelField::need, Need::Required); }
    /// [Limit: >= 0]
    constexpr LevelField ZeroOrMore() const { return With(&LevelField::limit, Limit::ZeroOrMore); }
    /// [Limit: > 0]; on [x, y, z], every side.
    constexpr LevelField AboveZero() const { return With(&LevelField::limit, Limit::AboveZero); }
    /// [Limit: >= 1]
    constexpr LevelField OneOrMore() const { return With(&LevelField::limit, Limit::OneOrMore); }
    constexpr LevelField Id() const { return With(&LevelField::limit, Limit::Id); }
    /// [Limit: low <= value <= high]
    constexpr LevelField From(float lowest, float highest) const {
        return With(&LevelField::limit, Limit::Range).With(&LevelField::low, lowest).With(&LevelField::high, highest);
    }
    constexpr LevelField Units() const { return With(&LevelField::unit, Unit::Units); }
    constexpr LevelField Degrees() const { return With(&LevelField::unit, Unit::Degrees); }
    constexpr LevelField Seconds() const { return With(&LevelField::unit, Unit::Seconds); }
    /// The guide's one line on the field (Markdown); a field with named choices gets them appended.
    constexpr LevelField Means(std::string_view text) const { return With(&LevelField::meaning, text); }

    std::string_view key;
    Need need = Need::Optional;
    Limit limit = Limit::Any;
    Unit unit = Unit::None;
    std::string_view meaning;
    /// The ends of a Range.
    float low = 0.f;
    float high = 0.f;
};

/// A record that a field may hold as a JSON object of its own (a bridge's "block", the level's "hero"):
/// it lists its own `Fields` and names its type for the guide ("box", "object").
template <class T>
concept LevelNestedRecord = requires {
    { T::TypeName } -> std::convertible_to<std::string_view>;
};
