#include "game/pixels/BridgeController.h"
