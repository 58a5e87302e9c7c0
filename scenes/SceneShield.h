#pragma once
// A dark overlay whose image fades in and out: the popup shield behind a stack of popups. Showing
// activates the overlay's object; hiding deactivates it once the fade has ended. Each fade starts from
// the opacity the image has at that moment, so a show that interrupts a hide (or the reverse) goes on
// smoothly from there. Fades run on unscaled time: a shield over a paused game still fades.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

namespace Kembra {

class SceneShield : public engine::Behaviour {
public:
    /// Seconds every fade of an overlay lasts.
    static constexpr float FadeTime = 0.5f;

    /// The overlay's image, whose opacity is faded; set by the designer.
    engine::Ref<engine::Image> image;

    /// Fades in to `opacity` (0 … 1); `onComplete` (may be empty) runs when the fade has ended.
    void Show(float opacity, std::function<void()> onComplete = {});
    /// Fades out, then deactivates the overlay's object.
    virtual void Hide();

    /// A fade of the overlay is running.
    bool IsFading() const { return tween.IsActive(); }

protected:
    /// A hidden shield starts clear black.
    void Awake() override;
    /// Fades `graphic`'s opacity from its current value to `opacity` over FadeTime.
    static engine::Tween Fade(engine::Image& graphic, float opacity, std::function<void()> onComplete);

    /// The fade of the overlay now running, or none.
    engine::Tween tween;
};

}  // namespace Kembra
