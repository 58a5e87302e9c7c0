#pragma once
// The pitch of the pickup sound: each pixel of a quick run of pickups plays a semitone higher than the
// one before, up to an octave above the clip, and a pause of more than RunGap starts the run again at
// the clip's own pitch. A frame that collects many pixels at once (a pile) plays one sound, at its first
// pixel's pitch; the others climb the pitch for the pickups after. Kept by the hero's pixel store; plain
// data, no component.
#include <optional>

class PickupChime {
public:
    /// Longest pause between two pickups of one run. [Units: s of game time]
    static constexpr double RunGap = 0.6;
    /// Semitones the pitch climbs per pixel, and the most it climbs in all.
    static constexpr float StepSemitones = 1.f;
    static constexpr float MaxSemitones = 12.f;

    /// One pixel picked up at game time `now` in frame `frame`: the pitch to play it at, or none when a
    /// sound for this frame has been played already.
    std::optional<float> Pick(double now, long long frame);
    /// The pitch the next pickup plays at when it comes at `now`.
    float PitchAt(double now) const;

private:
    /// Pixels picked up in the run so far.
    int run = 0;
    /// When the last pixel was picked up; none before the first. [Units: s]
    std::optional<double> last;
    /// The frame whose sound has been played.
    long long playedFrame = -1;
};
