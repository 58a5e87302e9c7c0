#pragma once
// Where this build keeps the game's resources and generated sounds, as the game's executable names them
// to the engine (build settings of the benchmark executable); for benchmarks that run game content.
#include <filesystem>

#include "engine/Engine.h"

class GameFolders {
public:
    /// The source tree's `content/resources`.
    static std::filesystem::path Resources();
    /// The build's `sounds/`.
    static std::filesystem::path Sounds();
    /// Names both in `options`.
    static void AddTo(engine::EngineOptions& options);
};
