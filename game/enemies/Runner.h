#pragma once
// A runner's movement role: an ordinary enemy's chase, knock-back and contact, and the call it gives as
// it first sets off, so that a pack that wakes behind the hero is heard before it is seen.
#include "game/enemies/EnemyNavMesh.h"

class Runner : public EnemyNavMesh {
protected:
    void OnWake() override;
};
