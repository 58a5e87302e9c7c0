#pragma once
// Steps every pixel piece of the scene in one pass over a flat list, once per frame at its Update: the
// wait, the flight and the fall of each piece (PixelPiece), and the touches of loose pieces with the
// hero's trigger volume. Pieces carry no physics body: a Bullet body costs about a microsecond a frame
// however little it does, which thousands of pieces cannot afford. So the touch test is done here, from
// the point the step has just computed, against the trigger colliders of the hero's pixel store; a touch
// is reported to the store as the physics world would report a trigger enter, once when the piece starts
// to touch the volume. Pieces at rest stay in the list and are tested the same way. A piece the store has
// collected (its body hidden) leaves the list in that frame and its object is destroyed: over a long
// level, thousands of collected pieces would otherwise stay in the scene and in every step.
//
// One system per scene, made by the first piece that joins and kept in that scene (the gameplay scene
// and its pieces go together). A piece joins when it becomes active and is stepped from the frame after.
#include <cstddef>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/pixels/PixelPiece.h"

class PixelController;

class PixelFlightSystem : public engine::Behaviour {
public:
    /// The system pieces join now, or nullptr before the first one did (or once its scene is gone).
    static PixelFlightSystem* Instance();

    /// Pieces in the system (active pieces, whether they still move or not).
    std::size_t pieceCount() const { return count_; }

    // --- used by PixelPiece ---
    /// Adds `piece`, making the system in the piece's scene when there is none.
    static void Join(PixelPiece& piece);
    static void Leave(PixelPiece& piece);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    /// One piece of the flat list.
    struct Entry {
        engine::Ref<PixelPiece> piece;
        /// Frame in which it joined; it is stepped from the next one on, like a behaviour made that frame.
        long long joinedFrame = 0;
        /// Touched the hero's volume in the last frame it was tested.
        bool touching = false;
    };
    /// A trigger volume of the hero's pixel store, placed for this frame.
    struct Volume {
        engine::Collider* collider = nullptr;
        engine::Vec3 centre{0.f};
        float reach = 0.f;
    };

    /// The hero's trigger volumes this frame, and the store they belong to; false without any.
    bool FindVolumes();
    /// Reports to `store` that `piece`, whose body is at `at` (nullptr when out of play), starts to touch
    /// one of its volumes.
    void TouchStore(PixelController& store, Entry& entry, PixelPiece& piece, const engine::Vec3* at);
    /// Takes `piece` out of the list and destroys its object at the end of the frame.
    static void Release(PixelPiece& piece);
    /// `at`, with radius `radius`, is inside one of the volumes: that one, else nullptr.
    engine::Collider* Touched(engine::Vec3 at, float radius) const;
    void Compact();

    static engine::Ref<PixelFlightSystem> _instance;

    std::vector<Entry> entries_;
    std::size_t count_ = 0;
    /// Entries of pieces that left are none until the end of the step.
    bool holes_ = false;
    /// Scratch of FindVolumes, kept for its storage; empty between steps.
    std::vector<Volume> volumes_;
    engine::Ref<PixelController> store_;
};
