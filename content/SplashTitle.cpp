/*
 * Copies the picture's alpha in LateUpdate, after the frame's Update calls, skipping empty
 * references.
 */
#include "content/SplashTitle.h"

void SplashTitle::LateUpdate() {
    const engine::Image* picture = splash.Get();
    if (!picture) return;
    for (const auto& text : texts)
        if (auto* label = text.Get()) label->color.a = picture->color.a;
}
