#include "game/enemies/Boss.h"
