#pragma once
// Frame time and clocks of the running engine. Read through the static accessors; the engine advances
// them once per frame.

namespace engine {

class Time {
public:
    /// Seconds of game time the current frame advanced (frame time times the time scale).
    static float deltaTime();
    /// Frame time without the time scale.
    static float unscaledDeltaTime();
    /// Frame time averaged over recent frames.
    static float smoothDeltaTime();
    /// Seconds of game time since start-up (scaled).
    static double time();
    /// Seconds of unscaled frame time since start-up.
    static double unscaledTime();
    /// Seconds of real time since start-up (simulated when headless).
    static double realtimeSinceStartup();
    /// Frames begun since start-up.
    static long long frameCount();
    /// Multiplier of game time; 0 pauses game time. [Limit: >= 0]
    static float timeScale();
    static void SetTimeScale(float scale);
    /// Frames per second the frame loop aims at; -1 for as fast as possible (what any value <= 0 means).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    /// Starts a new frame of `frameSeconds` (engine use).
    void Advance(float frameSeconds, double realNow);

private:
    friend class Engine;
    float delta_ = 0.f;
    float unscaledDelta_ = 0.f;
    float smoothDelta_ = 1.f / 60.f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;
    long long frameCount_ = 0;
    float timeScale_ = 1.f;
    int targetFrameRate_ = -1;
};

}  // namespace engine
