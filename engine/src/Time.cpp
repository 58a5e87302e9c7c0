/*
 * Static getters and setters read or change the Time object of the current engine, and Advance
 * moves that object's clocks on by one frame.
 */
#include "engine/Time.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

namespace {
Time& Now() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() { return Now().delta_; }
float Time::unscaledDeltaTime() { return Now().unscaledDelta_; }
float Time::smoothDeltaTime() { return Now().smoothDelta_; }
double Time::time() { return Now().time_; }
double Time::unscaledTime() { return Now().unscaledTime_; }
double Time::realtimeSinceStartup() { return Now().realtime_; }
long long Time::frameCount() { return Now().frameCount_; }
float Time::timeScale() { return Now().timeScale_; }
void Time::SetTimeScale(float scale) { Now().timeScale_ = std::max(0.f, scale); }
int Time::targetFrameRate() { return Now().targetFrameRate_; }
void Time::SetTargetFrameRate(int fps) { Now().targetFrameRate_ = fps > 0 ? fps : -1; }

void Time::Advance(float frameSeconds, double realNow) {
    unscaledDelta_ = frameSeconds;
    // Takes the scale in force now: at scale 0 time_ stands still while unscaledTime_ runs on.
    delta_ = frameSeconds * timeScale_;
    // An exponential average over about ten frames, begun at the first frame's own time.
    if (frameCount_ == 0) smoothDelta_ = frameSeconds;
    // Each frame closes a tenth of the gap: after steady 0.02 s frames, one of 0.1 s gives 0.028.
    smoothDelta_ += (frameSeconds - smoothDelta_) * 0.1f;
    time_ += delta_;
    unscaledTime_ += frameSeconds;
    realtime_ = realNow;
    ++frameCount_;
}

}  // namespace engine
