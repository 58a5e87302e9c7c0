#pragma once
// Marks a boss; it has no fields and no effect.
#include "engine/Behaviour.h"

class Boss : public engine::Behaviour {};
