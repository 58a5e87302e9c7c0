/*
 * Turns contacts into a store of pixels and spends it again. Touch takes each contact: a pixel
 * raises totalPixel and sometimes drawnPixel, while a bridge or pad takes whole cubes through
 * TakeTopCube. drawnPixel decides what can be paid; pixelDrawn only mirrors it with objects and
 * may be shorter or hold dead references. ShowGrowingCube reads the counts and the anchor, so it
 * must run after they change. Payments finish in routines that look their target up again after a
 * wait.
 */
#include "game/pixels/PixelController.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/level/Hero.h"
#include "game/pixels/BridgeItem.h"
#include "game/pixels/ItemsUnlock.h"
#include "game/pixels/PickedPixel.h"
#include "game/pixels/PixelItem.h"
#include "game/pixels/UsedPixel.h"
#include "services/MySound.h"

void PixelController::Awake() {
    if (stackPixel) return;
    engine::Log::Error("[PixelController] '" + gameObject().name() +
                       "' has no column anchor (stackPixel) to draw its cubes under; the hero is refused");
    // Switched off at once, so that no contact counts a pixel before the object goes.
    SetEnabled(false);
    engine::GameObject::Destroy(&gameObject());
}

void PixelController::Start() {
    if (engine::Transform* anchor = stackPixel.Get()) engine::Tween::Scale(*anchor, engine::Vec3(1.f), 0.f);
    // Kept for RestartPixel, since RedrawPixel overwrites stackPixel.
    originStackPixel = stackPixel;
}

void PixelController::OnTriggerEnter(engine::Collider& other) { Touch(other); }

void PixelController::Touch(engine::Collider& other) {
    if (HeroIsDead()) return;
    engine::GameObject& touched = other.gameObject();
    if (touched.CompareTag("pixel")) {
        AddPixel();
        PlayPickup();
        ShowPickupFlight(touched);
        touched.SetActive(false);
        return;
    }
    // Only whole cubes pay. With a pixelRate of 10 and 10 pixels held, drawnPixel is still 0 and
    // bridges and pads are ignored; the eleventh pixel makes the first cube spendable.
    if (drawnPixel <= 0) return;
    if (touched.CompareTag("van"))
        BuildBridge(touched);
    else if (touched.CompareTag("items"))
        CheckUnlockItem(touched);
}

// The comparison is strict, so a cube comes with the pixel after its last one: at a rate of 10, at
// pixels 11 and 21, which leaves 1 pixel for the growing cube. drawnPixel rises even if no cube
// object could be made.
void PixelController::AddPixel() {
    if (HeroIsDead()) return;
    ++totalPixel;
    // 64 bits: a large rate times the cube count must not wrap.
    if (totalPixel > std::int64_t{pixelRate} * (drawnPixel + 1)) {
        ++drawnPixel;
        if (engine::Transform* anchor = stackPixel.Get()) DrawPixel(*anchor, drawnPixel);
    }
    ShowGrowingCube();
}

void PixelController::PlayPickup() {
    // Asked even when no sound can play, because Pick also advances the run: three pixels in one
    // frame give one sound, and the next pickup within the gap is three semitones up.
    const std::optional<float> pitch = chime.Pick(engine::Time::time(), engine::Time::frameCount());
    MySound* sound = MySound::Instance.Get();
    if (pitch && sound) sound->PlaySound(MySound::PickPixel, *pitch);
}

void PixelController::ShowPickupFlight(const engine::GameObject& pixel) {
    if (pickedPiecePrefab.empty()) return;
    const engine::Transform* holder = pixel.transform().parent();
    if (holder && holder->gameObject().GetComponent<PixelPiece>()) return;
    engine::GameObject* piece = engine::Templates::Instantiate(pickedPiecePrefab, PieceParent());
    if (auto* flight = piece ? piece->GetComponent<PickedPixel>() : nullptr)
        flight->Launch(pixel.transform().position());
}

// Slots fill a stack upwards, then the next lane, then the row behind. Slot 8 has index 7, so row
// 1 of stack 2, and stands at (0.4, -0.8, 0). Slot 10 opens stack 3, back in the middle at (0,
// -1.2, -0.4).
engine::Vec3 PixelController::SlotPosition(std::int32_t slot) {
    const std::int32_t index = std::max(slot, 1) - 1;
    const std::int32_t row = index % FoldRows;
    const std::int32_t stack = index / FoldRows;
    // The first stack of a row in the middle, the next to its left, then to its right, and so on out.
    const std::int32_t lane = stack % Lanes;
    const float side = static_cast<float>((lane + 1) / 2) * (lane % 2 ? -1.f : 1.f);
    return engine::Vec3(StackSpacing * side, SlotHeight * static_cast<float>(row + 1 - AnchorSlot),
                        -StackSpacing * static_cast<float>(stack / Lanes));
}

