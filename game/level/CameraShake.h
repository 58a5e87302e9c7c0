#pragma once
// A light shake of the main camera for a blow the player should feel (an enemy hit, an enemy bursting).
// Blows add to a shake amount that dies away in real time; the camera's follower adds Offset() to where
// it stands, so the shake never drifts the view. One per gameplay scene, on the camera's object; game
// code asks for a shake through Kick, which does nothing while there is none.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class CameraShake : public engine::Behaviour {
public:
    /// How far the camera moves at a full shake (1), and how much of a full shake dies away in a second.
    /// [Units: wu; 1/s]
    static constexpr float FullOffset = 0.35f;
    static constexpr float FadePerSecond = 3.f;
    /// How fast it shakes. [Units: Hz]
    static constexpr float Frequency = 18.f;

    /// The camera's shake of the gameplay scene loaded last, or nullptr once it is gone.
    static CameraShake* Instance();
    /// Adds `amount` (a hit 0.25, a burst 0.5) to the shake, which never passes 1.
    static void Kick(float amount);

    /// The shake now, 0 (still) to 1.
    float amount() const { return shake; }
    /// Where the shake puts the camera now, from where it would stand. [Units: wu]
    engine::Vec3 Offset() const;

protected:
    void Awake() override;
    void Update() override;

private:
    float shake = 0.f;
    /// Real time the shake has run, for its wave. [Units: s]
    float phase = 0.f;
    static engine::Ref<CameraShake> _instance;
};
