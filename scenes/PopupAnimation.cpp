/*
 * Reports for the linked popup rather than for itself, since the scene manager deals in views, not
 * animations.
 */
#include "scenes/PopupAnimation.h"

#include "scenes/Popup.h"

namespace Kembra {

void PopupAnimation::AnimateIn() { ReportIn(); }

void PopupAnimation::AnimateOut() { ReportOut(); }

void PopupAnimation::ReportIn() { SceneBase::ReportAnimatedIn(popup.Get()); }

void PopupAnimation::ReportOut() { SceneBase::ReportAnimatedOut(popup.Get()); }

}  // namespace Kembra
