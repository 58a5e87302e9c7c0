#pragma once
// A pixel the hero has just picked up from the level, seen on its way to his back: it flies on a short,
// low arc from where the pixel lay to the stack point, following him, and is gone when it arrives. It is
// shown only: the pixel is counted at the touch, and this piece has no collider, so nothing collects it.
#include "engine/Math.h"
#include "game/pixels/PixelPiece.h"

class PickedPixel : public PixelPiece {
public:
    /// Length of the flight, and the height of its arc. [Units: s; wu]
    static constexpr float FlightSeconds = 0.3f;
    static constexpr float ArcHeight = 1.2f;

    /// Starts the flight from `from`.
    void Launch(engine::Vec3 from);

protected:
    /// Gone at the end of the frame of its arrival, after its last placement.
    void Arrived() override;
};
