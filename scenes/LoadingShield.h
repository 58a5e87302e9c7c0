#pragma once
// The loading overlay: a SceneShield with a spinning icon, raised while something slow happens (a
// rewarded video starting) and lowered when the gameplay scene starts. The spin runs only while the
// overlay is shown with its icon, and pauses at the end of each hide.
#include <functional>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "scenes/SceneShield.h"

namespace Kembra {

class LoadingShield : public SceneShield {
public:
    /// The loading icon; set by the designer.
    engine::Ref<engine::Image> icon;

    /// Shows the overlay at `opacity`, with the spinning icon when `loadingAnimationEnabled`.
    void Show(bool loadingAnimationEnabled, float opacity, std::function<void()> onComplete = {});
    /// Fades out the overlay and the icon.
    void Hide() override;

    /// The icon's spin is playing.
    bool IsSpinning() const { return rotateTween.IsPlaying(); }

protected:
    /// Builds the icon's endless spin, paused. The overlay keeps the colour the designer gave it.
    void Awake() override;

private:
    /// The endless spin of the icon, built once when the overlay wakes.
    engine::Tween rotateTween;
    /// The fade of the icon now running, or none.
    engine::Tween iconTween;
};

}  // namespace Kembra
