/*
 * Checks an enemy's position and its two distances, and passes its place, body and drop on through
 * the reader.
 */
#include "content/levels/LevelEnemy.h"

#include "content/levels/LevelRecordReader.h"
#include "content/levels/LevelText.h"

void LevelEnemy::Check(LevelRecordReader& check) {
    if (check.Read("position")) {
        check.PlaceAt(position, 0.f, "position");
        check.Body(position, "position", "it cannot move, the hero cannot reach it and its drop is lost");
        check.Enemy(position, "position");
        // A drop left out counts with its default of 10; one given but not read is not counted.
        if (check.Read("pixelPerEnemy") || !check.Given("pixelPerEnemy")) check.Loot(position, pixelPerEnemy);
    }
    if (enemyAttackDistance < distanceToActive) return;
    // Reaching the hero before it would run: it stands still and kills on contact.
    const std::string active = LevelText::Number(distanceToActive), attack = LevelText::Number(enemyAttackDistance);
    // The blame falls on the attack distance if it was read, else on the other: `distanceToActive`
    // 0.4 alone clashes with the default 0.5.
    if (check.Read("enemyAttackDistance"))
        check.Problem("enemyAttackDistance",
                      "must be below distanceToActive (" + active + "), got " + attack + "; the enemy would never run");
    else
        check.Problem("distanceToActive", "must be above enemyAttackDistance (" + attack + "), got " + active +
                                              "; the enemy would never run");
}
