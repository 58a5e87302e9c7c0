#include "content/levels/LevelRunner.h"

#include "content/levels/LevelRecordReader.h"

void LevelRunner::Check(LevelRecordReader& check) {
    if (!check.Read("position")) return;
    check.PlaceAt(position, 0.f, "position");
    check.Loot(position, pixelPerEnemy);
}

LevelEnemy LevelRunner::AsEnemy() const {
    LevelEnemy enemy;
    enemy.id = id;
    enemy.position = position;
    enemy.facing = facing;
    enemy.scale = Scale;
    enemy.health = health;
    enemy.pixelPerEnemy = pixelPerEnemy;
    enemy.distanceToActive = distanceToActive;
    enemy.enemyAttackDistance = Reach;
    enemy.bossAttackedBackDistance = KnockBack;
    // A runner never shrinks: it has at most two health, and a smaller one would duck under the bullets.
    enemy.bossAttackedScaled = 1.f;
    enemy.speed = speed;
    return enemy;
}
