#pragma once
// The hero: reads the joystick every frame, drives his navigation agent along world X and Z, turns him
// or his weapon model, chooses between running forwards and backwards while the weapon fires, fires the
// animator triggers of his current body, switches bodies when a weapon pad is paid for, starts play on
// the first movement, dies, wins at the finish and can be reset for a restart in place.
#include <cstdint>
#include <optional>
#include <string_view>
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
#include "game/player/HeroBody.h"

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
    /// The bodies he can take, one per weapon, the one he starts with (the hand guns) first. Content adds
    /// one for every weapon it describes.
    std::vector<HeroBody> bodies;
    /// The two aim points of the hand guns.
    engine::Ref<engine::Transform> leftTarget;
    engine::Ref<engine::Transform> rightTarget;
    /// The stack's node on the hero's back (on the body he starts with); hidden at death.
    engine::Ref<engine::Transform> stackPixel;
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
    /// The animator of the body he starts with, found at creation.
    engine::Ref<engine::Animator> animator;
    /// The body that was active before the last switch.
    engine::Ref<engine::GameObject> lastActiveCharacter;
    /// The designer's list, with every body's model appended at creation, in the order of `bodies`.
    std::vector<engine::Ref<engine::GameObject>> characters;
    /// The weapon restored when a vehicle's time is up (the tank's).
    WeaponType lastWeaponType = WeaponType::Gun;

    /// The pixel store's count.
    int PixelsHeld() const override;
    /// Switches to the body of `type` (nothing for the hand guns he starts with, and a warning for a weapon
    /// he has no body for).
    void UnlockItem(WeaponType type) override;
    /// The tank's (a vehicle's) time is up: back to the body held before it.
    void TankExpired();
    /// The body of `type`; nullptr when he has none.
    const HeroBody* BodyOf(WeaponType type) const;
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
    /// How the held weapon's body moves; the hand guns' way for a weapon without a body.
    HeroBody::Style HeldStyle() const;
    /// The trigger of `motion` for the held weapon, firing or not; empty for a body without triggers.
    std::string_view MotionTrigger(Motion motion) const;
    /// The animator of the held weapon's body; nullptr for a body without one (the tank).
    engine::Animator* CurrentAnimator() const;
    void FireTrigger(std::string_view trigger);

    /// The switch a paid pad makes: a weapon in hand remembers itself as the last weapon, a vehicle the
    /// weapon held before it.
    void ChangeBody(const HeroBody& body);
    /// Back to the body he starts with (the hand guns), standing.
    void ChangePistolGunAnimator();
    /// Switches every active body off, remembering it and the weapon held as the last ones.
    void DisableAllCharacter();
    /// Shows the new body, moves the column onto its stack node and enters ChangeWeapon with its effect shown.
    void SwitchBody(const HeroBody& body);
    /// Three seconds later, every body's switch effect off.
    engine::Routine DisableLight();
};
