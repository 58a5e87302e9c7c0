/*
 * Fills a fresh view of the running scene on each look: first the hero and what hangs on him, then
 * the level's tree, sorted by tag into pixels, pads, bridges, enemies, hazards and the finish.
 * Enemy velocities come last, because they compare the list the walk has just built with the one
 * kept from an earlier look. That kept list and its time are the only state between looks, so the
 * looks of one object build on each other in order.
 */
#include "content/SceneSight.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "content/levels/weapons/WeaponKinds.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/WorldText.h"
#include "game/enemies/Brute.h"
#include "game/enemies/Hazard.h"
#include "game/enemies/Spinner.h"
#include "game/level/GameManager.h"
#include "game/level/LevelCompleted.h"
#include "game/level/LevelController.h"
#include "game/level/LevelFailedPopup.h"
#include "game/level/UIController.h"
#include "game/pixels/ItemsUnlock.h"
#include "game/pixels/PixelController.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerController.h"

namespace {

/// Footprint of a trigger box on `object`, or of `fallback` full size when it has none.
BotArea TriggerArea(const engine::Transform& object, engine::Vec3 fallback) {
    // The box's size and centre are in the object's own units, so both are scaled: a 2 x 1 x 2 box
    // at scale 1.5 covers 3 x 3 on the ground. The centre offset is also turned with the object.
    // `fallback` is used as it is, unscaled.
    engine::Vec3 size = fallback;
    engine::Vec3 centre = object.position();
    if (const auto* box = object.gameObject().GetComponent<engine::BoxCollider>()) {
        size = box->size * object.lossyScale();
        centre = object.position() + object.TransformDirection(box->center * object.lossyScale());
    }
    return BotArea::Box(centre, size, object.eulerAngles().y);
}

/// The whole number a label shows, if it shows one.
bool ReadNumber(const std::string& text, int& number) {
    const char* end = text.data() + text.size();
    // The number must fill the whole text: "12" passes, "12 left" does not. Empty text needs its
    // own test, since parsing it stops at the end without having read a digit.
    return std::from_chars(text.data(), end, number).ptr == end && !text.empty();
}

}  // namespace

void SceneSight::Look(BotView& view) {
    view.Clear();
    view.time = engine::Time::time();
    LookAtHero(view);
    LevelController* level = LevelController::Instance();
    if (level) view.level = level->gameObject();
    if (!view.present || !level) {
        // A hero without a level counts as nothing to see. The enemies of the last full look are
        // kept, so the next full look measures over the whole gap.
        view.present = false;
        return;
    }
    Walk(level->transform(), view);
    MeasureEnemies(view);
}

void SceneSight::LookAtHero(BotView& view) const {
    const PlayerController* hero = PlayerController::Instance();
    if (!hero || !hero->gameObject().activeInHierarchy()) return;
    view.present = true;
    view.hero = hero->transform().position();
    view.weapon = Known(hero->weaponType);
    if (const auto* store = hero->gameObject().GetComponent<PixelController>()) view.cubes = store->drawnPixel;
    const GameManager* flow = GameManager::Instance();
    view.over = hero->playerState == PlayerController::PlayerState::Dead ||
                (flow && flow->gameState == GameManager::GameState::S2GamePause);
    if (view.over) SeePlayButton(view);

    if (const Joystick* stick = hero->joystick.Get()) SeeRing(*stick, view);
}

BotWeapon SceneSight::Known(Hero::WeaponType weapon) {
    const WeaponKind* kind = WeaponKinds::Instance().Find(weapon);
    return kind ? kind->ForBot() : BotWeapon{.id = weapon};
}

void SceneSight::SeePlayButton(BotView& view) {
    const GameManager* flow = GameManager::Instance();
    const UIController* hud = flow ? flow->uiController.Get() : nullptr;
    if (!hud) return;
    const ResultPanel* panels[] = {hud->levelCompletedPopup.Get(), hud->levelFailedPopup.Get()};
    for (const ResultPanel* panel : panels) {
        const engine::Button* button = panel ? panel->playButton.Get() : nullptr;
        if (!button || !button->gameObject().activeInHierarchy()) continue;
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        view.playButtonShown = true;
        // The middle of the button, measured from its pivot: a 200 x 80 button with pivot (0, 0)
        // gives the local point (100, 40), a centred pivot gives (0, 0).
        view.playButton = rect->LocalToScreenPoint((engine::Vec2(0.5f) - rect->pivot) * rect->size());
        return;
    }
}

void SceneSight::SeeRing(const Joystick& stick, BotView& view) {
    const engine::RectTransform* ring = stick.background.Get();
    if (!ring) return;
    view.ringShown = ring->gameObject().activeInHierarchy();
    view.ringCentre = ring->LocalToScreenPoint(engine::Vec2(0.f));
    // Half the width in canvas units, brought to screen units: 300 wide at a factor of 0.5 gives
    // 75.
    view.ringRadius = ring->size().x * 0.5f * ring->scaleFactor();
}

