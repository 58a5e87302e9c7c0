// The weapons as the content sets them up on the hero built by the "Hero" template: where each weapon
// behaviour sits and what it points at, the bullet and hit-effect templates, the gameplay pool and the
// bullets' node, and, end to end, each of the four weapons killing an enemy standing in front of him.
#include "content/CombatContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/HeroTemplate.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/enemies/EnemyNavMesh.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/TankController.h"
#include "game/weapons/BulletController.h"
#include "game/weapons/GunController.h"
#include "game/weapons/HeroWeapon.h"
#include "game/weapons/MachineGunController.h"
#include "game/weapons/ObjectPool.h"
#include "game/weapons/RocketController.h"
#include "game/weapons/ShootController.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec3;
using Weapon = PlayerController::WeaponType;

class CombatContentTest : public testsupport::EngineTest {
protected:
    CombatContentTest() {
        auto& flow = GameObject::Create("GameManager").AddComponent<GameManager>();
        flow.SetEnabled(false);  // no level file
        flow.gameState = GameManager::GameState::S1Playing;
        HeroTemplate::Register();
        view = GameObject::Create("Gameplay").transform();
        hero = engine::Templates::Instantiate(HeroTemplate::Name, view.Get());
        CombatContent::DressHero(*hero);
        bullets = CombatContent::AddCombat(*view, hero.Get());
    }

    Transform& Part(std::string_view name) {
        Transform* part = HeroTemplate::FindPart(hero->transform(), name);
        EXPECT_NE(part, nullptr) << name;
        return *part;
    }
    PlayerController& player() { return *hero->GetComponent<PlayerController>(); }

    Ref<Transform> view;
    Ref<GameObject> hero;
    Ref<Transform> bullets;
};

TEST_F(CombatContentTest, EachWeaponSitsOnItsBodyWithItsReferencePointsAndBulletParent) {
    ShootController* shoot = hero->GetComponent<ShootController>();
    ASSERT_NE(shoot, nullptr);
    EXPECT_EQ(ShootController::Instance(), shoot);
    EXPECT_GT(shoot->rocketDameRange, 0.f);

    // Every weapon behaviour on the hero is listed once, with its weapon's number.
    const auto onHero = hero->GetComponentsInChildren<HeroWeapon>(true);
    ASSERT_EQ(shoot->weapons.size(), onHero.size());
    for (HeroWeapon* part : onHero)
        EXPECT_EQ(std::count(shoot->weapons.begin(), shoot->weapons.end(), engine::Ref<HeroWeapon>(part)), 1)
            << part->gameObject().name();
    std::vector<GunController*> guns;
    for (const auto& part : shoot->weapons)
        if (part->weaponType == Weapon::Gun) guns.push_back(dynamic_cast<GunController*>(part.Get()));
    ASSERT_EQ(guns.size(), 2u);
    const char* sides[] = {"Left", "Right"};
    for (int i = 0; i < 2; ++i) {
        const std::string side = sides[i];
        SCOPED_TRACE(side);
        ASSERT_NE(guns[i], nullptr);
        GunController& gun = *guns[i];
        EXPECT_EQ(&gun.gameObject(), &Part(side + "Gun").gameObject());
        EXPECT_EQ(gun.targetPos.Get(), &Part(side + "Target"));
        EXPECT_EQ(gun.gunPos.Get(), &Part(side + "GunMuzzle"));
        EXPECT_EQ(gun.sign, i == 0 ? -1.f : 1.f);
        ASSERT_TRUE(gun.playerGunPos && gun.targetFake);
        // Both on the turning model: the resting aim stays in front of him, and the aim points (on the
        // root) never turn with the body they steer.
        EXPECT_EQ(gun.playerGunPos->parent(), &Part("Model"));
        EXPECT_EQ(gun.targetFake->parent(), &Part("Model"));
        EXPECT_FALSE(gun.targetPos->IsChildOf(Part("Model")));
        EXPECT_EQ(gun.bullets, bullets);
    }

    auto* rocket = Part("RocketCharacter").gameObject().GetComponent<RocketController>();
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(shoot->PartOf(Weapon::Rocket), rocket);
    EXPECT_EQ(rocket->playerGunPos.Get(), &Part("RocketMuzzle"));
    EXPECT_EQ(rocket->player.Get(), &Part("RocketCharacter"));
    EXPECT_EQ(rocket->bullets, bullets);
    auto* machineGun = Part("MachineGunCharacter").gameObject().GetComponent<MachineGunController>();
    ASSERT_NE(machineGun, nullptr);
    EXPECT_EQ(shoot->PartOf(Weapon::MachineGun), machineGun);
    EXPECT_EQ(machineGun->playerGunPos.Get(), &Part("MachineGunMuzzle"));
    EXPECT_EQ(machineGun->bullets, bullets);

    auto* tank = Part("TopTank").gameObject().GetComponent<TankController>();
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(shoot->PartOf(Weapon::Tank), tank);
    EXPECT_EQ(tank->playerController.Get(), &player());
    EXPECT_EQ(tank->tankCharacter.Get(), &Part("TankCharacter").gameObject());
    EXPECT_EQ(tank->topTank.Get(), &Part("TopTank").gameObject());
    EXPECT_EQ(tank->leftGunPos.Get(), &Part("LeftGunPos"));
    EXPECT_EQ(tank->rightTargetPos.Get(), &Part("RightTargetPos"));
    EXPECT_EQ(tank->bullets, bullets);
    // The turret's front is its -Z: the barrels' lines run that way.
    for (const char* side : {"Left", "Right"}) {
        const Vec3 muzzle = Part(std::string(side) + "GunPos").localPosition();
        const Vec3 marker = Part(std::string(side) + "TargetPos").localPosition();
        EXPECT_LT(muzzle.z, 0.f);
        EXPECT_LT(marker.z, muzzle.z);
    }
}

