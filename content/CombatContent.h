#pragma once
// The hero's weapons and their projectiles as a designer sets them up: the templates "Bullet" (a small
// tagged trigger volume with its BulletController) and "HitEffect" (a burst of sparks that switches
// itself off), the weapon behaviours on the hero's tree, and the gameplay pool with the node fired
// bullets are kept under.
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CombatContent {
public:
    static constexpr std::string_view Bullet = "Bullet";
    static constexpr std::string_view HitEffect = "HitEffect";

    /// Registers the two templates with the running engine (again after each new engine), and its physics
    /// layers (PhysicsLayers): bullets fly through each other.
    static void RegisterTemplates();
    /// Puts the weapons on a hero built by the "Hero" template (root "Player"): the ShootController on
    /// the root, then each registered weapon's behaviours on its body (content/levels/weapons: a GunController
    /// on each hand gun, the RocketController and the MachineGunController on their bodies, the
    /// TankController on the tank's turret), in registry order. Their `bullets` stay unset until AddCombat.
    static void DressHero(engine::GameObject& hero);
    /// Adds the gameplay ObjectPool and the "Bullets" node under `view` (registering the templates if
    /// needed) and, with a `hero`, makes that node the bullet parent of every weapon (HeroWeapon) on him. Returns the
    /// "Bullets" node.
    static engine::Transform& AddCombat(engine::Transform& view, engine::GameObject* hero = nullptr);
};
