/*
 * Each frame Update settles isShooting first, then turns joystick input into movement and a state,
 * and the state change fires an animator trigger chosen from weaponType and isShooting.
 * weaponType, playerState and isShooting are the shared state, so they have to be current before a
 * trigger is picked. A weapon switch hides the active bodies, shows the new one and costs one
 * settling frame before steering resumes. Death parks the hero in a state that Update ignores, and
 * a restart leads back to the hand guns and Idle. References may be empty, and the step that needs
 * one is then skipped.
 */
#include "game/player/PlayerController.h"

#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "game/level/GameManager.h"
#include "game/pixels/PixelController.h"
#include "game/player/Joystick.h"
#include "game/weapons/ShootController.h"
#include "services/MySound.h"

namespace {

/// How long the switch effects stay on after a weapon switch. [Units: s]
constexpr float SwitchEffectSeconds = 3.f;

/// Triggers of the three locomotion animations of one body: while firing / otherwise.
struct MotionTriggers {
    // Index 0 is read while isShooting is true and index 1 otherwise. The gun row holds the same
    // name twice, so its animation does not depend on firing.
    const char* idle[2];
    const char* run[2];
    const char* runBack[2];
};

// Indexed by WeaponType (Gun, Rocket, MachineGun); the tank has none. Element 0 is the firing variant.
constexpr MotionTriggers BodyTriggers[] = {
    {{"GunIdle", "GunIdle"}, {"GunRun", "GunRun"}, {"GunRunBack", "GunRunBack"}},
    {{"RocketShootIdle", "RocketIdle"}, {"RocketShootRun", "RocketRun"}, {"RocketShootBack", "RocketRunBack"}},
    {{"MGShootIdle", "MGIdle"}, {"MGShootRun", "MGRun"}, {"MGShootBack", "MGRunBack"}},
};

/// The heading of `direction` about the vertical axis only: the hero turns to an enemy above or below
/// him without tipping over. A direction straight up or down has no heading (the identity).
engine::Quat Heading(engine::Vec3 direction) {
    // Dropping y leaves a pure turn: (1, 5, 1) becomes (1, 0, 1), a heading halfway between +X and
    // +Z with no pitch.
    return engine::Math::LookRotation(engine::Vec3(direction.x, 0.f, direction.z));
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

}  // namespace

// The cast gives nullptr both for a missing hero and for a hero of another class, so callers need
// a single null test.
PlayerController* PlayerController::Instance() { return dynamic_cast<PlayerController*>(Hero::Instance()); }

// The order of the list matters to DisableAllCharacter, where the last active entry is the one
// remembered. Only the hand guns' animator is looked up here; those of the rocket launcher and the
// machine gun are set by the designer.
void PlayerController::Awake() {
    Hero::Awake();
    shootController = GetComponent<ShootController>();
    pixelController = GetComponent<PixelController>();
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    if (auto* body = gunCharacter.Get()) animator = body->GetComponent<engine::Animator>();
    characters.push_back(gunCharacter);
    characters.push_back(rocketCharacter);
    characters.push_back(machineGunCharacter);
    characters.push_back(tankCharacter);
}

void PlayerController::Update() {
    const GameManager* flow = GameManager::Instance();
    // Paused or over: the finger lets go, and the joystick's ring is not drawn over a panel.
    const bool steering = (!flow || flow->AcceptsInput()) && playerState != PlayerState::Dead;
    // This has to come before the early returns below: they are taken exactly when input must be
    // off, and the joystick would otherwise stay enabled through a pause or a death. Without a
    // GameManager, input counts as accepted.
    if (auto* stick = joystick.Get()) stick->SetInputEnabled(steering);
    if (flow && !flow->AcceptsInput()) return;
    if (playerState == PlayerState::Dead) return;
    // The state is assigned directly, so no idle trigger is fired. If the joystick is held in the
    // next frame, Idle differs from Run and the new body gets its own run trigger.
    if (playerState == PlayerState::ChangeWeapon) {
        // The frame after a switch only settles the new body.
        playerState = PlayerState::Idle;
        return;
    }

    // Settled before the joystick is read, because Steer and MotionTrigger both branch on it in
    // this same frame. The tank leaves it false.
    isShooting = false;
    if (weaponType == WeaponType::Tank) {
        SetHandWeights(0.f);
    } else {
        isShooting = WeaponIsShooting();
        if (isShooting) {
            if (auto* model = player.Get()) model->SetRotation(Heading(HandGunAim()));
        }
        // The weight is written in each steering frame, tank included, so a weight of 1 from the
        // last shot cannot linger once firing stops or the body changes.
        SetHandWeights(isShooting ? 1.f : 0.f);
    }

    engine::Vec2 direction(0.f);
    if (auto* stick = joystick.Get()) {
        stick->DoFrame();
        direction = stick->Direction();
    }
    // Joystick right is world +X and up is world +Z, whatever the camera.
    const engine::Vec3 move(direction.x, 0.f, direction.y);
    if (!engine::Math::Approximately(move, engine::Vec3(0.f))) {
        Steer(move);
    } else if (playerState != PlayerState::Idle) {
        playerState = PlayerState::Idle;
        ChangeAnimationIdle();
    }
    // Written for zero input too, which is what stops the hero when the joystick is released. Half
    // deflection to the right at speed 6 gives (3, 0, 0) world units per second.
    if (auto* agent = navMeshAgent.Get()) agent->SetVelocity(move * speed);
}

void PlayerController::Steer(engine::Vec3 move) {
    // The state leaves S0Loading here, so the later steering frames of the same play skip this
    // block and StartGame is not repeated.
    if (GameManager* flow = GameManager::Instance(); flow && flow->gameState == GameManager::GameState::S0Loading) {
        flow->gameState = GameManager::GameState::S1Playing;
        StartShooting();
    }
    // Without firing, the visible model faces the way it moves, so the state is always Run and
    // never RunBack. No branch turns the tank, whose body TankController steers from the same
    // joystick; its Run state fires no trigger.
    if (!isShooting) {
        const engine::Quat heading = engine::Math::LookRotation(move);
        if (weaponType == WeaponType::Gun) {
            if (auto* model = player.Get()) model->SetRotation(heading);
        } else if (weaponType == WeaponType::Rocket) {
            if (auto* body = rocketCharacter.Get()) body->transform().SetRotation(heading);
        } else if (weaponType == WeaponType::MachineGun) {
            if (auto* body = machineGunCharacter.Get()) body->transform().SetRotation(heading);
        }
        ChangePlayerState(PlayerState::Run);
        return;
    }
    // While firing, the model keeps facing its aim and only the animation tells whether the hero
    // advances or retreats.
    engine::Vec3 aim(0.f);
    if (weaponType == WeaponType::Gun) {
        aim = HandGunAim();
        if (auto* model = player.Get()) model->SetRotation(Heading(aim));
    } else {
        aim = EnemyTarget() - transform().position();
    }
    ChangePlayerState(RunStateFor(move, aim));
}

PlayerController::PlayerState PlayerController::RunStateFor(engine::Vec3 move, engine::Vec3 aim) {
    // Comparing the two distances amounts to testing the sign of the dot product, so the length of
    // the aim does not matter. Move (0, 0, 1) with aim (0, 0, -4) lies 3 from the opposite of the
    // aim and 5 from the aim, hence RunBack. A movement at right angles to the aim, or a zero aim,
    // ties and gives Run.
    const bool away = engine::Math::Distance(move, -aim) < engine::Math::Distance(move, aim);
    return away ? PlayerState::RunBack : PlayerState::Run;
}

bool PlayerController::WeaponIsShooting() const {
    const ShootController* shoot = shootController.Get();
    if (!shoot) return false;
    switch (weaponType) {
        case WeaponType::Gun:
            return shoot->IsGunShooting();
        case WeaponType::Rocket:
            return shoot->IsRocketShooting();
        case WeaponType::MachineGun:
            return shoot->IsMachineGunShooting();
        case WeaponType::Tank:
            return false;
    }
    return false;
}

// Steer asks for this only while isShooting is set, which already requires a ShootController, so
// the zero fallback does not reach its aim.
engine::Vec3 PlayerController::EnemyTarget() const {
    const ShootController* shoot = shootController.Get();
    return shoot ? shoot->EnemyTarget() : engine::Vec3(0.f);
}

void PlayerController::StartShooting() {
    if (ShootController* shoot = shootController.Get()) shoot->StartGame();
}

engine::Vec3 PlayerController::HandGunAim() const {
    const auto* model = player.Get();
    const auto* left = leftTarget.Get();
    const auto* right = rightTarget.Get();
    if (!model || !left || !right) return engine::Vec3(0.f);
    const engine::Vec3 p = model->position();
    // Normalising first gives both hands equal say however far their targets are: unit vectors (1,
    // 0, 0) and (0, 0, 1) add up to (1, 0, 1), midway between them. The sum is not a unit vector,
    // and opposite directions cancel to zero.
    return engine::Math::Normalized(left->position() - p) + engine::Math::Normalized(right->position() - p);
}

void PlayerController::SetHandWeights(float weight) {
    if (auto* ik = iKLeftHand.Get()) ik->weight = weight;
    if (auto* ik = iKRightHand.Get()) ik->weight = weight;
}

void PlayerController::ChangePlayerState(PlayerState state) {
    // Steer calls this in every frame with input; the test keeps a trigger from being set again
    // while the state lasts.
    if (state == playerState) return;
    playerState = state;
    switch (state) {
        case PlayerState::Idle:
            ChangeAnimationIdle();
            break;
        case PlayerState::Run:
            ChangeAnimationRun();
            break;
        case PlayerState::RunBack:
            ChangeAnimationRunBack();
            break;
        // Neither state has a locomotion trigger. SwitchBody and ChangeAnimationDie enter them by
        // writing playerState themselves.
        case PlayerState::ChangeWeapon:
        case PlayerState::Dead:
            break;
    }
}

void PlayerController::ChangeAnimationIdle() { FireTrigger(MotionTrigger(Motion::Idle)); }

void PlayerController::ChangeAnimationRun() { FireTrigger(MotionTrigger(Motion::Run)); }

void PlayerController::ChangeAnimationRunBack() {
    engine::Log::Info("run back");
    FireTrigger(MotionTrigger(Motion::RunBack));
}

const char* PlayerController::MotionTrigger(Motion motion) const {
    // This must precede the lookup, because BodyTriggers has no row for the tank. For the others,
    // a firing machine gun with RunBack yields "MGShootBack", and "MGRunBack" when not firing.
    if (weaponType == WeaponType::Tank) return nullptr;
    const MotionTriggers& body = BodyTriggers[static_cast<int>(weaponType)];
    const int variant = isShooting ? 0 : 1;
    switch (motion) {
        case Motion::Idle:
            return body.idle[variant];
        case Motion::Run:
            return body.run[variant];
        case Motion::RunBack:
            return body.runBack[variant];
    }
    return nullptr;
}

engine::Animator* PlayerController::CurrentAnimator() const {
    switch (weaponType) {
        case WeaponType::Gun:
            return animator.Get();
        case WeaponType::Rocket:
            return rocketAnimator.Get();
        case WeaponType::MachineGun:
            return machineGunAnimator.Get();
        case WeaponType::Tank:
            return nullptr;
    }
    return nullptr;
}

// Both the trigger and the animator are missing for the tank, so locomotion, "Die" and "Win"
// requests are all dropped quietly in tank mode.
void PlayerController::FireTrigger(const char* trigger) {
    if (!trigger) return;
    if (auto* body = CurrentAnimator()) body->SetTrigger(trigger);
}

void PlayerController::ChangeAnimationDie() {
    // From here on Update switches the joystick off and returns early. ChangePistolGunAnimator,
    // called by RestartGame, sets the state back to Idle.
    playerState = PlayerState::Dead;
    if (auto* stack = stackPixel.Get()) stack->gameObject().SetActive(false);
    if (auto* pixels = pixelController.Get()) pixels->ReleaseStackPixel();
    FireTrigger("Die");
}

void PlayerController::ChangeAnimationWin() { FireTrigger("Win"); }

int PlayerController::PixelsHeld() const {
    const PixelController* pixels = pixelController.Get();
    return pixels ? pixels->totalPixel : 0;
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Finish")) return;
    ChangeAnimationWin();
    if (GameManager* flow = GameManager::Instance()) flow->LevelCompleted();
}

void PlayerController::UnlockItem(WeaponType type) {
    switch (type) {
        case WeaponType::Gun:
            // Returning instead of breaking skips the sound, since no body is switched.
            return;
        case WeaponType::Rocket:
            ChangeRocketAnimator();
            break;
        case WeaponType::MachineGun:
            ChangeMachineGunAnimator();
            break;
        case WeaponType::Tank:
            ChangeTankAnimator();
            break;
    }
    if (auto* sound = MySound::Instance.Get()) sound->PlaySound(MySound::Sound::UsePixel);
}

void PlayerController::DisableAllCharacter() {
    for (const auto& body : characters) {
        auto* object = body.Get();
        // A body listed twice, by the designer and by Awake, is already inactive at its second
        // entry and is skipped. If no body is active, the remembered pair stays as it was.
        if (!object || !object->activeInHierarchy()) continue;
        lastActiveCharacter = body;
        lastWeaponType = weaponType;
        object->SetActive(false);
    }
}

void PlayerController::SwitchBody(const engine::Ref<engine::GameObject>& body,
                                  const engine::Ref<engine::Transform>& stack,
                                  const engine::Ref<engine::GameObject>& effect) {
    // Callers must run DisableAllCharacter first, or the new body would be switched off along with
    // the old one. An empty stack leaves the column where it is drawn.
    SetActive(body, true);
    if (auto* pixels = pixelController.Get(); pixels && stack) pixels->RedrawPixel(*stack);
    playerState = PlayerState::ChangeWeapon;
    SetActive(effect, true);
    StartRoutine(DisableLight());
}

// The order of the first two steps differs between the switches on purpose: the tank remembers the
// weapon held before it, the others remember themselves.
void PlayerController::ChangeRocketAnimator() {
    weaponType = WeaponType::Rocket;
    DisableAllCharacter();
    SwitchBody(rocketCharacter, rocketStack, spinningLightEffect);
}

void PlayerController::ChangeMachineGunAnimator() {
    weaponType = WeaponType::MachineGun;
    DisableAllCharacter();
    SwitchBody(machineGunCharacter, machineGunStack, spinningLightEffect);
}

void PlayerController::ChangeTankAnimator() {
    // Going from rocket launcher to tank, this records the rocket body together with
    // WeaponType::Rocket, and TankExpired restores exactly that pair. Setting weaponType first
    // would record Tank instead.
    DisableAllCharacter();
    weaponType = WeaponType::Tank;
    SwitchBody(tankCharacter, machineGunStack, spinningLifeEffect);
}

// It bypasses SwitchBody, so there is no settling frame, no effect and no redraw of the column.
void PlayerController::ChangePistolGunAnimator() {
    weaponType = WeaponType::Gun;
    DisableAllCharacter();
    SetActive(gunCharacter, true);
    playerState = PlayerState::Idle;
}

void PlayerController::TankExpired() {
    SetActive(tankCharacter, false);
    SetActive(lastActiveCharacter, true);
    weaponType = lastWeaponType;
}

engine::Routine PlayerController::DisableLight() {
    // Only this routine waits; SwitchBody returns at once. Clearing both effects lets one routine
    // serve every kind of switch.
    co_await engine::WaitForSeconds(SwitchEffectSeconds);
    SetActive(spinningLightEffect, false);
    SetActive(spinningLifeEffect, false);
}

void PlayerController::PlaceAtStart(const engine::Transform& start, std::optional<int> pixelRate) {
    const engine::Vec3 position = start.position();
    transform().SetPosition(position);
    transform().SetRotation(start.rotation());
    if (auto* model = player.Get()) model->SetLocalRotation(engine::Math::Identity());
    if (auto* agent = navMeshAgent.Get()) agent->Warp(position);
    // The optional separates "leave the rate alone" from a given rate of 0, which is written.
    if (auto* pixels = pixelController.Get(); pixels && pixelRate) pixels->pixelRate = *pixelRate;
}

void PlayerController::RestartGame() {
    // The move to the world origin takes RestartMoveSeconds, while the steps below take effect
    // immediately.
    engine::Tween::Move(transform(), engine::Vec3(0.f), RestartMoveSeconds);
    transform().SetRotation(engine::Math::Identity());
    ChangePistolGunAnimator();
    if (auto* pixels = pixelController.Get()) pixels->RestartPixel();
    // A death hid the column's node and left the body in its last pose; the restarted hero shows his
    // column again and stands in his body's first state.
    if (auto* stack = stackPixel.Get()) stack->gameObject().SetActive(true);
    // The animator is the one on the hand guns' body, which ChangePistolGunAnimator has just
    // shown, so this has to come after that call.
    if (auto* body = animator.Get(); body && body->controller()) body->Play(body->controller()->entry());
}
