#pragma once
// The hero's pixel store: counts every collected pixel, shows the count as a column of cubes on his back
// (one cube per `pixelRate` pixels), pays bridges and weapon pads cube by cube, moves the column when
// the hero changes body, scatters the pixels when he dies and resets for a restart in place.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

class ItemsUnlock;
class BridgeItem;

class PixelController : public engine::Behaviour {
public:
    // --- set by the designer ---
    /// Template of the cube drawn in each slot of the column.
    std::string pixelPrefab;
    /// Template of the loose piece (a PixelItem) scattered when the hero dies.
    std::string pixelItemPrefab;
    /// Template of the flying piece (a UsedPixel) sent from a spent cube to the spending point.
    std::string pixelPiecePrefab;
    /// The column's current anchor; the drawn cubes are its children.
    engine::Ref<engine::Transform> stackPixel;
    /// Pixels one drawn cube stands for.
    std::int32_t pixelRate = 0;

    // --- state ---
    /// The anchor the column had when the hero was set up.
    engine::Ref<engine::Transform> originStackPixel;
    /// Pixels held, counted one by one.
    std::int32_t totalPixel = 0;
    /// Cubes in the column.
    std::int32_t drawnPixel = 0;
    /// The drawn cubes, bottom first.
    std::vector<engine::Ref<engine::GameObject>> pixelDrawn;

    /// Draws the column again on `stack` (the new body's anchor); the counts stay.
    void RedrawPixel(engine::Transform& stack);
    /// Empties the column and returns it to its original anchor.
    void RestartPixel();
    /// Drops every held pixel as a loose piece at the hero's position.
    void ReleaseStackPixel();

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
