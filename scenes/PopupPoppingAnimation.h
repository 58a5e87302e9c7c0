#pragma once
// Pops a popup in and out by scaling the animation's own object: from nothing to full size with an
// overshoot (out-back), and back to nothing after a slight swell (in-back).
// Both run on unscaled time, so that a popup over a paused game still shows and hides.
#include "engine/Tween.h"
#include "scenes/PopupAnimation.h"

namespace Kembra {

class PopupPoppingAnimation : public PopupAnimation {
public:
    /// Seconds each pop lasts; the designer may set another value.
    float duration = 0.3f;

    void AnimateIn() override;
    void AnimateOut() override;

private:
    /// Stops a pop still running, without its report, before another one starts.
    void StopPop();
    engine::Tween pop;
};

}  // namespace Kembra
