#pragma once
// The engine scene name of each game scene. The game's own table holds "GameManager" and "Gameplay";
// scenes beyond END (tools, tests, later content) are added with AddScene and looked up the same way.
#include <map>
#include <string>
#include <vector>

#include "scenes/SceneID.h"

namespace Kembra {

class SceneNames {
public:
    /// Indexed by SceneID; exactly "GameManager" and "Gameplay".
    static const std::vector<std::string> ScenesNameArray;
    static constexpr const char* INVALID_SCENE = "InvalidScene";

    /// The entry for `scene` when 1 <= scene < the table's length (or an added scene), else "InvalidScene".
    static std::string GetSceneName(SceneID scene);
    /// Names a scene id past END. Ids up to END, and empty names, are refused.
    static void AddScene(SceneID scene, std::string name);
    /// The added scene whose name is `name`, or END.
    static SceneID FindAddedScene(const std::string& name);

private:
    /// Scenes past END, by id.
    static std::map<int, std::string>& added();
};

}  // namespace Kembra
