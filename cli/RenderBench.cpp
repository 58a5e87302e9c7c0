#include "cli/RenderBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <vector>

#include "backends/StandIns.h"
#include "cli/GameFacts.h"
#include "cli/GameRun.h"
#include "engine/Engine.h"
#include "engine/GameWindow.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "game/bot/Bot.h"

namespace {

template <class T>
T Median(std::vector<T> values) {
    if (values.empty()) return T{};
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

}  // namespace

RenderBench::RenderBench(RunOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

int RenderBench::Run() {
    std::string error;
    engine::WindowOptions windowOptions;
    windowOptions.title = GameFacts::WindowTitle;
    windowOptions.width = options_.windowWidth;
    windowOptions.height = options_.windowHeight;
    windowOptions.visible = false;
    windowOptions.offscreen = !engine::GameWindow::DisplayAvailable();
    auto window = engine::GameWindow::Open(windowOptions, error);
    if (!window) {
        err_ << "pixelhaul: bench render: " << error << "\n";
        return 1;
    }
    engine::EngineOptions engineOptions;
    engineOptions.applicationName = GameFacts::ApplicationName;
    engineOptions.dataFolder = options_.dataDir;
    engineOptions.resourceFolder = GameFacts::ResourceFolder();
    engineOptions.soundFolder = GameFacts::SoundFolder();
    engineOptions.seed = options_.seed;
    engine::Engine engine(engineOptions);
    engine::Screen::SetSize(options_.windowWidth, options_.windowHeight);
    std::shared_ptr<engine::Renderer> renderer = engine::Renderer::Create({}, error);
    if (!renderer) {
        err_ << "pixelhaul: bench render: " << error << "\n";
        return 1;
    }
    engine::Renderer::Attach(renderer);
    GameRun::StartGame(options_.level.value_or(1));
    Bot bot;
    const long long frames = options_.frames.value_or(kDefaultFrames);
    std::vector<double> milliseconds;
    std::vector<int> drawCalls;
    std::vector<std::size_t> primitives;
    milliseconds.reserve(static_cast<std::size_t>(frames));
    for (long long frame = 0; frame < kWarmUpFrames + frames; ++frame) {
        backends::StandIns::WaitUntilIdle();
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        renderer->Finish();
        const auto end = std::chrono::steady_clock::now();
        bot.Tick();
        if (frame < kWarmUpFrames) continue;
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        drawCalls.push_back(renderer->stats().drawCalls);
        primitives.push_back(renderer->stats().instances);
    }
    double mean = 0.0;
    for (double ms : milliseconds) mean += ms;
    mean /= static_cast<double>(std::max<std::size_t>(milliseconds.size(), 1));
    char line[256];
    out_ << "bench render: level " << options_.level.value_or(1) << ", " << options_.windowWidth << "x"
         << options_.windowHeight << ", " << frames << " frames, " << renderer->deviceName() << ", "
         << renderer->samples() << " samples\n";
    std::snprintf(line, sizeof line, "frame time: median %.2f ms, worst %.2f ms, mean %.2f ms\n", Median(milliseconds),
                  *std::max_element(milliseconds.begin(), milliseconds.end()), mean);
    out_ << line;
    out_ << "draw calls per frame: median " << Median(drawCalls) << ", most "
         << *std::max_element(drawCalls.begin(), drawCalls.end()) << "; primitives per frame: median "
         << Median(primitives) << "\n";
    return 0;
}
