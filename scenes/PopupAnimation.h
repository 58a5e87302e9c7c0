#pragma once
// The show and hide animation of a popup, placed by the designer. It reports to the scene manager in
// the name of its popup; the base reports at once.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Kembra {

class Popup;

class PopupAnimation : public engine::Behaviour {
public:
    /// The popup this animation plays for and in whose name it reports; set by the designer.
    engine::Ref<Popup> popup;

    virtual void AnimateIn();
    virtual void AnimateOut();

protected:
    void ReportIn();
    void ReportOut();
};

}  // namespace Kembra
