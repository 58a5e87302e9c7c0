#include "game/pixels/PickupChime.h"

#include <algorithm>
#include <cmath>

float PickupChime::PitchAt(double now) const {
    const bool goesOn = last && now - *last <= RunGap;
    const float semitones = goesOn ? std::min(StepSemitones * static_cast<float>(run), MaxSemitones) : 0.f;
    return std::exp2(semitones / 12.f);
}

std::optional<float> PickupChime::Pick(double now, long long frame) {
    const float pitch = PitchAt(now);
    run = pitch > 1.f ? run + 1 : 1;
    last = now;
    // Pixels after the first of a frame climb the pitch silently; the frame's sound is the first's.
    if (frame == playedFrame) return std::nullopt;
    playedFrame = frame;
    return pitch;
}
