#pragma once
// The finish's celebration, on the finish volume (tagged "Finish"): the first time the hero (tagged
// "Player") enters it, every burst of confetti plays once. It changes nothing of the play: the hero's
// own contact with the volume completes the level.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"

class FinishGate : public engine::Behaviour {
public:
    /// The bursts played when the hero crosses; set by the level builder.
    std::vector<engine::Ref<engine::ParticleSystem>> bursts;

    /// The hero has crossed and the bursts have played.
    bool crossed() const { return _crossed; }

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool _crossed = false;
};
