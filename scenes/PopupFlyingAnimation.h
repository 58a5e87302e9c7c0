#pragma once
// Flies a popup in from an off-screen position and back out to it, frame by frame in its own per-frame
// update, which runs only while the component is enabled: a quadratic ease-out flying in, the same curve
// backwards flying out. Idle (disabled) between flights.
#include "engine/Math.h"
#include "engine/Ref.h"
#include "scenes/PopupAnimation.h"

namespace engine {
class Transform;
}

namespace Kembra {

class PopupFlyingAnimation : public PopupAnimation {
public:
    /// The node that is moved every frame of a flight; set by the designer.
    engine::Ref<engine::Transform> target;
    /// The off-screen local position the popup flies in from and out to.
    engine::Vec2 from{0.f};
    /// The resting local position.
    engine::Vec2 to{0.f};

    void AnimateIn() override;
    void AnimateOut() override;

    float Duration() const { return duration; }
    /// The animation clock, 0 … Duration().
    float Clock() const { return time; }
    /// +1 while flying in, -1 while flying out, 0 before the first flight.
    float Direction() const { return direction; }
    /// Where the clock stops: Duration() flying in, 0 flying out.
    float TargetTime() const { return targetTime; }

    /// Places `node` at the local 2D position `position`: the anchored position of a piece of user
    /// interface, else the local position (x, y, 0).
    static void PlaceLocal(engine::Transform& node, engine::Vec2 position);

protected:
    void Update() override;

private:
    /// Starts a flight from the carrying node's place `start`, with the clock at `clock` running in `way`.
    void StartFlight(engine::Vec2 start, float clock, float way, float stopAt);
    void PlaceTarget();
    void EndFlight();

    const float duration = 0.5f;
    float time = 0.f;
    float direction = 0.f;
    float targetTime = 0.f;
};

}  // namespace Kembra
