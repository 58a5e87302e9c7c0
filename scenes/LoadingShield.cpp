/*
 * Runs two tweens on the icon beside the base shield's own fade: one endless spin, reused for
 * every showing, and one short fade, replaced on each Show and Hide.
 */
#include "scenes/LoadingShield.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Kembra {

void LoadingShield::Awake() {
    engine::Image* spinning = icon.Get();
    if (!spinning) return;
    rotateTween = engine::Tween::RotateBy(spinning->transform(), engine::Vec3{0.f, 0.f, 1.f}, 360.f, 1.f)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1)
                      .SetUnscaled();
    rotateTween.Pause();
}

void LoadingShield::Show(bool loadingAnimationEnabled, float opacity, std::function<void()> onComplete) {
    SceneShield::Show(opacity, std::move(onComplete));
    engine::Image* spinning = icon.Get();
    if (!spinning) return;
    spinning->gameObject().SetActive(loadingAnimationEnabled);
    if (!loadingAnimationEnabled) return;
    rotateTween.Restart();
    // A hide fade still running would pull the icon back to transparent and pause the spin just
    // restarted.
    iconTween.Kill();
    iconTween = Fade(*spinning, 1.f, {});
}

void LoadingShield::Hide() {
    SceneShield::Hide();
    engine::Image* spinning = icon.Get();
    if (!spinning) return;
    iconTween.Kill();
    engine::Ref<LoadingShield> self(this);
    // The spin pauses only after the fade, so the icon keeps turning while still visible.
    iconTween = Fade(*spinning, 0.f, [self] {
        if (self) self->rotateTween.Pause();
    });
}

}  // namespace Kembra
