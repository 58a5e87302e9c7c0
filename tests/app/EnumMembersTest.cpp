// Reading an enumeration's members at compile time: their count from 0 upwards, their names as
// written, a gap between values, and tying a table of names to the enumeration.
#include "app/EnumMembers.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "app/EventType.h"

namespace enumtest {
enum class Three : int { Alpha = 0, Beta = 1, Gamma = 2 };
// Values 2 to 4 are unused, so counting from 0 stops at 2 and never reaches Far.
enum class Gapped { First = 0, Second = 1, Far = 5 };
enum Plain : unsigned char { PlainZero, PlainOne };
// With no member at 0 the count ends at once and stays 0.
enum class StartsAtOne : short { One = 1, Two = 2 };
}  // namespace enumtest

namespace {

using enumtest::Gapped;
using enumtest::Plain;
using enumtest::StartsAtOne;
using enumtest::Three;
using Kembra::EnumMembers;
using Names = std::array<std::string_view, 3>;

// The same facts hold while compiling: a table tied with static_assert fails the build when they do not.
static_assert(EnumMembers<Three>::Count == 3);
static_assert(EnumMembers<Three>::Matches(Names{"Alpha", "Beta", "Gamma"}));
// An array of three given only two names fills the last with an empty view, so a forgotten name
// looks like this and must not match.
static_assert(!EnumMembers<Three>::Matches(Names{"Alpha", "Beta", ""}));
// Adding or removing an event type breaks the build here until the number is adjusted.
static_assert(EnumMembers<Kembra::EventType>::Count == 15);

TEST(EnumMembers, CountsTheMembersFromZeroAndNamesThemAsWritten) {
    EXPECT_EQ(EnumMembers<Three>::Count, 3u);
    EXPECT_TRUE(EnumMembers<Three>::Contiguous);
    EXPECT_EQ(EnumMembers<Three>::NameOf(0), "Alpha");
    EXPECT_EQ(EnumMembers<Three>::NameOf(2), "Gamma");
    EXPECT_EQ(EnumMembers<Plain>::Count, 2u) << "an unscoped enumeration";
    EXPECT_EQ(EnumMembers<Plain>::NameOf(1), "PlainOne");
    // Index 14 is the last of the 15 members.
    EXPECT_EQ(EnumMembers<Kembra::EventType>::NameOf(14), "BuyCharacter");
}

TEST(EnumMembers, AGapOrAMissingZeroIsSeen) {
    EXPECT_EQ(EnumMembers<Gapped>::Count, 2u) << "counted up to the first value no member has";
    EXPECT_FALSE(EnumMembers<Gapped>::Contiguous) << "Far = 5 lies past the gap";
    // Both the size and the names agree with the counted members, yet the gap alone makes the
    // match fail.
    EXPECT_FALSE(EnumMembers<Gapped>::Matches(std::array<std::string_view, 2>{"First", "Second"}));
    EXPECT_EQ(EnumMembers<StartsAtOne>::Count, 0u);
    EXPECT_FALSE(EnumMembers<StartsAtOne>::Contiguous);
}

// Each row but the first differs from the enumeration in one way, so a failure points to the
// comparison that broke.
TEST(EnumMembers, ATableMatchesOnlyWhenItNamesEveryMemberInValueOrder) {
    struct Case {
        const char* what;
        Names table;
        bool matches;
    };
    const Case cases[] = {
        {"every name in order", {"Alpha", "Beta", "Gamma"}, true},
        {"the last member without its name", {"Alpha", "Beta", ""}, false},
        {"a misspelt name", {"Alpha", "Betta", "Gamma"}, false},
        {"two names swapped", {"Beta", "Alpha", "Gamma"}, false},
        {"a name of another case", {"alpha", "Beta", "Gamma"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(EnumMembers<Three>::Matches(c.table), c.matches) << c.what;
    // Tables of another size still compile and simply give false, which lets a static_assert
    // report them.
    EXPECT_FALSE(EnumMembers<Three>::Matches(std::array<std::string_view, 2>{"Alpha", "Beta"})) << "too short";
    EXPECT_FALSE(EnumMembers<Three>::Matches(std::array<std::string_view, 4>{"Alpha", "Beta", "Gamma", "Delta"}))
        << "too long";
}

TEST(EnumMembers, TheEventNamesAreTiedToTheEventTypes) {
    EXPECT_TRUE(EnumMembers<Kembra::EventType>::Matches(Kembra::EventTypeNames));
    // Pins one name to its index, because code may use the event's value to look up its name.
    EXPECT_EQ(Kembra::EventTypeNames[9], "ConfigsLoaded");
}

}  // namespace
