#pragma once
// The weapon made of a description: a struct with the weapon's number, name, body, arming, pad model,
// tuning and what the bot knows of it, each given once:
//
//   struct BlasterWeapon {
//       static constexpr Hero::WeaponType Id{7};
//       static constexpr std::string_view Name = "Blaster";          // a pad's "weaponType"
//       static constexpr BotWeapon Bot{.rank = 3, .beatsBosses = true};
//       static constexpr WeaponModelBox PadModel[] = {{{0, 0, 0}, {0.3f, 0.3f, 0.8f}, {1, 0.5f, 0, 1}}};
//       static constexpr LevelField TuningField = LevelField("blaster").Means("...");
//       using Tuning = LevelWeaponTuning;                           // optional; a record deriving from it
//       static void BuildBody(HeroBuild& build);                    // the model, then build.hero.bodies
//       static void Arm(engine::GameObject& hero, ShootController& shoot);   // its HeroWeapon behaviours
//       static void Tune(const Tuning& tuning, WeaponTuning& into); // optional: what it tunes beyond its aim
//       static constexpr bool OnPads = false;                       // optional: no pad sells it
//   };
//
//   WeaponKinds::Instance().Register<BlasterWeapon>();
#include <span>
#include <string_view>
#include <type_traits>

#include "content/levels/LevelAnyRecord.h"
#include "content/levels/LevelFieldTable.h"
#include "content/levels/LevelRecordReader.h"
#include "content/levels/LevelRecordWriter.h"
#include "content/levels/weapons/WeaponKind.h"

/// The record of a weapon's tuning: its own `Tuning`, or the range and reload every weapon has.
template <class W>
struct WeaponTuningOf {
    using Type = LevelWeaponTuning;
};
template <class W>
requires requires { typename W::Tuning; }
struct WeaponTuningOf<W> {
    using Type = typename W::Tuning;
};

template <class W>
class WeaponKindOf final : public WeaponKind {
public:
    using Tuning = typename WeaponTuningOf<W>::Type;
    static_assert(std::is_base_of_v<LevelWeaponTuning, Tuning>, "a weapon's tuning has its range and reload");

    Hero::WeaponType Id() const override { return W::Id; }
    std::string_view Name() const override { return W::Name; }
    bool OnPads() const override {
        if constexpr (requires { W::OnPads; })
            return W::OnPads;
        else
            return true;
    }
    BotWeapon ForBot() const override {
        BotWeapon sense = W::Bot;
        sense.id = W::Id;
        return sense;
    }

    void BuildBody(HeroBuild& build) const override { W::BuildBody(build); }
    void Arm(engine::GameObject& hero, ShootController& shoot) const override { W::Arm(hero, shoot); }
    std::span<const WeaponModelBox> PadModel() const override {
        if constexpr (requires { W::PadModel; })
            return W::PadModel;
        else
            return {};
    }

    LevelField TuningField() const override { return W::TuningField; }
    LevelAnyRecord NewTuning() const override { return LevelAnyRecord::Of<Tuning>(); }
    const LevelWeaponTuning& AimOf(const LevelAnyRecord& tuning) const override {
        static const Tuning none{};
        const Tuning* own = tuning.As<Tuning>();
        return own ? *own : none;
    }
    void Tune(const LevelAnyRecord& tuning, WeaponTuning& into) const override {
        const Tuning* own = tuning.As<Tuning>();
        if (!own) return;
        into.aims.push_back({W::Id, {own->gunRange, own->reloadTime}});
        if constexpr (requires { W::Tune(*own, into); }) W::Tune(*own, into);
    }
};
