#pragma once
// Marks an object that the gameplay pool hands out again and again; it has no fields and no behaviour.
#include "engine/Behaviour.h"

class PooledObject : public engine::Behaviour {};
