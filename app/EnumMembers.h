#pragma once
// What an enumeration holds, read from the enumeration itself at compile time: how many members it has
// from value 0 upwards, and the name of each. A table written beside an enumeration (its names, one
// slot per member) is tied to it with
//
//     static_assert(EnumMembers<EventType>::Matches(EventTypeNames));
//
// so that adding a member without its entry, misspelling one or reordering them fails to build.
//
// The names come from the compiler's own spelling of a template argument in __PRETTY_FUNCTION__
// (GCC and Clang): "... [with auto V = Kembra::EventType::ConfigsLoaded; ...]" for a member, and
// "(Kembra::EventType)15" for a value no member has. NOTE: for enumerations with a fixed underlying type
// (`enum class E : std::int32_t`, or any scoped one): probing values past the members is only defined
// when every value of that type is a value of the enumeration.
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Kembra {

namespace enum_members_detail {

/// The compiler's spelling of `V`, as the last part of this function's pretty name.
template <auto V>
constexpr std::string_view Spelling() {
    return __PRETTY_FUNCTION__;
}

/// The member name in a pretty function name, or empty when the value is no member.
constexpr std::string_view MemberName(std::string_view pretty) {
    const std::size_t at = pretty.find("V = ");
    if (at == std::string_view::npos) return {};
    std::string_view value = pretty.substr(at + 4);
    value = value.substr(0, value.find_first_of(";]"));
    if (value.empty() || value.front() == '(' || (value.front() >= '0' && value.front() <= '9') || value.front() == '-')
        return {};
    const std::size_t scope = value.rfind("::");
    return scope == std::string_view::npos ? value : value.substr(scope + 2);
}

template <class E, std::size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> NamesUpTo(std::index_sequence<I...>) {
    return {MemberName(Spelling<static_cast<E>(I)>())...};
}

}  // namespace enum_members_detail

template <class E>
class EnumMembers {
    static_assert(std::is_enum_v<E>, "EnumMembers reads enumerations only");

public:
    /// Values probed from 0; members at or past it are not seen.
    static constexpr std::size_t Limit = 128;

private:
    static constexpr std::array<std::string_view, Limit> Probed =
        enum_members_detail::NamesUpTo<E>(std::make_index_sequence<Limit>{});

    static constexpr std::size_t LeadingMembers() {
        std::size_t count = 0;
        while (count < Limit && !Probed[count].empty()) ++count;
        return count;
    }
    static constexpr std::size_t AllMembers() {
        std::size_t count = 0;
        for (std::string_view name : Probed) count += !name.empty();
        return count;
    }

public:
    /// Members with the values 0, 1, 2 ... up to the first value that no member has.
    static constexpr std::size_t Count = LeadingMembers();
    /// Every member below Limit has a value below Count: the members number 0 to Count − 1 without a
    /// gap, so a table indexed by value has a slot for each.
    static constexpr bool Contiguous = AllMembers() == Count;

    /// The name of the member whose value is `index` (below Count), as written in the enumeration.
    static constexpr std::string_view NameOf(std::size_t index) { return Probed[index]; }

    /// Whether `table` holds the name of every member, in value order, and nothing else.
    template <std::size_t N>
    static constexpr bool Matches(const std::array<std::string_view, N>& table) {
        if (!Contiguous || N != Count) return false;
        for (std::size_t i = 0; i < N; ++i)
            if (table[i] != Probed[i]) return false;
        return true;
    }
};

}  // namespace Kembra
