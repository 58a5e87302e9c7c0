#pragma once
// The rules of thumb the bot plays by, as a player learns them: which weapon is better, which enemies
// the current weapon can beat, how far an enemy reaches, and which pads are worth their price.
#include "game/bot/BotView.h"

class BotRules {
public:
    /// Enemies nearer than this are taken to be awake and chasing. [Units: wu]
    static constexpr float WakeDistance = 10.f;
    /// Targets nearer than this to an enemy the hero cannot beat are left alone. [Units: wu]
    static constexpr float KeepClearOfUnbeatable = 11.f;
    /// A tank pad is worth it with a boss this near it... [Units: wu]
    static constexpr float TankBossDistance = 30.f;
    /// ...or any enemy this near. [Units: wu]
    static constexpr float TankEnemyDistance = 15.f;

    /// A goal nearer than this to a hazard or a spinner's circle is left alone. [Units: wu]
    static constexpr float HazardRoom = 0.5f;

    /// Whether `weapon` wins against `enemy`: every weapon beats ordinary enemies; bosses and brutes need
    /// one that beats bosses (more than the hand guns).
    static bool Beatable(const BotView::Enemy& enemy, const BotWeapon& weapon);
    /// How near the enemy must come to reach the hero, judged from its size. [Units: wu]
    static float Reach(const BotView::Enemy& enemy);
    /// Whether paying `pad` makes the hero stronger now: a weapon ranked above the one held, or a vehicle
    /// that rams with enemies near its pad; nothing while he drives one.
    static bool Worth(const BotView::Pad& pad, const BotView& view);
    /// Whether `point` lies clear of every enemy the hero's weapon cannot beat, and of the obstacles.
    static bool Safe(engine::Vec3 point, const BotView& view);
};
