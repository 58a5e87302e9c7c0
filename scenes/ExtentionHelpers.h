#pragma once
// Small conveniences on the framework's enumerations.
#include <string>

#include "scenes/SceneID.h"

namespace Kembra {

class ExtentionHelpers {
public:
    /// The engine scene name of `scene` (SceneNames::GetSceneName).
    static std::string GetName(SceneID scene);
};

}  // namespace Kembra
