#pragma once
// A dialog view stacked over the scenes. It shows and hides through its animation when the designer
// gave it one, else at once.
#include "engine/Ref.h"
#include "scenes/SceneBase.h"

namespace Kembra {

class PopupAnimation;

class Popup : public SceneBase {
public:
    /// Set by the designer; may be none.
    engine::Ref<PopupAnimation> animation;

    void AnimateIn() override;
    void AnimateOut() override;
};

}  // namespace Kembra
