/*
 * Runs a pad's price countdown and the glow that shows it can be bought. AddPaymentSteps reserves
 * price drops, ScaleItemCost plays one, and after the shrink Unlocking lowers the price and the
 * reserved steps together; at zero Unlocked closes the pad before the hero receives the weapon.
 * Update works from the same two counters, so the glow stops as soon as steps are reserved.
 */
#include "game/pixels/ItemsUnlock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/pixels/Material.h"
#include "game/pixels/PixelController.h"
#include "services/MySound.h"

namespace {

constexpr float TwoPi = 6.28318530718f;

/// The first active object tagged "MainCamera" at or below `at`.
engine::Transform* FindCameraBelow(engine::Transform& at) {
    // An inactive object ends the search of its whole branch, so a camera under a hidden parent is
    // not found.
    if (!at.gameObject().activeInHierarchy()) return nullptr;
    if (at.gameObject().CompareTag("MainCamera")) return &at;
    for (int i = 0; i < at.childCount(); ++i)
        if (engine::Transform* found = FindCameraBelow(at.GetChild(i))) return found;
    return nullptr;
}

engine::Transform* FindCameraIn(const engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (engine::Transform* found = FindCameraBelow(root->transform())) return found;
    return nullptr;
}

/// The main camera: the first active object tagged "MainCamera" in the loaded scenes, then in the scene
/// kept across loads.
engine::Transform* FindMainCamera() {
    for (int i = 0; i < engine::SceneLoader::sceneCount(); ++i)
        if (engine::Transform* found = FindCameraIn(engine::SceneLoader::GetSceneAt(i))) return found;
    return FindCameraIn(engine::SceneLoader::dontDestroyOnLoadScene());
}

}  // namespace

void ItemsUnlock::Start() {
    UpdateText();
    // Both colours are read before Update can tint them; ShowGlow blends from these copies, so the
    // tint does not build up from frame to frame.
    if (const engine::Primitive* holder = holderMeshRenderer.Get()) holderColor = holder->color;
    if (const engine::WorldText* label = itemCost.Get()) labelColor = label->color;
}

void ItemsUnlock::Update() {
    FaceCamera();
    Glow();
}

void ItemsUnlock::Glow() {
    const bool was = affordable;
    affordable = !isUnlocked && !IsPaying() && HeroCanPay();
    if (!affordable) {
        glowTime = 0.f;
        // The own colours are put back once, on the change to not affordable; after that the pad's
        // colours are left alone.
        if (was) ShowGlow(0.f);
        return;
    }
    // With GlowRate 2.5 one cycle lasts 0.4 s: the glow is 0 at 0 s, 1 at 0.2 s and 0 again at 0.4
    // s.
    glowTime += engine::Time::deltaTime();
    // From its own colours up to the brightest and back, starting at its own.
    ShowGlow(0.5f - 0.5f * std::cos(TwoPi * GlowRate * glowTime));
}

bool ItemsUnlock::HeroCanPay() {
    Hero* hero = Hero::Instance();
    if (!hero || hero->playerState == Hero::PlayerState::Dead) return false;
    // The store is looked up again when the hero is a different object from the one it was found
    // on.
    if (heroPixels.IsNone() || &heroPixels->gameObject() != &hero->gameObject())
        heroPixels = hero->gameObject().GetComponent<PixelController>();
    const PixelController* store = heroPixels.Get();
    // At least one pixel is needed even when the open price is 0 or less.
    return store && store->drawnPixel >= std::max(OpenPrice(), 1);
}

void ItemsUnlock::ShowGlow(float glow) {
    // At full glow a channel of 0.2 becomes 0.2 + 0.8 * 0.45 = 0.56. The label does not blend: it
    // is gold for any glow above 0.
    if (engine::Primitive* holder = holderMeshRenderer.Get())
        holder->color = holderColor + (engine::Color(1.f) - holderColor) * (GlowStrength * glow);
    if (engine::WorldText* label = itemCost.Get()) label->color = glow > 0.f ? AffordableLabel : labelColor;
}

void ItemsUnlock::FaceCamera() {
    engine::GameObject* label = itemCostObject.Get();
    if (!label) return;
    if (mainCamera.IsNone()) mainCamera = FindMainCamera();
    if (const engine::Transform* camera = mainCamera.Get())
        label->transform().LookAt(camera->position(), engine::Math::Up());
}

// With or without a label the price drops PulseTime after the call, so the countdown keeps its
// pace; the label's growth back runs after the drop.
void ItemsUnlock::ScaleItemCost() {
    engine::GameObject* label = itemCostObject.Get();
    const engine::Ref<ItemsUnlock> self(this);
    if (!label) {
        // No label to pulse: the price still drops when the pulse would have shrunk it.
        engine::Tween::Delay(
            PulseTime,
            [self] {
                if (ItemsUnlock* pad = self.Get()) pad->Unlocking();
            },
            &gameObject());
        return;
    }
    engine::Tween::Scale(label->transform(), engine::Vec3(PulseScale), PulseTime).OnComplete([self] {
        ItemsUnlock* pad = self.Get();
        if (!pad) return;
        if (engine::GameObject* shrunk = pad->itemCostObject.Get())
            engine::Tween::Scale(shrunk->transform(), engine::Vec3(1.f), PulseTime);
        pad->Unlocking();
    });
}

void ItemsUnlock::Unlocking() {
    // Lowered together with the price, so OpenPrice stays the same during a payment: price 10 with
    // 4 steps leaves 6 open, and after one drop 9 - 3 is still 6.
    stepsToCome = std::max(stepsToCome - 1, 0);
    --unlockRequire;
    UpdateText();
    // The pitch climbs from 1.0 by 0.06 a drop and reaches its cap of 1.6 at the eleventh, when
    // `drops` is 10.
    if (MySound* sound = MySound::Instance.Get())
        sound->PlaySound(MySound::PadPay,
                         std::min(FirstPayPitch + PayPitchStep * static_cast<float>(drops), HighestPayPitch));
    ++drops;
    // A drop that comes after the unlock still counts and sounds, but does not hand out the weapon
    // again.
    if (unlockRequire > 0 || isUnlocked) return;
    Unlocked();
    if (Hero* hero = Hero::Instance()) hero->UnlockItem(weaponType);
}

// Gives the reserved cubes back to the open price: price 10 with 4 steps leaves 6 open, and
// cancelling 2 makes it 8.
void ItemsUnlock::CancelPaymentSteps(std::int32_t steps) { stepsToCome = std::max(stepsToCome - steps, 0); }

void ItemsUnlock::Unlocked() {
    isUnlocked = true;
    // Cleared here so that the next Glow sees no change; otherwise it would write holderColor back
    // over the white set below.
    affordable = false;
    ShowGlow(0.f);
    if (engine::GameObject* label = itemCostObject.Get()) label->SetActive(false);
    if (engine::Transform* model = item.Get()) model->gameObject().SetActive(false);
    if (engine::GameObject* contact = contactObject.Get()) contact->SetTag("Untagged");
    engine::Primitive* holder = holderMeshRenderer.Get();
    // If the material cannot be loaded, the holder keeps the own colour that ShowGlow has just
    // restored.
    if (!holder || !Material::Load(UnlockedMaterial)) return;
    holder->material = UnlockedMaterial;
    // The material takes the place of the holder's own colour, as a new material does.
    holder->color = engine::Color(1.f);
}

void ItemsUnlock::UpdateText() {
    if (engine::WorldText* label = itemCost.Get()) label->text = std::to_string(unlockRequire);
}
