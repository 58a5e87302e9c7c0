#pragma once
// The failed-level panel: its play button asks the display to play again, then hides it.
#include "game/level/ResultPanel.h"

class LevelFailedPopup : public ResultPanel {
protected:
    void Play() override;
};
