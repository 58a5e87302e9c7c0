#pragma once
// A result panel of the head-up display: a plain user-interface object that is switched on when the
// level ends. The screen dims behind it, its card pops in (the popups' pop: from nothing to full size
// with an overshoot) and shows the level's figures: pixels collected, enemies beaten, time. Its button
// ("Next" on the completed panel, "Retry" on the failed one) hides it and asks the display to play
// again. The two panels differ only in what their button does.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

class UIController;

class ResultPanel : public engine::Behaviour {
public:
    /// The dimming's opacity once it has faded in.
    static constexpr float DimOpacity = 0.6f;
    /// How long the dimming fades in and the card pops. [Units: s]
    static constexpr float DimSeconds = 0.4f;
    static constexpr float PopSeconds = 0.3f;

    /// The panel's button: "Next" or "Retry".
    engine::Ref<engine::Button> playButton;
    /// The display that owns the panel.
    engine::Ref<UIController> uiController;
    /// The card that pops in; none: the panel shows at once.
    engine::Ref<engine::Transform> card;
    /// A full-screen image behind the card, faded in; may be none.
    engine::Ref<engine::Image> dim;
    /// Where the figures are written; each may be none.
    engine::Ref<engine::Text> pixelsText;
    engine::Ref<engine::Text> enemiesText;
    engine::Ref<engine::Text> timeText;

    /// Switches the panel's object on, writes the figures, dims the screen and pops the card in.
    void ShowPopup();
    /// `seconds` as minutes and seconds, "0:07", "1:42" (rounded down to the second).
    static std::string TimeText(float seconds);

protected:
    /// Listens to the play button; runs at the panel's first activation.
    void Awake() override;
    /// The play button was pressed.
    virtual void Play() = 0;

private:
    void WriteFigures();
    void Animate();

    engine::Tween pop;
    engine::Tween fade;
};
