#pragma once
// Builds a spinner: an object named by its id or "Spinner", tagged "spinner", with an iron post, the
// striped bar ("Bar") turning on it at knee height, the circle it sweeps painted faintly on the ground,
// and the `Spinner` behaviour that turns it and ends the level when it touches the hero. No collider:
// it blocks nothing, bullets fly over it.
#include "content/levels/LevelBuild.h"
#include "content/levels/LevelSpinner.h"

class LevelSpinnerTemplate {
public:
    /// Height of the bar's middle above the ground. [Units: wu]
    static constexpr float BarHeight = 0.6f;

    static void Build(const LevelSpinner& spinner, const LevelBuild& build);
};
