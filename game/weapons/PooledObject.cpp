#include "game/weapons/PooledObject.h"
