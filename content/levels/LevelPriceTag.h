#pragma once
// A price in cubes as the level shows it over a bridge's gap or a weapon pad: the number in large
// letters (a WorldText that turns to the camera) and, on the screen's right of it, a pixel cube ("cube")
// that says what the number counts.
#include "engine/GameObject.h"
#include "engine/WorldText.h"

class LevelPriceTag {
public:
    /// Height of the number's letters, and the cube's edge. [Units: wu]
    static constexpr float CharacterSize = 1.8f;
    static constexpr float IconSize = 0.7f;
    /// Space between the number and the cube. [Units: wu]
    static constexpr float IconGap = 0.15f;

    /// Which way the label's object is turned: as the world (+X is the screen's right, for the camera
    /// never turns about the vertical), or towards the camera each frame (its +X is then the screen's
    /// left).
    enum class Turn { World, TowardsCamera };

    /// Makes `label` the tag: its WorldText (right end at the object, showing `price`) and the cube.
    static engine::WorldText& Build(engine::GameObject& label, int price, Turn turn);
};
