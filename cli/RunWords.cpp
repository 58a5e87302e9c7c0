/*
 * Gives the words for a run's outcome, a game state and a weapon. The first two come from constant
 * tables indexed by the enum's value, with their sizes checked at compile time; weapon names are
 * asked of WeaponKinds.
 */
#include "cli/RunWords.h"

#include <array>
#include <cstddef>

#include "app/EnumMembers.h"
#include "content/levels/weapons/WeaponKinds.h"

namespace {

// The array is passed just so that N is deduced; its words are not looked at, so their order must
// be kept by hand.
template <class E, std::size_t N>
constexpr bool OneWordEach(const std::array<std::string_view, N>&) {
    return Kembra::EnumMembers<E>::Contiguous && Kembra::EnumMembers<E>::Count == N;
}

/// In value order: None, Completed, Failed.
constexpr std::array<std::string_view, 3> OutcomeWords = {"stopped", "completed", "failed"};
static_assert(OneWordEach<RunWatch::Outcome>(OutcomeWords), "a word for every outcome of a run");

/// In value order: S0Loading, S1Playing, S2GamePause, S3ChangeWeapon.
constexpr std::array<std::string_view, 4> StateWords = {"loading", "playing", "over", "changing weapon"};
static_assert(OneWordEach<GameManager::GameState>(StateWords), "a word for every game state");

// A value outside the table gives "?"; a negative one turns into a huge index and ends there too.
template <class E, std::size_t N>
std::string_view WordOf(const std::array<std::string_view, N>& words, E value) {
    const auto index = static_cast<std::size_t>(value);
    return index < N ? words[index] : "?";
}

}  // namespace

std::string_view RunWords::Outcome(RunWatch::Outcome outcome) { return WordOf(OutcomeWords, outcome); }

std::string_view RunWords::State(GameManager::GameState state) { return WordOf(StateWords, state); }

std::string_view RunWords::Weapon(PlayerController::WeaponType weapon) {
    return WeaponKinds::Instance().NameOf(weapon);
}
