#pragma once
// Easing curves of tweens: map linear progress 0..1 to eased progress.

namespace engine {

enum class Ease { Linear, OutBack, InBack, OutQuad, InQuad, InOutQuad };

class Easing {
public:
    /// The overshoot of the back curves.
    static constexpr float BackOvershoot = 1.70158f;
    /// Eased progress of `t` in 0..1; the back curves leave 0..1 on the way and end exactly on 0 and 1.
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
