/*
 * Plays a level off-screen with the bot and gathers one sample per frame of time, draw calls and
 * instances, then prints their summary. Run sets up the data folder, log and session in that
 * order, and hands the session two callbacks: one decides whether another frame starts, the other
 * takes the samples. Play runs the frames through these callbacks, so the lists are complete once
 * it returns.
 */
#include "cli/RenderBench.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <vector>

#include "cli/DataFolder.h"
#include "cli/GameSession.h"
#include "cli/RunLog.h"
#include "engine/Time.h"

namespace {

// Takes a copy because nth_element reorders it. For an even count this is the upper of the two
// middle values: {4, 1, 3, 2} gives index 2, which is 3. An empty list gives T's zero value.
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
    // A benchmark is nobody's game: it plays in a fresh folder unless --data-dir names one.
    DataFolder folder(options_.dataDir, DataFolder::Owner::Nobody);
    std::string error;
    if (!folder.Make(error)) {
        err_ << "pixelhaul: bench render: " << error << "\n";
        return 2;
    }
    // The session reads its folder from the options, so the folder actually made is written back
    // before the session is built from them.
    options_.dataDir = folder.path();
    // Declared before the session, so it is destroyed after it and the log file is still open
    // while the session shuts down.
    const RunLog log(folder.path());
    GameSession session(options_);
    if (!session.Open(GameSession::Surface::OffScreen, error) || !session.StartRenderer({}, error)) {
        err_ << "pixelhaul: bench render: " << error << "\n";
        return 1;
    }
    session.StartGame(options_.level.value_or(1));
    engine::Renderer& renderer = *session.renderer();
    const long long frames = options_.frames.value_or(kDefaultFrames);
    std::vector<double> milliseconds;
    std::vector<int> drawCalls;
    std::vector<std::size_t> primitives;
    milliseconds.reserve(static_cast<std::size_t>(frames));
    // A reference into the session: what is set here takes effect in Play. The callbacks capture
    // locals by reference, so those must outlive the Play call.
    GameSession::FrameSettings& settings = session.frames();
    settings.botPlays = true;
    settings.finishDrawing = true;
    // With the default of 600, frames start while the count is below 60 + 600 = 660, and the
    // callback below skips counts up to 60.
    settings.beforeFrame = [&] { return engine::Time::frameCount() < kWarmUpFrames + frames; };
    settings.afterFrame = [&] {
        if (engine::Time::frameCount() <= kWarmUpFrames) return true;
        // Seconds to milliseconds: 0.0167 becomes 16.7.
        milliseconds.push_back(session.lastFrameTimes().stepAndDraw * 1000.0);
        drawCalls.push_back(renderer.stats().drawCalls);
        primitives.push_back(renderer.stats().instances);
        return true;
    };
    session.Play();
    double mean = 0.0;
    for (double ms : milliseconds) mean += ms;
    // The divisor is at least 1, so a run without samples does not divide by zero.
    mean /= static_cast<double>(std::max<std::size_t>(milliseconds.size(), 1));
    char line[256];
    // The data folder is named only when it was freshly made, since otherwise the caller chose it.
    out_ << "bench render: level " << options_.level.value_or(1) << ", " << options_.windowWidth << "x"
         << options_.windowHeight << ", " << frames << " frames, " << renderer.deviceName() << ", "
         << renderer.samples() << " samples" << (folder.fresh() ? ", data in " + folder.path().string() : "") << "\n";
    std::snprintf(line, sizeof line, "frame time: median %.2f ms, worst %.2f ms, mean %.2f ms\n", Median(milliseconds),
                  *std::max_element(milliseconds.begin(), milliseconds.end()), mean);
    out_ << line;
    out_ << "draw calls per frame: median " << Median(drawCalls) << ", most "
         << *std::max_element(drawCalls.begin(), drawCalls.end()) << "; primitives per frame: median "
         << Median(primitives) << "\n";
    return 0;
}
