#pragma once
// Marks a bridge's root object for the designer; it has no fields and does nothing.
#include "engine/Behaviour.h"

class BridgeController : public engine::Behaviour {};
