/*
 * Drops lists and flags but leaves the hero, weapon, cubes, time and positions at their old
 * values.
 */
#include "game/bot/BotView.h"

void BotView::Clear() {
    level = nullptr;
    present = false;
    over = false;
    pixels.clear();
    pads.clear();
    bridges.clear();
    enemies.clear();
    hazards.clear();
    hasFinish = false;
    builtBridges = 0;
    ringShown = false;
    playButtonShown = false;
}
