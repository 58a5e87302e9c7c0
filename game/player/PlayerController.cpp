/*
 * Each frame this turns the joystick's direction into the hero's velocity, facing and animation
 * triggers, and it also carries out weapon switches, death, winning and restarting. The held
 * weapon type is the key to most of it: style, triggers and animator are looked up in the list of
 * bodies by that value, so changing it redirects them at once. Update works out whether the weapon
 * is firing before it steers, because facing and trigger choice both read that flag. A switch
 * hides the old model, shows the new one and leaves a one-frame state for Update to clear.
 */
#include "game/player/PlayerController.h"

#include <string>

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

/// The heading of `direction` about the vertical axis only: the hero turns to an enemy above or below
/// him without tipping over. A direction straight up or down has no heading (the identity).
engine::Quat Heading(engine::Vec3 direction) {
    return engine::Math::LookRotation(engine::Vec3(direction.x, 0.f, direction.z));
}

// An unset reference is skipped, so a body without a model or an effect goes through the same
// switching code.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

}  // namespace

// Null when there is no hero or when the hero is of another class.
PlayerController* PlayerController::Instance() { return dynamic_cast<PlayerController*>(Hero::Instance()); }

void PlayerController::Awake() {
    Hero::Awake();
    shootController = GetComponent<ShootController>();
    pixelController = GetComponent<PixelController>();
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    // The first body is the one he starts with; RestartGame replays this animator, while triggers
    // go to the held body's animator.
    if (!bodies.empty()) animator = bodies.front().animator;
    // The list of bodies has to be filled before this runs, since DisableAllCharacter hides the
    // models copied here.
    for (const HeroBody& body : bodies) characters.push_back(body.character);
}

