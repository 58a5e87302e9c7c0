#pragma once
// A damaging volume a designer may place: every object tagged "enemies" that enters its trigger takes
// one hit per entry; anything else is ignored.
#include "engine/Behaviour.h"
#include "engine/Collider.h"

class RocketDame : public engine::Behaviour {
protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
