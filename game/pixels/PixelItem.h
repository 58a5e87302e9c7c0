#pragma once
// A loose pixel piece: bursts out of a destroyed enemy, hangs in the air, then flies on an arc to the
// stack point on the hero's back, where his trigger volume collects it; or, thrown out of the dead hero's
// stack, falls to the ground as a physical cube.
#include <cstdint>

#include "engine/Math.h"
#include "game/pixels/PixelPiece.h"

class PixelItem : public PixelPiece {
public:
    /// The burst out of a destroyed enemy at `pos`; `k` is the piece's index from 0.
    void ActivePixel(engine::Vec3 pos, std::int32_t k);
    /// Thrown out of the dead hero's stack at `pos`.
    void Release(engine::Vec3 pos);

protected:
    /// A piece still bound for a dead hero's stack goes out of sight.
    void BeforeStep(const Frame& frame) override;

private:
    /// Length of the burst out of the enemy, and the shortest time to arrival. [Units: s]
    static constexpr float BurstTime = 0.4f;
    static constexpr float MinMovingTime = 0.4f;
    /// Length of the throw out of the dead hero's stack. [Units: s]
    static constexpr float ReleaseTime = 0.3f;

    /// The burst is over: the piece waits before its flight.
    void OnTweenCompleted();
    /// The throw is over: the piece becomes a solid cube that falls.
    void OnRelease();
};
