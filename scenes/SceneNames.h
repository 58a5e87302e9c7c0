#pragma once
// The engine scene name of each game scene. The game's own table holds "GameManager" and "Gameplay".
// The lookups also work over another table indexed by SceneID: a scene manager's own, which may name
// scenes past END (tools, tests).
#include <string>
#include <vector>

#include "scenes/SceneID.h"

namespace Kembra {

class SceneNames {
public:
    /// Indexed by SceneID; exactly "GameManager" and "Gameplay".
    static const std::vector<std::string> ScenesNameArray;
    static constexpr const char* INVALID_SCENE = "InvalidScene";

    /// The entry for `scene` when 1 <= scene < the table's length, else "InvalidScene".
    static std::string GetSceneName(SceneID scene);
    /// The same rule over `table`, whose entry at END (and any empty one) names no scene.
    static std::string GetSceneName(SceneID scene, const std::vector<std::string>& table);
    /// The id whose entry in `table` is `name` (exact, case-sensitive), END's own entry left out; END
    /// when none is.
    static SceneID FindScene(const std::vector<std::string>& table, const std::string& name);
};

}  // namespace Kembra
