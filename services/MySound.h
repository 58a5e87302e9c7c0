#pragma once
// The level's sound cues: game code names a sound of this list and MySound plays its clip through the
// sound manager (as an effect, so the player's effects switch applies). Put one in a level; the last one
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
    };

    /// The MySound created last; none once its object is gone.
    static engine::Ref<MySound> Instance;

    /// The clip key of `sound`: "BreakDown1", ..., "fire", "rocket_fire", "rocket_impact", "use_pixel";
    /// empty for a value outside the list.
    static std::string_view KeyOf(Sound sound);

    /// Plays `sound` through the sound manager; nothing when there is none.
    void PlaySound(Sound sound);

protected:
    void Awake() override;
};
