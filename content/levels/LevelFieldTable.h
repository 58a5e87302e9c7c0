#pragma once
// The level designer's guide's table of a record's fields, made from its `Fields`: one row per field
// with its key, type, default and meaning, as docs/levels.md shows them (a test keeps the two the same):
//
//   | field | type | default | meaning |
//   |---|---|---|---|
//   | `health` | whole number ≥ 1 | `1` | Hits it takes to destroy. |
//
// The default is the member's value in a record made with no arguments: "required" for a field that
// must be given, "none" for an id, blank for an optional field that holds nothing.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "content/levels/LevelChoice.h"
#include "content/levels/LevelField.h"
#include "content/levels/LevelFieldType.h"
#include "content/levels/LevelRecordWriter.h"
#include "content/levels/LevelText.h"

class LevelFieldTable {
public:
    /// The table of a record of type R with its defaults.
    template <class R>
    static std::string Of() {
        R record{};
        LevelFieldTable table;
        record.Fields(table);
        return table.Text();
    }

    template <class T>
    void operator()(const LevelField& field, const T& value) {
        Row(field.key, TypeOf<T>(field), ShownDefault(field, value), std::string(field.meaning));
    }

    /// A field given as one of the names in `choices`: the meaning lists them.
    template <class E>
    void operator()(const LevelField& field, const E& value,
                    std::type_identity_t<std::span<const LevelChoice<E>>> choices) {
        std::vector<std::string_view> names;
        for (const LevelChoice<E>& choice : choices) names.push_back(choice.name);
        std::string shown = "required";
        if (field.need != LevelField::Need::Required) {
            LevelRecordWriter writer;
            writer(field, value, choices);
            shown = Shown(writer);
        }
        std::string meaning(field.meaning);
        Row(field.key, "text", shown, meaning + (meaning.empty() ? "" : " ") + LevelText::Either(names, "`\"") + ".");
    }

    /// A row as given. `meaning` is Markdown.
    void Row(std::string_view key, std::string type, std::string shownDefault, std::string meaning);
    /// The header and the rows, each line ending in a line break.
    std::string Text() const;

private:
    template <class T>
    static std::string TypeOf(const LevelField& field) {
        if constexpr (LevelNestedRecord<T>)
            return std::string(T::TypeName);
        else
            return LevelFieldType<T>::Type(field);
    }

    template <class T>
    static std::string ShownDefault(const LevelField& field, const T& value) {
        if (field.need == LevelField::Need::Required) return "required";
        if (field.limit == LevelField::Limit::Id) return "none";
        LevelRecordWriter writer;
        writer(field, value);
        return Shown(writer);
    }

    /// The value of the one field `writer` wrote, as code; empty when it wrote none.
    static std::string Shown(const LevelRecordWriter& writer);

    std::vector<std::string> rows_;
};
