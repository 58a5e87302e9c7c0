#pragma once
// The hero: reads the joystick every frame, drives his navigation agent along world X and Z, turns him
// or his weapon model, chooses between running forwards and backwards while the weapon fires, fires the
// animator triggers of his current body, switches bodies when a weapon pad is paid for, starts play on
// the first movement, dies, wins at the finish and can be reset for a restart in place.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/NavMeshAgent.h"
#include "engine/Ref.h"
#include "engine/Rigidbody.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/TwoBoneIKConstraint.h"
#include "game/level/Hero.h"

class Joystick;
class PixelController;
class ShootController;

class PlayerController : public Hero {
public:
    /// The hero of the gameplay scene created last, or nullptr once he is gone (or when the hero is not a
    /// player controller).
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
    /// The two aim points of the hand guns.
    engine::Ref<engine::Transform> leftTarget;
    engine::Ref<engine::Transform> rightTarget;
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
    /// The weapon coordinator on this object, found at creation (or set by whoever adds the weapons
    /// after the hero was built).
    engine::Ref<ShootController> shootController;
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
    /// The weapon restored when the tank expires.
    WeaponType lastWeaponType = WeaponType::Gun;

    /// The pixel store's count.
    int PixelsHeld() const override;
    void UnlockItem(WeaponType type) override;
    /// The tank's time is up: back to the body held before it.
    void TankExpired();
    void ChangeAnimationDie() override;
    /// The hero entered the finish: "Win" on the current body.
    void ChangeAnimationWin();
    void RestartGame() override;
    /// Also turns the model to face along the body and puts the agent on the start.
    void PlaceAtStart(const engine::Transform& start, std::optional<int> pixelRate) override;

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    friend class PlayerControllerTest;

    /// The three locomotion animations, each with a firing and a non-firing trigger per body.
    enum class Motion { Idle, Run, RunBack };

    /// Whether the held weapon fires in this frame. Tank: never (it fires by itself).
    bool WeaponIsShooting() const;
    /// Where the rocket launcher or the machine gun aims; the zero vector for the other weapons.
    engine::Vec3 EnemyTarget() const;
    /// Play begins: the level's enemies become targets.
    void StartShooting();
    /// Run or RunBack for a movement `move` while the weapon aims along `aim`: RunBack when the
    /// movement is nearer to the opposite of the aim than to the aim itself.
    static PlayerState RunStateFor(engine::Vec3 move, engine::Vec3 aim);
    /// The hand guns' aim: the sum of the unit vectors from `player` to the two aim points.
    engine::Vec3 HandGunAim() const;
    void SetHandWeights(float weight);
    /// A frame with input: starts play, turns the body, picks the new state.
    void Steer(engine::Vec3 move);
    void ChangePlayerState(PlayerState state);
    void ChangeAnimationIdle();
    void ChangeAnimationRun();
    void ChangeAnimationRunBack();
    /// The trigger of `motion` for the held weapon, firing or not; nullptr for the tank.
    const char* MotionTrigger(Motion motion) const;
    /// The animator of the held weapon's body; nullptr for the tank.
    engine::Animator* CurrentAnimator() const;
    void FireTrigger(const char* trigger);

    void ChangeRocketAnimator();
    void ChangeMachineGunAnimator();
    void ChangeTankAnimator();
    void ChangePistolGunAnimator();
    /// Switches every active body off, remembering it and the weapon held as the last ones.
    void DisableAllCharacter();
    /// Shows the new body, moves the column onto `stack` and enters ChangeWeapon with `effect` shown.
    void SwitchBody(const engine::Ref<engine::GameObject>& body, const engine::Ref<engine::Transform>& stack,
                    const engine::Ref<engine::GameObject>& effect);
    /// Three seconds later, both switch effects off.
    engine::Routine DisableLight();
};
