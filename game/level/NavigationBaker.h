#pragma once
// A behaviour the level designer may place on a level's objects; it carries no data and does nothing.
// The level's mesh is baked by its LevelController.
#include "engine/Behaviour.h"

class NavigationBaker : public engine::Behaviour {};
