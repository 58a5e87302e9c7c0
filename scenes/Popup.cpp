/*
 * Hands showing and hiding to the designer's animation, which then does the reporting; without
 * one, the popup reports itself immediately.
 */
#include "scenes/Popup.h"

#include "scenes/PopupAnimation.h"

namespace Kembra {

void Popup::AnimateIn() {
    if (PopupAnimation* played = animation.Get()) {
        played->AnimateIn();
        return;
    }
    ReportAnimatedIn(this);
}

void Popup::AnimateOut() {
    if (PopupAnimation* played = animation.Get()) {
        played->AnimateOut();
        return;
    }
    ReportAnimatedOut(this);
}

}  // namespace Kembra
