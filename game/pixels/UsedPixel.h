#pragma once
// A piece spent from the hero's pixel column: flies on a short arc from the removed cube to the bridge or
// weapon pad being paid, and destroys itself when it arrives.
#include <cstdint>

#include "engine/Math.h"
#include "game/pixels/PixelPiece.h"

class UsedPixel : public PixelPiece {
public:
    /// Sideways shift along world x during the first half of the flight. [Units: wu]
    float movingOffset = 3.5f;

    /// Launches the piece towards `target`; `k`, the piece's index within its cube from 0, sets its timing
    /// and sideways offset.
    void ActivePixel(std::int32_t k, engine::Vec3 target);

protected:
    float SideShift() const override { return movingOffset; }
    /// Gone at the end of the frame of its arrival, after its last placement.
    void Arrived() override;

private:
    /// Shortest time to arrival. [Units: s]
    static constexpr float MinMovingTime = 0.4f;
};