void PlayerController::Update() {
    const GameManager* flow = GameManager::Instance();
    // Paused or over: the finger lets go, and the joystick's ring is not drawn over a panel.
    const bool steering = (!flow || flow->AcceptsInput()) && playerState != PlayerState::Dead;
    // Done before the early returns below, so that the joystick is also switched off in the frames
    // that end there.
    if (auto* stick = joystick.Get()) stick->SetInputEnabled(steering);
    if (flow && !flow->AcceptsInput()) return;
    if (playerState == PlayerState::Dead) return;
    // Going through Idle matters when the finger is still down: the next frame's Run is then a
    // real change of state, so ChangePlayerState fires the run trigger on the new body's animator.
    if (playerState == PlayerState::ChangeWeapon) {
        // The frame after a switch only settles the new body.
        playerState = PlayerState::Idle;
        return;
    }

    // Settled before any steering, because Steer and MotionTrigger read it. It stays false for a
    // vehicle, which therefore takes the path without firing.
    isShooting = false;
    if (HeldStyle() == HeroBody::Style::Vehicle) {
        SetHandWeights(0.f);
    } else {
        isShooting = WeaponIsShooting();
        if (isShooting) {
            if (auto* model = player.Get()) model->SetRotation(Heading(HandGunAim()));
        }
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
    // Also reached with a zero direction, which is what stops the agent when the stick is let go.
    // The direction is not normalised: a deflection of 0.5 gives half of the full speed.
    if (auto* agent = navMeshAgent.Get()) agent->SetVelocity(move * speed);
}

// Expects a direction that is not zero. The first one given while the game is still loading starts
// play and the shooting; the state has then moved on, so later calls skip this.
void PlayerController::Steer(engine::Vec3 move) {
    if (GameManager* flow = GameManager::Instance(); flow && flow->gameState == GameManager::GameState::S0Loading) {
        flow->gameState = GameManager::GameState::S1Playing;
        StartShooting();
    }
    const HeroBody::Style style = HeldStyle();
    // Hand guns turn the shared model and a carried weapon turns its own; a vehicle is left alone
    // here because it turns by itself.
    if (!isShooting) {
        const engine::Quat heading = engine::Math::LookRotation(move);
        if (style == HeroBody::Style::HandGuns) {
            if (auto* model = player.Get()) model->SetRotation(heading);
        } else if (style == HeroBody::Style::Carried) {
            if (auto* body = BodyOf(weaponType); body && body->character)
                body->character->transform().SetRotation(heading);
        }
        ChangePlayerState(PlayerState::Run);
        return;
    }
    engine::Vec3 aim(0.f);
    if (style == HeroBody::Style::HandGuns) {
        aim = HandGunAim();
        if (auto* model = player.Get()) model->SetRotation(Heading(aim));
    } else {
        // The enemy's place is a world position, so the hero's own is taken off to get a direction
        // comparable with the movement.
        aim = EnemyTarget() - transform().position();
    }
    ChangePlayerState(RunStateFor(move, aim));
}

// Tells whether the movement points away from the aim; the aim's length does not matter. Move (0,
// 0, 1) with aim (0, 0, -2) is 1 from the reversed aim and 3 from the aim, so he runs backwards.
// Moving exactly sideways gives equal distances and counts as a forward run.
PlayerController::PlayerState PlayerController::RunStateFor(engine::Vec3 move, engine::Vec3 aim) {
    const bool away = engine::Math::Distance(move, -aim) < engine::Math::Distance(move, aim);
    return away ? PlayerState::RunBack : PlayerState::Run;
}

bool PlayerController::WeaponIsShooting() const {
    const ShootController* shoot = shootController.Get();
    return shoot && shoot->IsShooting(weaponType);
}

engine::Vec3 PlayerController::EnemyTarget() const {
    const ShootController* shoot = shootController.Get();
    return shoot ? shoot->EnemyTarget() : engine::Vec3(0.f);
}

void PlayerController::StartShooting() {
    if (ShootController* shoot = shootController.Get()) shoot->StartGame();
}

// Adds the unit directions to both aim points, so the heading halves the angle between them
// however far away each one is. Targets 3 units along -X and 5 units along +Z give (-1, 0, 1). The
// result is zero when the model or a target is missing.
engine::Vec3 PlayerController::HandGunAim() const {
    const auto* model = player.Get();
    const auto* left = leftTarget.Get();
    const auto* right = rightTarget.Get();
    if (!model || !left || !right) return engine::Vec3(0.f);
    const engine::Vec3 p = model->position();
    return engine::Math::Normalized(left->position() - p) + engine::Math::Normalized(right->position() - p);
}

void PlayerController::SetHandWeights(float weight) {
    if (auto* ik = iKLeftHand.Get()) ik->weight = weight;
    if (auto* ik = iKRightHand.Get()) ik->weight = weight;
}

void PlayerController::ChangePlayerState(PlayerState state) {
    // Steer calls this every frame while he moves; leaving early keeps the same trigger from being
    // fired again each time.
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

// The first match wins. The pointer refers into the list, so it holds only while the list is not
// changed.
const HeroBody* PlayerController::BodyOf(WeaponType type) const {
    for (const HeroBody& body : bodies)
        if (body.weaponType == type) return &body;
    return nullptr;
}

HeroBody::Style PlayerController::HeldStyle() const {
    const HeroBody* held = BodyOf(weaponType);
    return held ? held->style : HeroBody::Style::HandGuns;
}

// An empty result means no trigger, which FireTrigger ignores.
std::string_view PlayerController::MotionTrigger(Motion motion) const {
    const HeroBody* held = BodyOf(weaponType);
    if (!held) return {};
    const HeroBody::Motion* triggers = nullptr;
    switch (motion) {
        case Motion::Idle:
            triggers = &held->motions.idle;
            break;
        case Motion::Run:
            triggers = &held->motions.run;
            break;
        case Motion::RunBack:
            triggers = &held->motions.runBack;
            break;
    }
    return isShooting ? triggers->firing : triggers->otherwise;
}

engine::Animator* PlayerController::CurrentAnimator() const {
    const HeroBody* held = BodyOf(weaponType);
    return held ? held->animator.Get() : nullptr;
}

void PlayerController::FireTrigger(std::string_view trigger) {
    if (trigger.empty()) return;
    if (auto* body = CurrentAnimator()) body->SetTrigger(trigger);
}

void PlayerController::ChangeAnimationDie() {
    // Set directly, since ChangePlayerState has no trigger for death. Update then does nothing
    // more for him until the state is changed, as RestartGame does.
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
    // A match proves the list is not empty, which the call to front() below relies on.
    const HeroBody* body = BodyOf(type);
    // The hand guns he starts with are no pad's weapon.
    if (body && body == &bodies.front()) return;
    if (!body) {
        engine::Log::Warning("[PlayerController] No body for weapon " + std::to_string(static_cast<int>(type)) +
                             "; the hero keeps his weapon");
        return;
    }
    ChangeBody(*body);
    if (auto* sound = MySound::Instance.Get()) sound->PlaySound(MySound::Sound::UsePixel);
}

// Records the visible model and the current weapon type before hiding it, so the caller's order
// decides which type is remembered. Models already hidden are skipped and leave the record as it
// was.
void PlayerController::DisableAllCharacter() {
    for (const auto& body : characters) {
        auto* object = body.Get();
        if (!object || !object->activeInHierarchy()) continue;
        lastActiveCharacter = body;
        lastWeaponType = weaponType;
        object->SetActive(false);
    }
}

void PlayerController::SwitchBody(const HeroBody& body) {
    SetActive(body.character, true);
    // A body without a place for the column leaves the cubes where they are drawn now.
    if (auto* pixels = pixelController.Get(); pixels && body.stack) pixels->RedrawPixel(*body.stack);
    playerState = PlayerState::ChangeWeapon;
    SetActive(body.effect, true);
    StartRoutine(DisableLight());
}

// The order of the first two steps differs on purpose: a vehicle (the tank) remembers the weapon held
// before it, a weapon in hand remembers itself.
void PlayerController::ChangeBody(const HeroBody& body) {
    if (body.style == HeroBody::Style::Vehicle) {
        // Taking a vehicle while holding the Gun records the Gun's model and type here; only then
        // does the type change, so TankExpired can bring both back.
        DisableAllCharacter();
        weaponType = body.weaponType;
    } else {
        weaponType = body.weaponType;
        DisableAllCharacter();
    }
    SwitchBody(body);
}

// Returns to the starting body without the switch effect or the settling frame. Setting Idle here
// is also what ends the dead state on a restart.
void PlayerController::ChangePistolGunAnimator() {
    weaponType = bodies.empty() ? WeaponType::Gun : bodies.front().weaponType;
    DisableAllCharacter();
    if (!bodies.empty()) SetActive(bodies.front().character, true);
    playerState = PlayerState::Idle;
}

// Hides the vehicle first, then restores the model and type that DisableAllCharacter recorded
// together.
void PlayerController::TankExpired() {
    for (const HeroBody& body : bodies)
        if (body.style == HeroBody::Style::Vehicle) SetActive(body.character, false);
    SetActive(lastActiveCharacter, true);
    weaponType = lastWeaponType;
}

engine::Routine PlayerController::DisableLight() {
    co_await engine::WaitForSeconds(SwitchEffectSeconds);
    // Clears the effects of all bodies, so the routine need not know which switch started it.
    for (const HeroBody& body : bodies) SetActive(body.effect, false);
}

void PlayerController::PlaceAtStart(const engine::Transform& start, std::optional<int> pixelRate) {
    const engine::Vec3 position = start.position();
    transform().SetPosition(position);
    transform().SetRotation(start.rotation());
    // Steering turns the model rather than the root, so a heading left from earlier play has to be
    // cleared separately.
    if (auto* model = player.Get()) model->SetLocalRotation(engine::Math::Identity());
    if (auto* agent = navMeshAgent.Get()) agent->Warp(position);
    // Without a given rate the present one is kept.
    if (auto* pixels = pixelController.Get(); pixels && pixelRate) pixels->pixelRate = *pixelRate;
}

void PlayerController::RestartGame() {
    engine::Tween::Move(transform(), engine::Vec3(0.f), RestartMoveSeconds);
    transform().SetRotation(engine::Math::Identity());
    ChangePistolGunAnimator();
    if (auto* pixels = pixelController.Get()) pixels->RestartPixel();
    // A death hid the column's node and left the body in its last pose; the restarted hero shows his
    // column again and stands in his body's first state.
    if (auto* stack = stackPixel.Get()) stack->gameObject().SetActive(true);
    // Runs after the starting body has been shown again, as this is that body's animator.
    if (auto* body = animator.Get(); body && body->controller()) body->Play(body->controller()->entry());
}
