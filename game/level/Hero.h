#pragma once
// The hero as the level and its parts see him: the body that enemies chase, the weapon he holds, whether
// he is down, where loose pixel pieces go, and what the level flow and the weapon pads ask of him. The
// player controller is the hero of a gameplay scene; the level flow, the pixels, the enemies and the
// weapons reach him through this class and so never depend on the player's own code (a test can stand
// in a hero of its own).
#include <cstdint>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

class Hero : public engine::Behaviour {
public:
    /// The number of the hero's weapon: the hand guns he starts with, or what a weapon pad turns him into.
    /// The four values are the shipped weapons; a registered weapon may take any other number
    /// (content/levels/weapons/WeaponKinds holds the weapons, and no code counts them).
    enum class WeaponType : std::int32_t { Gun = 0, Rocket = 1, MachineGun = 2, Tank = 3 };
    enum class PlayerState : std::int32_t { Idle = 0, Run = 1, RunBack = 2, ChangeWeapon = 3, Dead = 4 };

    /// How long RestartGame's glide to the origin takes. [Units: s]
    static constexpr float RestartMoveSeconds = 0.01f;

    /// The hero of the gameplay scene created last, or nullptr once he is gone.
    static Hero* Instance();

    /// Turned to face the movement or the aim; enemies chase it.
    engine::Ref<engine::Transform> player;
    /// Turning speed the hand guns use, which sets how far their aim glides per shot.
    float rotateSpeed = 10.f;
    /// Parent of loose and flying pixel pieces.
    engine::Ref<engine::Transform> pixelParent;
    WeaponType weaponType = WeaponType::Gun;
    PlayerState playerState = PlayerState::Idle;

    /// Pixels he holds now (what the HUD counts); a hero without a pixel store holds none.
    virtual int PixelsHeld() const { return 0; }
    /// A weapon pad has been paid for: switch to its weapon (nothing for the hand guns he starts with).
    virtual void UnlockItem(WeaponType type) = 0;
    /// The level failed: dead, stack hidden and dropped, "Die" on the current body.
    virtual void ChangeAnimationDie() = 0;
    /// Restart in place: back to the origin with the hand guns and an empty stack.
    virtual void RestartGame() = 0;
    /// A level was placed: stand on its start (`start`'s position and rotation), facing along it, and count
    /// `pixelRate` pixels a cube from now on when the level sets one.
    virtual void PlaceAtStart(const engine::Transform& start, std::optional<int> pixelRate) = 0;

protected:
    /// Becomes the Instance. A hero that overrides Awake calls this first.
    void Awake() override;

private:
    static engine::Ref<Hero> _instance;
};
