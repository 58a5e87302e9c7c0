/*
 * Copies the level's weapon values onto a component of the root. Defaults are not filled in here,
 * so a field the file leaves out is passed on as empty.
 */
#include "content/levels/LevelWeaponsTemplate.h"

#include "game/player/WeaponTuning.h"

namespace {

WeaponTuning::Aim AimOf(const LevelWeaponTuning& weapon) { return {weapon.gunRange, weapon.reloadTime}; }

}  // namespace

void LevelWeaponsTemplate::Build(const LevelWeapons& weapons, engine::GameObject& root) {
    // Without any tuning the root gets no component.
    if (!weapons.Any()) return;
    auto& tuning = root.AddComponent<WeaponTuning>();
    tuning.gun = AimOf(weapons.gun);
    tuning.rocket = {weapons.rocket.gunRange, weapons.rocket.reloadTime};
    tuning.machineGun = AimOf(weapons.machineGun);
    tuning.tank = AimOf(weapons.tank);
    tuning.rocketDameRange = weapons.rocket.rocketDameRange;
    tuning.bulletSpeed = weapons.bullet.speed;
    tuning.bulletLifeTime = weapons.bullet.lifeTime;
}
