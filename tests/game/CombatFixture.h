#pragma once
// A small battlefield for the enemy and weapon tests: the level flow (its level loading held back), the
// hero's controller with his body and pixel parent, the shoot controller, the gameplay pool with the
// real bullet and hit-effect templates, the hit-effects node, the rocket launcher and the tank resting
// off, and the sound cues over a recording sound manager. Enemies are bare: a tagged trigger box with their
// EnemyNavMesh (and, when asked, an agent).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/CombatContent.h"
#include "engine/AudioClip.h"
#include "engine/AudioSystem.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/NavMeshAgent.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/enemies/EnemyNavMesh.h"
#include "game/level/GameManager.h"
#include "game/pixels/PixelItem.h"
#include "game/player/PlayerController.h"
#include "game/player/TankController.h"
#include "game/weapons/HeroWeapon.h"
#include "game/weapons/ObjectPool.h"
#include "game/weapons/RocketController.h"
#include "game/weapons/ShootController.h"
#include "services/MySound.h"
#include "services/SoundManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/HeroStandIn.h"

namespace combat {

using State = GameManager::GameState;
using Weapon = PlayerController::WeaponType;

/// Frames of 1/60 s in `seconds`, rounded.
inline int Frames(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

class CombatTest : public testsupport::EngineTest {
protected:
    CombatTest() {
        // The level flow, awake (so Instance is set) but disabled, so that it loads no level file. It
        // tells a stand-in of the hero about a failure, so that the tests count failures while the real
        // hero, made after it and so the Instance, stays as he is.
        auto& flowObject = engine::GameObject::Create("GameManager");
        auto& flow = flowObject.AddComponent<GameManager>();
        flow.SetEnabled(false);
        flow.player = flowObject.AddComponent<testsupport::HeroStandIn>();
        flow.HitEffects = engine::GameObject::Create("HitEffects").transform();
        flowRef = flow;

        std::vector<std::shared_ptr<engine::AudioClip>> clips;
        for (int s = MySound::BreakDown1; s < MySound::SoundCount; ++s)
            clips.push_back(Clip(std::string(MySound::KeyOf(static_cast<MySound::Sound>(s)))));
        auto& sounds = engine::GameObject::Create("Sounds");
        sounds.AddComponent<Kembra::SoundManager>(std::move(clips));
        sounds.AddComponent<MySound>();

        // The hero: the shoot controller first, as on the real hero, then his controller, held still.
        auto& heroObject = engine::GameObject::Create("Player");
        heroObject.SetTag("Player");
        shootRef = heroObject.AddComponent<ShootController>();
        // The weapons whose rules reach beyond their shots, resting on an object that is off: the
        // rocket's blast where a bullet ends and the tank running enemies down follow his weaponType.
        auto& resting = engine::GameObject::Create("RestingWeapons");
        resting.SetActive(false);
        auto& rocket = resting.AddComponent<RocketController>();
        rocket.weaponType = Weapon::Rocket;
        auto& tank = resting.AddComponent<TankController>();
        tank.weaponType = Weapon::Tank;
        shootRef->weapons = {engine::Ref<HeroWeapon>(rocket), engine::Ref<HeroWeapon>(tank)};
        auto& hero = heroObject.AddComponent<PlayerController>();
        hero.SetEnabled(false);
        auto& body = engine::GameObject::Create("Body");
        body.transform().SetParent(&heroObject.transform(), false);
        hero.player = body.transform();
        auto& pixels = engine::GameObject::Create("PixelParent");
        hero.pixelParent = pixels.transform();
        heroRef = hero;

        if (!engine::Templates::Has("PixelItem"))
            engine::Templates::Register("PixelItem", [](engine::GameObject& root) { root.AddComponent<PixelItem>(); });
        engine::Transform& bullets = CombatContent::AddCombat(engine::GameObject::Create("View").transform());
        bulletsRef = bullets;
    }

    GameManager& flow() { return *flowRef; }
    PlayerController& hero() { return *heroRef; }
    ShootController& shoot() { return *shootRef; }
    ObjectPool& pool() { return *ObjectPool::Instance(); }
    engine::Transform& heroBody() { return *hero().player; }
    engine::Transform& bulletParent() { return *bulletsRef; }

    /// Puts the hero's body at `at` and the game into `state`.
    void Play(engine::Vec3 at = engine::Vec3(0.f), State state = State::S1Playing) {
        heroBody().SetPosition(at);
        flow().gameState = state;
    }

    /// A bare enemy at world position `at`, listed as a target when `listed`.
    EnemyNavMesh& AddEnemy(engine::Vec3 at, int health = 1, bool listed = true, bool withAgent = false) {
        auto& object = engine::GameObject::Create("Enemy" + std::to_string(++enemyCount));
        object.SetTag("enemies");
        object.transform().SetPosition(at);
        object.AddComponent<engine::BoxCollider>(engine::Vec3(0.8f, 1.8f, 0.8f), engine::Vec3(0.f, 0.9f, 0.f))
            .isTrigger = true;
        engine::NavMeshAgent* agent = withAgent ? &object.AddComponent<engine::NavMeshAgent>() : nullptr;
        auto& enemy = object.AddComponent<EnemyNavMesh>();
        enemy.navMeshAgent = agent;
        enemy.enemyNavMesh = enemy;
        enemy.health = health;
        if (listed) shoot().enemies.emplace_back(object.transform());
        return enemy;
    }

    /// A target that takes many hits and stays where it is, at its size.
    static EnemyNavMesh& Sturdy(EnemyNavMesh& enemy) {
        enemy.health = 100000;
        enemy.bossAttackedBackDistance = 0.f;
        enemy.bossAttackedScaled = 1.f;
        return enemy;
    }

    /// Loose pieces dropped so far.
    int DroppedPixels() { return static_cast<int>(hero().pixelParent->childCount()); }

    /// Bullets in flight.
    int FlyingBullets() {
        int count = 0;
        for (const auto& bullet : pool().PooledBullets)
            if (bullet && bullet->activeInHierarchy()) ++count;
        return count;
    }

    /// Clip names begun since the last call, in order (sounds asked for during a frame begin at its end).
    std::vector<std::string> TakeSounds() {
        const auto& played = engine::AudioSystem::Current().played();
        std::vector<std::string> names;
        for (std::size_t i = soundsSeen; i < played.size(); ++i) names.push_back(played[i].clip);
        soundsSeen = played.size();
        return names;
    }

    /// Failures of the level so far: deaths the level flow asked of the hero. Tests may reset it.
    int& failures() { return flowRef->player.As<testsupport::HeroStandIn>()->deaths; }

private:
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
        return std::make_shared<engine::AudioClip>(name, std::vector<std::int16_t>(80, 1000), 1, 8000);
    }

    engine::Ref<GameManager> flowRef;
    engine::Ref<PlayerController> heroRef;
    engine::Ref<ShootController> shootRef;
    engine::Ref<engine::Transform> bulletsRef;
    int enemyCount = 0;
    std::size_t soundsSeen = 0;
};

}  // namespace combat