void SceneSight::Walk(const engine::Transform& node, BotView& view) const {
    const engine::GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    // A tagged node is taken whole: the walk does not go on into its children, so a tag inside a
    // tagged group is not seen. Other nodes are only passed through.
    if (object.CompareTag("pixel")) {
        view.pixels.push_back({object.Id(), node.position()});
        return;
    }
    if (object.CompareTag("items")) return AddPad(node, view);
    if (object.CompareTag("van")) return AddBridge(node, view);
    if (object.CompareTag("enemies")) return AddEnemy(node, view);
    if (object.CompareTag("hazard") || object.CompareTag("spinner")) return AddHazard(node, view);
    if (object.CompareTag("Finish")) {
        view.hasFinish = true;
        view.finishId = object.Id();
        view.finish = TriggerArea(node, engine::Vec3(4.f, 2.f, 1.f));
        return;
    }
    for (int i = 0; i < node.childCount(); ++i) Walk(node.GetChild(i), view);
}

// The contact is the pad's child; the pad shows its weapon and a label with the price still to pay.
void SceneSight::AddPad(const engine::Transform& contact, BotView& view) const {
    const engine::Transform* pad = contact.parent();
    if (!pad) return;
    BotView::Pad seen;
    seen.id = pad->gameObject().Id();
    seen.area = TriggerArea(contact, engine::Vec3(2.f, 1.f, 2.f));
    // The weapon model on the pad shows what it offers.
    if (const auto* offer = pad->gameObject().GetComponent<ItemsUnlock>()) {
        seen.weapon = Known(offer->weaponType);
        // This price stands only for a pad without a label; a label's number replaces it below.
        seen.price = offer->unlockRequire;
    }
    const auto* label = pad->gameObject().GetComponentInChildren<engine::WorldText>();
    if (label && !ReadNumber(label->text, seen.price)) return;  // a label without a number: not for sale
    seen.price = std::max(seen.price, 1);
    view.pads.push_back(seen);
}

// The contact's parent holds the barrier ("block") and the deck ("van"); the barrier gone means built.
void SceneSight::AddBridge(const engine::Transform& contact, BotView& view) const {
    const engine::Transform* bridge = contact.parent();
    if (!bridge) return;
    BotView::Bridge seen;
    seen.id = bridge->gameObject().Id();
    seen.contact = TriggerArea(contact, engine::Vec3(4.f, 1.f, 1.f));
    const engine::Transform* block = bridge->Find("block");
    const engine::Transform* deck = bridge->Find("van");
    // A bridge without a deck is placed at its barrier, and without either at its contact.
    seen.deck = deck ? deck->position() : (block ? block->position() : contact.position());
    seen.built = !block || !block->gameObject().activeInHierarchy();
    view.builtBridges += seen.built ? 1 : 0;
    view.bridges.push_back(seen);
}

void SceneSight::AddEnemy(const engine::Transform& enemy, BotView& view) const {
    BotView::Enemy seen;
    seen.id = enemy.gameObject().Id();
    seen.position = enemy.position();
    seen.scale = enemy.lossyScale().x;
    const LevelController* level = LevelController::Instance();
    // The level marks the boss by the node above the enemy, so the parent is compared, not the
    // enemy itself.
    seen.boss = level && enemy.parent() && level->bossTransform == enemy.parent();
    // Its broad build shows it.
    seen.heavy = enemy.gameObject().GetComponent<Brute>() != nullptr;
    view.enemies.push_back(seen);
}

// The burning strip shows its edges; a spinner's circle is painted on the ground round its post.
void SceneSight::AddHazard(const engine::Transform& obstacle, BotView& view) const {
    BotView::Hazard seen;
    seen.id = obstacle.gameObject().Id();
    if (const auto* strip = obstacle.gameObject().GetComponent<Hazard>()) {
        // `half` holds half extents, its y running along the strip's z: (1.5, 0.5) becomes 3 by 1,
        // with no height.
        seen.area = BotArea::Box(obstacle.position(), engine::Vec3(strip->half.x * 2.f, 0.f, strip->half.y * 2.f),
                                 obstacle.eulerAngles().y);
    } else if (const auto* spinner = obstacle.gameObject().GetComponent<Spinner>()) {
        seen.area.centre = obstacle.position();
        // A length of 4 reaches 2 from the post, and the touch distance is added to that.
        seen.radius = spinner->length / 2.f + Spinner::TouchDistance;
    } else {
        return;
    }
    view.hazards.push_back(seen);
}

void SceneSight::MeasureEnemies(BotView& view) {
    const double dt = view.time - previousTime_;
    // Before the first full look there is no earlier time (-1), and a step of zero cannot be
    // divided by; velocities then stay as the walk left them.
    if (previousTime_ >= 0.0 && dt > 1e-6) {
        for (BotView::Enemy& enemy : view.enemies) {
            auto before = std::find_if(previous_.begin(), previous_.end(),
                                       [&](const BotView::Enemy& old) { return old.id == enemy.id; });
            if (before == previous_.end()) continue;
            // A hit shrinks an enemy but not its reach: remember the size it had.
            enemy.scale = std::max(enemy.scale, before->scale);
            // Only ground movement counts: 0.3 along x in 0.1 seconds is a velocity of 3, whatever
            // the height did.
            engine::Vec3 moved = enemy.position - before->position;
            moved.y = 0.f;
            enemy.velocity = moved / static_cast<float>(dt);
        }
    }
    // Stored after the loop, so the remembered size carries on: scales of 1, 0.8 and 0.9 on
    // successive timed looks are all seen as 1.
    previous_.assign(view.enemies.begin(), view.enemies.end());
    previousTime_ = view.time;
}
