/*
 * Gives a scene's engine name by forwarding to the SceneNames table.
 */
#include "scenes/ExtentionHelpers.h"

#include "scenes/SceneNames.h"

namespace Kembra {

std::string ExtentionHelpers::GetName(SceneID scene) { return SceneNames::GetSceneName(scene); }

}  // namespace Kembra
