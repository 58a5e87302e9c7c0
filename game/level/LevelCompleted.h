#pragma once
// The completed-level panel: its play button hides it, then asks the display to play again.
#include "game/level/ResultPanel.h"

class LevelCompleted : public ResultPanel {
protected:
    void Play() override;
};
