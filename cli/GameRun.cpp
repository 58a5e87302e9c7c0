#include "cli/GameRun.h"

#include <cmath>
#include <ostream>

#include "engine/Engine.h"
#include "engine/Time.h"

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

int GameRun::Run() {
    if (!options_.headless) err_ << "pixelhaul: this build has no window yet; running headless\n";
    if (options_.autoplay) err_ << "pixelhaul: this build has no game for the bot to play yet\n";
    out_ << "pixelhaul: the engine runs headless; the game's scenes are not part of this build yet\n";

    engine::EngineOptions engineOptions;
    engineOptions.headless = true;
    engineOptions.dataFolder = options_.dataDir;
    engineOptions.seed = options_.seed;
    engine::Engine engine(engineOptions);

    const long long limit = FrameLimit();
    for (long long frame = 0; frame < limit && !engine::Application::quitRequested(); ++frame) engine.Step();

    int level = options_.level.value_or(1);
    out_ << "result: stopped level=" << level << " frames=" << engine::Time::frameCount() << "\n";
    // Without the bot a stopped run is what was asked for; the bot reaching the limit did not finish.
    return options_.autoplay ? 1 : 0;
}
