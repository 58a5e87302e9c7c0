/*
 * Stateless judgements on a single view, which BotPlan uses to filter its targets. Safe builds on
 * Beatable, so a stronger weapon opens up targets beside bosses.
 */
#include "game/bot/BotRules.h"

#include "game/bot/BotHazards.h"
#include "game/bot/BotRoute.h"

bool BotRules::Beatable(const BotView::Enemy& enemy, const BotWeapon& weapon) {
    return !(enemy.boss || enemy.heavy) || weapon.beatsBosses;
}

// An ordinary enemy reaches about half a unit; a boss twice the size reaches over a unit.
float BotRules::Reach(const BotView::Enemy& enemy) { return 0.6f * enemy.scale + 0.1f; }

bool BotRules::Worth(const BotView::Pad& pad, const BotView& view) {
    if (view.weapon.rams) return false;
    // The comparison is strict, so a pad with a weapon of equal rank is not paid. Rams skip rank
    // and depend on enemies: at 20 units from the pad a boss is enough, an ordinary enemy is not.
    if (!pad.weapon.rams) return pad.weapon.rank > view.weapon.rank;
    for (const BotView::Enemy& enemy : view.enemies) {
        const float distance = BotRoute::Flat(enemy.position, pad.area.centre);
        if (distance < TankEnemyDistance || (enemy.boss && distance < TankBossDistance)) return true;
    }
    return false;
}

bool BotRules::Safe(engine::Vec3 point, const BotView& view) {
    if (BotHazards::Clearance(view, point) < HazardRoom) return false;
    for (const BotView::Enemy& enemy : view.enemies)
        if (!Beatable(enemy, view.weapon) && BotRoute::Flat(point, enemy.position) < KeepClearOfUnbeatable)
            return false;
    return true;
}
