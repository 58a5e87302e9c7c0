/*
 * Checks a brute's place and drop, and turns its record into an ordinary enemy's, so that the
 * enemy template can build it.
 */
#include "content/levels/LevelBrute.h"

#include "content/levels/LevelRecordReader.h"

void LevelBrute::Check(LevelRecordReader& check) {
    // Without a position that was read, the checks below would judge the default origin.
    if (!check.Read("position")) return;
    check.PlaceAt(position, 0.f, "position");
    check.Loot(position, pixelPerEnemy);
}

LevelEnemy LevelBrute::AsEnemy() const {
    LevelEnemy enemy;
    enemy.id = id;
    enemy.position = position;
    enemy.facing = facing;
    enemy.scale = scale;
    enemy.health = health;
    enemy.pixelPerEnemy = pixelPerEnemy;
    enemy.distanceToActive = distanceToActive;
    enemy.enemyAttackDistance = enemyAttackDistance;
    // These two are fixed, not level fields: a push of 0 and a size factor of 1 leave a hit brute
    // where and as big as it was.
    enemy.bossAttackedBackDistance = 0.f;
    enemy.bossAttackedScaled = 1.f;
    enemy.speed = speed;
    return enemy;
}
