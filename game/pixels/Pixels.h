#pragma once
// A group of loose pixel pieces (its children) with a one-shot collection timer. Nothing arms the timer
// and collecting changes none of the pieces: the group keeps its designer delay for later use.
#include "engine/Behaviour.h"

class Pixels : public engine::Behaviour {
public:
    /// Delay of the collection timer. [Units: s]
    float timeToCollect = 2.f;
    /// Time counted since the timer was armed; not reset when it fires. [Units: s]
    float countTime = 0.f;
    /// The timer is armed.
    bool isActive = false;

    /// Arms the timer.
    void Init() { isActive = true; }

protected:
    void Update() override;

private:
    /// Walks the group's pieces; changes none of them.
    void CollectPixels();
};
