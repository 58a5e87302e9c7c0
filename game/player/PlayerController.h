#pragma once
// The hero: reads the joystick every frame, drives his navigation agent along world X and Z, turns him
// or his weapon model, chooses between running forwards and backwards while the weapon fires, fires the
// animator triggers of his current body, switches bodies when a weapon pad is paid for, starts play on
// the first movement, dies, wins at the finish and can be reset for a restart in place.
#include <cstdint>
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Ref.h"
#include "engine/Rigidbody.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/TwoBoneIKConstraint.h"

class Joystick;
class PixelController;

class PlayerController : public engine::Behaviour {
public:
    enum class WeaponType : std::int32_t { Gun = 0, Rocket = 1, MachineGun = 2, Tank = 3 };
    enum class PlayerState : std::int32_t { Idle = 0, Run = 1, RunBack = 2, ChangeWeapon = 3, Dead = 4 };

    /// The hero of the gameplay scene created last, or nullptr once he is gone.
    static PlayerController* Instance();

    // --- set by the designer ---
    /// World units per second at full joystick deflection.
    float speed = 6.f;
    engine::Ref<Joystick> joystick;
    /// Held for the designer; no code reads it.
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Animator> rocketAnimator;
    engine::Ref<engine::Animator> machineGunAnimator;
    /// The four bodies: hand guns, rocket launcher, machine gun, tank.
    engine::Ref<engine::GameObject> gunCharacter;
    engine::Ref<engine::GameObject> rocketCharacter;
    engine::Ref<engine::GameObject> machineGunCharacter;
    engine::Ref<engine::GameObject> tankCharacter;
    /// Held for the designer; no code reads it.
    engine::Ref<engine::GameObject> topTankCharacter;
    /// Turned to face the movement or the aim; enemies chase it.
    engine::Ref<engine::Transform> player;
    /// The two aim points of the hand guns.
    engine::Ref<engine::Transform> leftTarget;
    engine::Ref<engine::Transform> rightTarget;
    /// Turning speed the hand guns use; not used by this class.
    float rotateSpeed = 10.f;
    /// Parent of loose and flying pixel pieces.
    engine::Ref<engine::Transform> pixelParent;
    /// The stack's node on the hero's back; hidden at death.
    engine::Ref<engine::Transform> stackPixel;
    /// Where the stack is drawn while the rocket launcher is held.
    engine::Ref<engine::Transform> rocketStack;
    /// Where the stack is drawn while the machine gun or the tank is held.
    engine::Ref<engine::Transform> machineGunStack;
    /// Shown while switching to the rocket launcher or the machine gun.
    engine::Ref<engine::GameObject> spinningLightEffect;
    /// Shown while switching to the tank.
    engine::Ref<engine::GameObject> spinningLifeEffect;
    engine::Ref<engine::TwoBoneIKConstraint> iKLeftHand;
    engine::Ref<engine::TwoBoneIKConstraint> iKRightHand;

    // --- state ---
    /// Whether the current weapon fires in this frame; recomputed every frame.
    bool isShooting = false;
    /// The pixel stack on this object, found at creation.
    engine::Ref<PixelController> pixelController;
    /// The agent on this object, found at creation.
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    /// The animator on gunCharacter, found at creation.
    engine::Ref<engine::Animator> animator;
    /// The body that was active before the last switch.
    engine::Ref<engine::GameObject> lastActiveCharacter;
    /// The designer's list, with the four bodies appended at creation (gun, rocket, machine gun, tank).
    std::vector<engine::Ref<engine::GameObject>> characters;
    WeaponType weaponType = WeaponType::Gun;
    /// The weapon restored when the tank expires.
    WeaponType lastWeaponType = WeaponType::Gun;
    PlayerState playerState = PlayerState::Idle;

    /// A weapon pad has been paid for: switch to its weapon (nothing for Gun).
    void UnlockItem(WeaponType type);
    /// The tank's time is up: back to the body held before it.
    void TankExpired();
    /// The level failed: dead, stack hidden and dropped, "Die" on the current body.
    void ChangeAnimationDie();
    /// The hero entered the finish: "Win" on the current body.
    void ChangeAnimationWin();
    /// Restart in place: back to the origin with the hand guns and an empty stack.
    void RestartGame();

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    static engine::Ref<PlayerController> _instance;
};
