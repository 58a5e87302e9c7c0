#pragma once
// Identity of a game scene; also the index into SceneNames' table of engine scene names.

namespace Kembra {

enum class SceneID {
    /// The boot scene: it has no loadable name and is never opened through the scene manager.
    GameManager = 0,
    Gameplay = 1,
    /// No scene; in a close request it stands for the top scene.
    END = 2,
};

}  // namespace Kembra