// At a rate of 10, 1 pixel gives 0.305 and 10 pixels give 0.8, so the step to a full-size cube
// stays visible. A count above the rate is held at 0.8.
float PixelController::GrowingScale(std::int32_t pixels, std::int32_t rate) {
    if (rate <= 0 || pixels <= 0) return 0.f;
    const float share = static_cast<float>(std::min(pixels, rate)) / static_cast<float>(rate);
    return 0.25f + 0.55f * share;
}

void PixelController::ShowGrowingCube() {
    const std::int64_t shortOfCube = std::int64_t{totalPixel} - std::int64_t{pixelRate} * drawnPixel;
    engine::Transform* anchor = stackPixel.Get();
    if (pixelRate <= 0 || shortOfCube <= 0 || !anchor) {
        engine::GameObject::Destroy(growingCube.Get());
        growingCube = {};
        return;
    }
    engine::GameObject* cube = growingCube.Get();
    // Once RedrawPixel or RestartPixel has changed the anchor, the old cube hangs under the wrong
    // parent and is replaced, not moved.
    if (cube && cube->transform().parent() != anchor) {
        engine::GameObject::Destroy(cube);
        cube = nullptr;
    }
    if (!cube) {
        cube = engine::Templates::Instantiate(pixelPrefab, anchor);
        if (!cube) return;
        cube->SetName("GrowingCube");
        growingCube = *cube;
    }
    engine::Transform& placed = cube->transform();
    placed.SetLocalPosition(SlotPosition(drawnPixel + 1));
    placed.SetLocalRotation(engine::Math::Identity());
    placed.SetLocalScale(engine::Vec3(GrowingScale(static_cast<std::int32_t>(shortOfCube), pixelRate)));
}

void PixelController::DrawPixel(engine::Transform& stackParent, std::int32_t slot) {
    engine::GameObject* cube = engine::Templates::Instantiate(pixelPrefab, &stackParent);
    if (!cube) return;
    engine::Transform& placed = cube->transform();
    placed.SetLocalPosition(SlotPosition(slot));
    placed.SetLocalRotation(engine::Math::Identity());
    placed.SetLocalScale(engine::Vec3(1.f));
    pixelDrawn.emplace_back(cube);
}

void PixelController::RemovePixelItem(engine::Vec3 itemPos) { TakeTopCube(itemPos); }

void PixelController::RemovePixelBridge(engine::Vec3 itemPos) { TakeTopCube(itemPos); }

// At a rate of 10, 23 pixels with 2 cubes become 13 with 1: the 3 loose pixels survive, and the
// growing cube drops into the freed slot.
void PixelController::TakeTopCube(engine::Vec3 itemPos) {
    if (drawnPixel <= 0) return;
    --drawnPixel;
    totalPixel = std::max(totalPixel - pixelRate, 0);
    // Where the cube stood; the hero's own position for a cube that was never drawn or is gone.
    engine::Vec3 startPos = transform().position();
    if (!pixelDrawn.empty()) {
        if (engine::GameObject* cube = pixelDrawn.back().Get()) {
            startPos = cube->transform().position();
            engine::GameObject::Destroy(cube);
        }
        // Popped even when the reference is dead, so that the list shortens along with drawnPixel.
        pixelDrawn.pop_back();
    }
    ShowGrowingCube();
    CreatePixel(startPos, itemPos);
}

void PixelController::CreatePixel(engine::Vec3 startPos, engine::Vec3 itemPos) {
    if (pixelRate <= 0) return;
    engine::Transform* parent = PieceParent();
    const engine::Vec3 launch = startPos + engine::Vec3(0.f, PieceLift, 0.f);
    for (std::int32_t k = 0; k < pixelRate; ++k) {
        engine::GameObject* piece = engine::Templates::Instantiate(pixelPiecePrefab, parent);
        if (!piece) return;
        piece->transform().SetPosition(launch);
        if (auto* used = piece->GetComponent<UsedPixel>()) used->ActivePixel(k, itemPos);
    }
}

void PixelController::RedrawPixel(engine::Transform& stack) {
    // The cubes under the old anchor stay there, no longer tracked.
    pixelDrawn.clear();
    for (std::int32_t slot = 1; slot <= drawnPixel; ++slot) DrawPixel(stack, slot);
    // Set before ShowGrowingCube, which compares the growing cube's parent with it.
    stackPixel = stack;
    ShowGrowingCube();
}

