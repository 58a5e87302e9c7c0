#pragma once
// Writes a record through its `Fields` as the fields of one JSON object, in the order listed: every
// field with its value, defaults included, except an id, an optional field that holds nothing, or an
// optional record that writes no field. A field that holds a record of its own (LevelNestedRecord) is
// written as an object on the same line.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "content/levels/LevelChoice.h"
#include "content/levels/LevelField.h"
#include "content/levels/LevelFieldType.h"
#include "content/levels/LevelText.h"

class LevelRecordWriter {
public:
    /// Adds the fields of `record`.
    template <class R>
    void Record(const R& record) {
        // NOTE: `Fields` takes the record as changeable, for reading; the writer only looks at it.
        const_cast<R&>(record).Fields(*this);
    }

    template <class T>
    void operator()(const LevelField& field, const T& value) {
        if constexpr (std::is_same_v<T, std::string>)
            if (field.limit == LevelField::Limit::Id && value.empty()) return;
        if constexpr (IsOptional<T>::value)
            if (!value) return;
        if constexpr (LevelNestedRecord<T>) {
            LevelRecordWriter nested;
            nested.Record(value);
            // A record of optional fields that holds none (a level's untouched "weapons") says nothing.
            if (nested.entries().empty() && field.need != LevelField::Need::Required) return;
            Add(field.key, nested.OneLine());
        } else {
            Add(field.key, LevelFieldType<T>::Text(value));
        }
    }

    /// A field given as one of the names in `choices`; a value with no name writes the first one.
    template <class E>
    void operator()(const LevelField& field, const E& value,
                    std::type_identity_t<std::span<const LevelChoice<E>>> choices) {
        std::string_view name = choices.empty() ? std::string_view{} : choices.front().name;
        for (const LevelChoice<E>& choice : choices)
            if (choice.value == value) name = choice.name;
        Add(field.key, LevelText::Quoted(name));
    }

    /// A field written as given: `text` is its JSON.
    void Add(std::string_view key, std::string text);

    /// The fields written so far, each with its JSON text, in order.
    const std::vector<std::pair<std::string_view, std::string>>& entries() const { return entries_; }
    /// {"key": value, ...} on one line.
    std::string OneLine() const;
    /// The same with one field a line, indented by two spaces, and a line break after the closing brace.
    std::string Lines() const;

private:
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    /// The fields in writing order; the keys are the fields' own (string literals).
    std::vector<std::pair<std::string_view, std::string>> entries_;
};
