#pragma once
// The elements of a level: one list per element kind, reached by the kind's record type
// (`elements.Of<LevelEnemy>()`), each list in file order. Code that knows a kind uses its list
// directly; code that does not (reading, writing, building) goes through the registered kinds
// (LevelKinds), each of which handles its own list.
#include <any>
#include <map>
#include <typeindex>
#include <vector>

class LevelElements {
public:
    /// The list of records of type R, made empty on first use.
    template <class R>
    std::vector<R>& Of() {
        List& list = lists_[std::type_index(typeid(R))];
        if (!list.records.has_value()) list = {std::vector<R>{}, &Equal<R>, &Empty<R>};
        return *std::any_cast<std::vector<R>>(&list.records);
    }
    /// The list of records of type R; empty when there is none.
    template <class R>
    const std::vector<R>& Of() const {
        static const std::vector<R> none;
        auto found = lists_.find(std::type_index(typeid(R)));
        return found == lists_.end() ? none : *std::any_cast<std::vector<R>>(&found->second.records);
    }

    /// The same records in the same order, kind by kind; a kind with no list equals one with an empty list.
    bool operator==(const LevelElements& other) const;

private:
    struct List {
        /// A std::vector<R> of the list's record type.
        std::any records;
        bool (*equal)(const std::any&, const std::any&) = nullptr;
        bool (*empty)(const std::any&) = nullptr;
    };

    template <class R>
    static bool Equal(const std::any& a, const std::any& b) {
        return *std::any_cast<std::vector<R>>(&a) == *std::any_cast<std::vector<R>>(&b);
    }
    template <class R>
    static bool Empty(const std::any& records) {
        return std::any_cast<std::vector<R>>(&records)->empty();
    }
    /// Whether every list of `a` is empty or equal to the same list of `b`.
    static bool Covered(const LevelElements& a, const LevelElements& b);

    std::map<std::type_index, List> lists_;
};
