#pragma once
// The bot's finger on the floating joystick: turns a wished direction on the ground into scripted
// pointer input, the way a person plays. It presses once near the middle of the screen, then keeps the
// finger at the wished offset from the centre of the ring it sees (screen right is world +X, screen up
// is world +Z), and lifts the finger when it has nowhere to go for a while. Input goes through the
// engine's scripted pointer and takes effect at the next frame.
#include "engine/Math.h"
#include "game/bot/BotView.h"

class BotSteering {
public:
    /// Frames of standing still after which the finger is lifted.
    static constexpr int ReleaseAfterFrames = 30;
    /// Wishes shorter than this count as standing still.
    static constexpr float StillBelow = 0.05f;
    /// Frames with the finger down and no ring on the screen after which the press counts as missed.
    static constexpr int PressMissedAfterFrames = 3;

    /// Moves the finger for `wish`: a direction on the ground (world X, world Z) whose length, up to 1,
    /// is the share of full speed.
    void Steer(engine::Vec2 wish, const BotView& view);
    /// Lifts the finger now, if it is down.
    void Release();
    bool pressed() const { return pressed_; }
    /// Where the finger goes down, from the screen's size: the middle, a little below the centre.
    static engine::Vec2 PressPoint();
    /// `wish` with what goes against `out` (a unit direction away from something to keep off) taken away;
    /// a wish almost straight at it slides along its edge instead, at the same length.
    static engine::Vec2 Deflect(engine::Vec2 wish, engine::Vec2 out);

private:
    void MoveFinger(engine::Vec2 to);

    bool pressed_ = false;
    /// The press was queued last frame: the ring is not placed yet.
    bool justPressed_ = false;
    engine::Vec2 pressPoint_{0.f};
    engine::Vec2 finger_{0.f};
    int stillFrames_ = 0;
    /// Frames the finger has been down without a ring showing.
    int missedFrames_ = 0;
};