TEST_F(CombatContentTest, ThePoolMakesBulletsAndHitEffectsFromTheTemplatesUnderTheGameplayView) {
    ObjectPool* pool = ObjectPool::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->transform().parent(), view.Get());
    EXPECT_EQ(bullets->parent(), view.Get());
    EXPECT_EQ(bullets->gameObject().name(), "Bullets");
    Step();
    GameObject* bullet = pool->GetPooledBullet();
    ASSERT_NE(bullet, nullptr);
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_TRUE(bullet->CompareTag("bullets"));
    EXPECT_NE(bullet->GetComponent<BulletController>(), nullptr);
    auto* volume = bullet->GetComponent<engine::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    GameObject* effect = pool->GetPooledHitEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->activeSelf());
    auto* sparks = effect->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->deactivateOnFinish);
}

struct KillCase {
    const char* name;
    Weapon weapon;
    const char* body;
    /// Where the enemy stands in front of the hero, in his range for that weapon.
    Vec3 at;
};

TEST_F(CombatContentTest, EveryWeaponKillsAnEnemyStandingInFrontOfTheHero) {
    const std::vector<KillCase> cases = {
        {"hand guns", Weapon::Gun, "GunCharacter", {0.f, 0.f, 2.5f}},
        {"rocket launcher", Weapon::Rocket, "RocketCharacter", {0.f, 0.f, 2.5f}},
        {"machine gun", Weapon::MachineGun, "MachineGunCharacter", {0.f, 0.f, 2.5f}},
        // A little aside: a turret facing exactly the enemy's way is a fixed point of its swing (its
        // forward and the direction it swings towards are opposite), and the turret rests facing +Z.
        {"tank", Weapon::Tank, "TankCharacter", {0.5f, 0.f, 1.4f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* body : {"GunCharacter", "RocketCharacter", "MachineGunCharacter", "TankCharacter"})
            Part(body).gameObject().SetActive(std::string(body) == c.body);
        player().weaponType = c.weapon;

        GameObject& object = GameObject::Create("Enemy");
        object.SetTag("enemies");
        object.transform().SetPosition(c.at);
        object.AddComponent<engine::BoxCollider>(Vec3(0.8f, 1.8f, 0.8f), Vec3(0.f, 0.9f, 0.f)).isTrigger = true;
        auto& enemy = object.AddComponent<EnemyNavMesh>();
        enemy.enemyNavMesh = enemy;
        enemy.distanceToActive = 0.1f;  // it stands
        enemy.pixelPerEnemy = 0;
        const Ref<GameObject> ref(object);
        ShootController::Instance()->enemies.emplace_back(object.transform());

        int frames = 0;
        for (; frames < 180 && ref; ++frames) Step();
        EXPECT_TRUE(ref.IsNone()) << "still standing after " << frames << " frames";
        EXPECT_TRUE(ShootController::Instance()->enemies.empty());
        ShootController::Instance()->enemies.clear();
        StepSeconds(0.6);
    }
}

}  // namespace
