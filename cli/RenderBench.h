#pragma once
// `pixelhaul bench render`: plays a level off-screen (as GameSession::Surface::OffScreen draws) with the
// bot and times whole frames (game step, drawing, and the GPU finishing it), after a warm-up. Prints the
// median, worst and mean frame time and the draw calls and primitives per frame.
#include <iosfwd>

#include "cli/RunOptions.h"

class RenderBench {
public:
    /// Frames played before timing starts (the level loads and the hero starts walking).
    static constexpr long long kWarmUpFrames = 60;
    static constexpr long long kDefaultFrames = 600;

    RenderBench(RunOptions options, std::ostream& out, std::ostream& err);
    /// 0 when it ran, 1 when nothing could be drawn, 2 when its data folder cannot be made.
    int Run();

private:
    RunOptions options_;
    std::ostream& out_;
    std::ostream& err_;
};
