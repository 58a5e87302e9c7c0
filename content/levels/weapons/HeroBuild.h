#pragma once
// The hero as a weapon's description gets him while the "Hero" template builds him: his root ("Player"),
// his controller (to which the weapon adds its body, HeroBody) and the model node that turns with the
// hand guns (`PlayerController::player`). The template makes the rest (his controller, pixel store,
// agent, aim points, switch effects) and the bodies of every registered weapon in registry order.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/player/PlayerController.h"

struct HeroBuild {
    engine::GameObject& root;
    PlayerController& hero;
    /// "Model": the node the hand guns' body stands in.
    engine::Transform& model;
};