// The counts go to zero before ShowGrowingCube, which then removes the growing cube. Cubes that
// RedrawPixel left under an earlier anchor are not in pixelDrawn and stay untouched.
void PixelController::RestartPixel() {
    for (const auto& cube : pixelDrawn) engine::GameObject::Destroy(cube.Get());
    pixelDrawn.clear();
    stackPixel = originStackPixel;
    drawnPixel = 0;
    totalPixel = 0;
    ShowGrowingCube();
}

// Works from totalPixel, so pixels shown only by the growing cube are scattered too. Counts and
// column stay as they are; a second call would scatter the same number again.
void PixelController::ReleaseStackPixel() {
    if (totalPixel <= 0) return;
    engine::Transform* parent = PieceParent();
    const engine::Vec3 at = transform().position();
    for (std::int32_t i = 0; i < totalPixel; ++i) {
        engine::GameObject* piece = engine::Templates::Instantiate(pixelItemPrefab, parent);
        if (!piece) return;
        if (auto* loose = piece->GetComponent<PixelItem>()) loose->Release(at);
    }
}

// --- payments ---

void PixelController::CheckUnlockItem(engine::GameObject& itemObject) {
    engine::Transform* holder = itemObject.transform().parent();
    ItemsUnlock* pad = holder ? holder->gameObject().GetComponent<ItemsUnlock>() : nullptr;
    if (!pad) return;
    // Payments already running cover the whole price: this contact takes nothing.
    if (pad->IsPaying() && pad->OpenPrice() <= 0) return;
    const std::int32_t number = std::min(pad->OpenPrice(), drawnPixel);
    RemovePixel(number, itemObject.transform().position(), *pad);
}

// The wait depends on the size of the payment and is the same for all its steps: 0.4 s for 1 cube,
// 0.25 s for 4, 0.1 s from 7 on. For 3 cubes, one goes now and the routine runs three times, with
// 2, 1 and 0 left to take.
void PixelController::RemovePixel(std::int32_t number, engine::Vec3 itemPos, ItemsUnlock& item) {
    RemovePixelItem(itemPos);
    const float time = std::max(0.4f - 0.05f * static_cast<float>(number - 1), 0.1f);
    // Every step of the chain, including the one of a payment of 0 cubes, lowers the price once.
    item.AddPaymentSteps(std::max(number, 1));
    StartRoutine(UnlockItem(engine::Ref<ItemsUnlock>(item), time, number - 1, itemPos));
}

engine::Routine PixelController::UnlockItem(engine::Ref<ItemsUnlock> item, float time, std::int32_t number,
                                            engine::Vec3 itemPos) {
    co_await engine::WaitForSeconds(time);
    ItemsUnlock* pad = item.Get();
    if (!pad) co_return;
    pad->ScaleItemCost();
    // The last run takes no cube; it only pulses for the one taken before it.
    if (number < 1) co_return;
    if (drawnPixel <= 0) {
        // The column ran dry (another payment took the cubes): this payment ends here, and the price
        // drops only for the cubes it took.
        pad->CancelPaymentSteps(number);
        co_return;
    }
    RemovePixelItem(itemPos);
    StartRoutine(UnlockItem(item, time, number - 1, itemPos));
}

// Relies on Touch having checked that there is a cube: on an empty column TakeTopCube returns
// without taking one, and the bridge would be built all the same. The bridge is marked paid at
// once, ahead of the delayed build.
void PixelController::BuildBridge(engine::GameObject& bridgeItem) {
    BridgeItem* bridge = bridgeItem.GetComponent<BridgeItem>();
    if (!bridge || !bridge->TakesPayment()) return;
    bridge->MarkPaid();
    RemovePixelBridge(bridgeItem.transform().position());
    StartRoutine(BuildBridge(engine::Ref<BridgeItem>(bridge)));
}

engine::Routine PixelController::BuildBridge(engine::Ref<BridgeItem> bridgeController) {
    co_await engine::WaitForSeconds(BridgeBuildDelay);
    if (BridgeItem* bridge = bridgeController.Get()) bridge->BuildBridge();
}

engine::Transform* PixelController::PieceParent() {
    Hero* hero = Hero::Instance();
    return hero ? hero->pixelParent.Get() : nullptr;
}

bool PixelController::HeroIsDead() {
    const Hero* hero = Hero::Instance();
    return hero && hero->playerState == Hero::PlayerState::Dead;
}
