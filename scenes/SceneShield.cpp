/*
 * Fades an overlay image's alpha through one shared tween, which Show and Hide each kill before
 * starting their own.
 */
#include "scenes/SceneShield.h"

#include <utility>

#include "engine/GameObject.h"

namespace Kembra {

void SceneShield::Awake() {
    if (engine::Image* graphic = image.Get()) graphic->color = engine::Color{0.f, 0.f, 0.f, 0.f};
}

engine::Tween SceneShield::Fade(engine::Image& graphic, float opacity, std::function<void()> onComplete) {
    engine::Ref<engine::Image> faded(graphic);
    // The duration is fixed whatever the distance: going from 0.4 to 0.8 takes as long as from 0
    // to 0.8.
    return engine::Tween::Float(&graphic, graphic.color.a, opacity, FadeTime,
                                [faded](float alpha) {
                                    if (faded) faded->color.a = alpha;
                                })
        .SetUnscaled()
        .OnComplete(std::move(onComplete));
}

void SceneShield::Show(float opacity, std::function<void()> onComplete) {
    // A fade left running from Hide would end by deactivating the overlay just shown.
    tween.Kill();
    gameObject().SetActive(true);
    engine::Image* graphic = image.Get();
    if (!graphic) {
        if (onComplete) onComplete();
        return;
    }
    tween = Fade(*graphic, opacity, std::move(onComplete));
}

void SceneShield::Hide() {
    tween.Kill();
    engine::Ref<engine::GameObject> overlay(gameObject());
    auto deactivate = [overlay] {
        if (overlay) overlay->SetActive(false);
    };
    engine::Image* graphic = image.Get();
    // With no image there is no fade to wait for, so the object is deactivated at once.
    if (!graphic) {
        deactivate();
        return;
    }
    tween = Fade(*graphic, 0.f, deactivate);
}

}  // namespace Kembra
