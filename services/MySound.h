#pragma once
// The level's sound cues: game code names a sound of this list and MySound plays its clip through the
// sound manager (as an effect, so the player's effects switch applies), and the game's music (through
// the music switch). The one list of the game's clip names. Put one in a level; the last one
// created is MySound::Instance.
#include <cstdint>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class MySound : public engine::Behaviour {
public:
    enum Sound : std::int32_t {
        BreakDown1 = 0,
        BreakDown2 = 1,
        BreakDown3 = 2,
        Fire = 3,
        RocketFire = 4,
        RocketImpact = 5,
        UsePixel = 6,
        /// A pixel reaching the hero's stack; played at a pitch that climbs through a quick run.
        PickPixel = 7,
        /// A plank of a bridge laid.
        BridgePlank = 8,
        /// A cube paid into a weapon pad.
        PadPay = 9,
        /// A button of the interface pressed.
        Button = 10,
        /// A runner setting off after the hero.
        RunnerCall = 11,
        /// A brute setting off, and a hit it shrugs off (played lower).
        BruteStomp = 12,
        /// The hero stepping into burning ground.
        HazardBurn = 13,
        /// A spinner's bar striking the hero.
        SpinnerHit = 14,
    };
    /// Values of Sound run from 0 to SoundCount - 1.
    static constexpr std::int32_t SoundCount = 15;

    /// The game's music: the loop under play and the jingles of a level's two outcomes.
    enum class Music : std::int32_t { Play = 0, Win = 1, Lose = 2 };
    static constexpr std::int32_t MusicCount = 3;

    /// The MySound created last; none once its object is gone.
    static engine::Ref<MySound> Instance;

    /// The clip key of `sound`: "BreakDown1", ..., "fire", "rocket_fire", "rocket_impact", "use_pixel",
    /// "pick_pixel", "bridge_plank", "pad_pay", "button", "runner_call", "brute_stomp", "hazard_burn",
    /// "spinner_hit"; empty for a value outside the list.
    static std::string_view KeyOf(Sound sound);
    /// The clip key of `music`: "music", "win", "lose"; empty for a value outside the list.
    static std::string_view KeyOf(Music music);

    /// Plays `sound` through the sound manager; nothing when there is none.
    void PlaySound(Sound sound);
    /// Plays `sound` at `pitch` (1 is as recorded) on a source of its own.
    void PlaySound(Sound sound, float pitch);
    /// Starts `music` through the sound manager: the play loop loops, a jingle plays once. Asking for the
    /// music already playing goes on with it.
    static void PlayMusic(Music music);

protected:
    void Awake() override;
};
