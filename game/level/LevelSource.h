#pragma once
// Where the level flow's levels come from. The flow asks for level N by its number and gets the level's
// object tree, placed under the gameplay view; which file or generator makes level N, and what a level
// holds, is the source's business (content's CampaignLevels).
#include "engine/GameObject.h"
#include "engine/Transform.h"

class LevelSource {
public:
    virtual ~LevelSource() = default;
    /// Builds level `number` under `parent` (the scene root when null), with a LevelController on its
    /// root; nullptr, after a log line saying why, when there is no such level. [Limit: number >= 1]
    virtual engine::GameObject* Place(int number, engine::Transform* parent) = 0;
};
