/*
 * Scales the popup with a single tween and reports when it completes. Each direction first kills
 * the pop in progress, so an interrupted one does not report late.
 */
#include "scenes/PopupPoppingAnimation.h"

#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Kembra {

void PopupPoppingAnimation::StopPop() { pop.Kill(); }

void PopupPoppingAnimation::AnimateIn() {
    StopPop();
    // Starting from a fixed scale gives the full pop even when the previous one was cut short
    // halfway.
    transform().SetLocalScale(engine::Vec3{0.f});
    engine::Ref<PopupPoppingAnimation> self(this);
    pop = engine::Tween::Scale(transform(), engine::Vec3{1.f}, duration)
              .SetEase(engine::Ease::OutBack)
              .SetUnscaled()
              .OnComplete([self] {
                  if (self) self->ReportIn();
              });
}

void PopupPoppingAnimation::AnimateOut() {
    StopPop();
    transform().SetLocalScale(engine::Vec3{1.f});
    engine::Ref<PopupPoppingAnimation> self(this);
    pop = engine::Tween::Scale(transform(), engine::Vec3{0.f}, duration)
              .SetEase(engine::Ease::InBack)
              .SetUnscaled()
              .OnComplete([self] {
                  if (self) self->ReportOut();
              });
}

}  // namespace Kembra
