// A horde: 200 enemies built by the level loader, released around the hero in a walled room, share one
// flow field to him. Walls stand between them and him with gaps at the corners, so the way leads round.
// Each must reach him (he is the tank: an enemy that reaches him is crushed), none may ever stand inside
// a wall, and they keep apart on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelDescription.h"
#include "content/levels/LevelEnemy.h"
#include "content/levels/LevelGround.h"
#include "content/levels/LevelWall.h"
#include "engine/Engine.h"
#include "engine/NavMeshWorld.h"
#include "game/level/LevelController.h"
#include "tests/game/CombatFixture.h"

namespace {

using engine::Vec3;

constexpr int kEnemies = 200;
/// Half the room's inner side, and half the side of the square of inner walls round the hero. [Units: wu]
constexpr float kRoom = 12.f;
constexpr float kInner = 4.f;
/// Radius of an enemy's agent, as the level loader gives it. [Units: wu]
constexpr float kEnemyRadius = 0.25f;

LevelWall Wall(Vec3 centre, Vec3 size) {
    LevelWall wall;
    wall.box.position = centre;
    wall.box.size = size;
    return wall;
}

/// The room, its inner walls (a square of four with the corners open) and the horde outside them.
LevelDescription Room() {
    LevelDescription level;
    LevelGround ground;
    ground.box.position = Vec3(0.f, -0.5f, 0.f);
    ground.box.size = Vec3(2.f * kRoom + 4.f, 1.f, 2.f * kRoom + 4.f);
    level.elements.Of<LevelGround>().push_back(ground);
    level.finish.position = Vec3(kRoom - 2.f, 1.f, kRoom - 1.f);
    const float outer = kRoom + 0.5f;
    level.elements.Of<LevelWall>() = {Wall({0.f, 1.f, outer}, {2.f * outer + 1.f, 2.f, 1.f}),
                                      Wall({0.f, 1.f, -outer}, {2.f * outer + 1.f, 2.f, 1.f}),
                                      Wall({outer, 1.f, 0.f}, {1.f, 2.f, 2.f * outer + 1.f}),
                                      Wall({-outer, 1.f, 0.f}, {1.f, 2.f, 2.f * outer + 1.f}),
                                      Wall({0.f, 1.f, kInner}, {2.f * kInner - 5.f, 2.f, 0.6f}),
                                      Wall({0.f, 1.f, -kInner}, {2.f * kInner - 5.f, 2.f, 0.6f}),
                                      Wall({kInner, 1.f, 0.f}, {0.6f, 2.f, 2.f * kInner - 5.f}),
                                      Wall({-kInner, 1.f, 0.f}, {0.6f, 2.f, 2.f * kInner - 5.f})};
    // A grid of places between the inner walls and the room's, the first 200 going round from the front.
    std::vector<Vec3> places;
    for (float x = -kRoom + 1.f; x <= kRoom - 1.f; x += 1.2f)
        for (float z = -kRoom + 1.f; z <= kRoom - 1.f; z += 1.2f)
            if (std::max(std::fabs(x), std::fabs(z)) >= kInner + 2.f) places.emplace_back(x, 0.f, z);
    std::stable_sort(places.begin(), places.end(),
                     [](Vec3 a, Vec3 b) { return std::atan2(a.x, a.z) < std::atan2(b.x, b.z); });
    for (int i = 0; i < kEnemies; ++i) {
        LevelEnemy enemy;
        enemy.position = places[static_cast<std::size_t>(i) * places.size() / kEnemies];
        enemy.distanceToActive = 100.f;
        level.elements.Of<LevelEnemy>().push_back(enemy);
    }
    return level;
}

class HordeTest : public combat::CombatTest {};

TEST_F(HordeTest, TwoHundredEnemiesRoundTheWallsAllReachTheHeroAndNeverStandInAWall) {
    const LevelDescription room = Room();
    engine::GameObject& level = LevelBuilder::Build(room, nullptr);
    level.GetComponent<LevelController>()->BakeNavMesh();
    engine::Transform& horde = *level.GetComponent<LevelController>()->enemiesTransform;
    ASSERT_EQ(horde.childCount(), kEnemies);
    hero().weaponType = combat::Weapon::Tank;
    // Close behind the north wall: the enemies beyond it crowd against it on their way round.
    Play(Vec3(0.f, 0.f, kInner - 1.f));

    // Each wall with the room an enemy's body takes: no enemy's centre comes this near a wall.
    std::vector<LevelBox> walls;
    for (const LevelWall& wall : room.elements.Of<LevelWall>()) {
        LevelBox body = wall.box;
        body.size += Vec3(2.f * kEnemyRadius, 0.f, 2.f * kEnemyRadius);
        walls.push_back(body);
    }
    auto& navigation = engine::Engine::Current().Module<engine::NavMeshWorld>();
    std::size_t mostOnFields = 0;
    int insideWalls = 0;
    double closeFrames = 0.0, livingFrames = 0.0;
    const int limit = combat::Frames(60.0);
    int frame = 0;
    for (; frame < limit && horde.childCount() > 0; ++frame) {
        Step();
        mostOnFields = std::max(mostOnFields, navigation.fieldAgentCount());
        std::vector<Vec3> standing;
        for (int i = 0; i < horde.childCount(); ++i) {
            const engine::GameObject& enemy = horde.GetChild(i).gameObject();
            if (enemy.IsDestroying()) continue;
            const Vec3 at = enemy.transform().position();
            standing.push_back(at);
            for (const LevelBox& wall : walls) {
                if (!wall.Covers(at)) continue;
                ++insideWalls;
                ADD_FAILURE() << enemy.name() << " inside a wall at " << at.x << ", " << at.z << " in frame " << frame;
            }
        }
        // Keeping apart: how often an enemy stands nearer another than half the gap their radii keep.
        for (std::size_t i = 0; i < standing.size(); ++i) {
            float nearest = 1e9f;
            for (std::size_t j = 0; j < standing.size(); ++j)
                if (j != i)
                    nearest =
                        std::min(nearest, std::hypot(standing[i].x - standing[j].x, standing[i].z - standing[j].z));
            livingFrames += 1.0;
            closeFrames += nearest < 0.25f ? 1.0 : 0.0;
        }
        if (insideWalls > 5) break;
    }
    EXPECT_EQ(horde.childCount(), 0) << "still on their way after " << frame << " frames";
    EXPECT_EQ(failures(), 0) << "the tank is never beaten";
    EXPECT_EQ(insideWalls, 0);
    EXPECT_GE(mostOnFields, static_cast<std::size_t>(kEnemies * 9 / 10)) << "the horde shares a flow field";
    EXPECT_LT(closeFrames / std::max(livingFrames, 1.0), 0.05) << "enemies keep apart";
}

}  // namespace
