/*
 * Compares each weapon's range with the one flight distance that all bullets share, and adds a
 * warning for each weapon that exceeds it.
 */
#include "content/levels/LevelWeapons.h"

#include "content/levels/LevelText.h"

void LevelWeapons::Warn(std::vector<LevelProblem>& warnings) const {
    const float flight = bullet.Flight();
    const struct {
        std::string_view name;
        float range;
    } weapons[] = {
        {"gun", gun.Range()}, {"rocket", rocket.Range()}, {"machineGun", machineGun.Range()}, {"tank", tank.Range()}};
    for (const auto& weapon : weapons) {
        // An equal range passes: with a flight of 6, a range of 6 is accepted and 6.5 is warned
        // about.
        if (weapon.range <= flight) continue;
        // Speed and lifetime fall back to their defaults, so the message shows the numbers in
        // force even when the file leaves them out.
        warnings.push_back({"weapons." + std::string(weapon.name) + ".gunRange",
                            "reaches " + LevelText::Number(weapon.range) + " units, but bullets fly only " +
                                LevelText::Number(flight) + " (bullet speed " +
                                LevelText::Number(bullet.speed.value_or(LevelBulletTuning::DefaultSpeed)) +
                                " x lifeTime " +
                                LevelText::Number(bullet.lifeTime.value_or(LevelBulletTuning::DefaultLifeTime)) +
                                "): it fires at enemies its shots never reach"});
    }
}
