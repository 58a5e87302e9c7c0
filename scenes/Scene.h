#pragma once
// A full-screen view: one of the scenes the manager keeps in its visible list. Not to be confused with
// engine::Scene, the engine's loaded scene file.
#include "scenes/SceneBase.h"

namespace Kembra {

class Scene : public SceneBase {};

}  // namespace Kembra
