#pragma once
// A weapon pad: shows a weapon and its price in cubes of the hero's column. Each payment step pulses the
// price label, lowers the price by one and plays the pad's payment sound; at zero the pad greys out,
// hides its label and weapon, stops taking contacts and turns the hero into its weapon. While the hero
// carries the whole price and no payment runs, the pad glows on and off: its holder brightens and its
// label turns gold, so the player sees at a glance which pads he can buy.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Primitive.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/WorldText.h"
#include "game/level/Hero.h"

class PixelController;

class ItemsUnlock : public engine::Behaviour {
public:
    /// Material the holder gets when the pad unlocks.
    static constexpr const char* UnlockedMaterial = "Materials/Gray";
    /// The glow of an affordable pad: its rate, and how far towards white the holder brightens at its
    /// peak. [Units: 1/s]
    static constexpr float GlowRate = 2.5f;
    static constexpr float GlowStrength = 0.45f;
    /// The label's colour while the pad glows.
    static constexpr engine::Color AffordableLabel{1.f, 0.86f, 0.25f, 1.f};
    /// Pitch of the payment sound at the first price drop, and how much higher each next one is, up to
    /// the highest.
    static constexpr float FirstPayPitch = 1.f;
    static constexpr float PayPitchStep = 0.06f;
    static constexpr float HighestPayPitch = 1.6f;

    // --- set by the designer ---
    /// The weapon model shown on the pad; hidden when the pad unlocks.
    engine::Ref<engine::Transform> item;
    /// The pad's contact object (tagged "items"); written "Untagged" when the pad unlocks.
    engine::Ref<engine::GameObject> contactObject;
    /// Price still to pay, in cubes; each completed payment step lowers it by one.
    std::int32_t unlockRequire = 0;
    /// The label that shows unlockRequire.
    engine::Ref<engine::WorldText> itemCost;
    /// The label's object: faces the camera, pulses on every payment step, hidden on unlock.
    engine::Ref<engine::GameObject> itemCostObject;
    Hero::WeaponType weaponType = Hero::WeaponType::Gun;
    /// The pad holder's shape; gets the grey material on unlock.
    engine::Ref<engine::Primitive> holderMeshRenderer;

    /// One payment step's label pulse; when it has shrunk, the price drops (Unlocking).
    void ScaleItemCost();
    /// Lowers the price by one and unlocks the pad at zero.
    void Unlocking();

    // Payments running at once share the pad: each new one is computed from the price that the running
    // ones do not already cover, so that the cubes taken never exceed the price.
    /// Price not covered by the payment steps still to come. [Units: cubes]
    std::int32_t OpenPrice() const { return unlockRequire - stepsToCome; }
    /// A payment is running: some of its price drops are still to come.
    bool IsPaying() const { return stepsToCome > 0; }
    /// A payment has started that will lower the price `steps` times.
    void AddPaymentSteps(std::int32_t steps) { stepsToCome += steps; }
    /// A payment ended early (the column ran dry): `steps` of its price drops will not come.
    void CancelPaymentSteps(std::int32_t steps);
    /// The hero carries the whole open price, the pad is neither paid nor being paid: it glows.
    bool Affordable() const { return affordable; }

protected:
    void Start() override;
    void Update() override;

private:
    static constexpr float PulseScale = 0.8f;
    /// Length of each half of the pulse. [Units: s]
    static constexpr float PulseTime = 0.2f;

    /// Greys the pad out, hides its label and weapon and takes its contact out of the dispatch.
    void Unlocked();
    void UpdateText();
    /// Turns the label towards the main camera (found by its tag "MainCamera").
    void FaceCamera();
    /// Finds out whether the hero can buy the pad now, and glows while he can.
    void Glow();
    bool HeroCanPay();
    /// Puts the holder and label colours at `glow` (0: their own, 1: the brightest).
    void ShowGlow(float glow);

    /// The camera the label faces; looked up again while there is none.
    engine::Ref<engine::Transform> mainCamera;
    /// Price drops that running payments will still make. [Units: cubes]
    std::int32_t stepsToCome = 0;
    /// Unlocked() has run: later price drops unlock nothing again.
    bool isUnlocked = false;
    bool affordable = false;
    /// Time the pad has glowed, for the phase of the glow. [Units: s]
    float glowTime = 0.f;
    /// The holder's and the label's own colours, read before the first frame.
    engine::Color holderColor{1.f};
    engine::Color labelColor{1.f};
    /// The hero's pixel store; looked up again while there is none.
    engine::Ref<PixelController> heroPixels;
    /// Price drops so far, for the pitch of the payment sound.
    std::int32_t drops = 0;
};
