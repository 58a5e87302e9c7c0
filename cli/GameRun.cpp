#include "cli/GameRun.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

#include "backends/AnalyticsBackend.h"
#include "cli/LevelsCommand.h"
#include "content/BootScene.h"
#include "content/GameplayScene.h"
#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "game/level/GameManager.h"

GameRun::GameRun(RunOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

long long GameRun::FrameLimit() const {
    engine::EngineOptions defaults;
    long long bySeconds = options_.maxSeconds
                              ? static_cast<long long>(std::ceil(*options_.maxSeconds / defaults.fixedDeltaTime - 1e-6))
                              : DefaultFrames;
    if (options_.frames && options_.maxSeconds) return std::min(*options_.frames, bySeconds);
    if (options_.frames) return *options_.frames;
    return bySeconds;
}

bool GameRun::LevelsAreSound() const {
    std::ostringstream problems, summary;
    if (LevelsCommand(std::filesystem::path()).Check({}, problems, summary) == 0) return true;
    err_ << problems.str() << "pixelhaul: the game does not start while a level file is broken (see the lines above)\n";
    return false;
}

int GameRun::PlayedLevel() const {
    if (GameManager* flow = GameManager::Instance()) return flow->levelPlay;
    return options_.level.value_or(1);
}

int GameRun::Run() {
    if (!LevelsAreSound()) return 2;
    if (!options_.headless) err_ << "pixelhaul: this build has no window yet; running headless\n";
    if (options_.autoplay) err_ << "pixelhaul: this build has no bot yet; the hero stands still\n";

    engine::EngineOptions engineOptions;
    engineOptions.headless = true;
    engineOptions.dataFolder = options_.dataDir;
    engineOptions.seed = options_.seed;
    engine::Engine engine(engineOptions);
    BootScene::Register();
    GameplayScene::Register(options_.level);
    engine::SceneLoader::LoadSingle(BootScene::Name);

    const long long limit = FrameLimit();
    for (long long frame = 0; frame < limit && !engine::Application::quitRequested(); ++frame) {
        // Simulated frames outrun real time: let the back end's worker finish what it was asked, so a
        // headless run plays the same frames whatever the machine's speed.
        backends::AnalyticsBackend::Instance().WaitUntilIdle();
        engine.Step();
    }

    out_ << "result: stopped level=" << PlayedLevel() << " frames=" << engine::Time::frameCount() << "\n";
    // Without the bot a stopped run is what was asked for; the bot reaching the limit did not finish.
    return options_.autoplay ? 1 : 0;
}
