#pragma once
// The hero's pixel store: counts every collected pixel, shows the count as a column of cubes on his back
// (one cube per `pixelRate` pixels), pays bridges and weapon pads cube by cube, moves the column when
// the hero changes body, scatters the pixels when he dies and resets for a restart in place.
//
// The column stands FoldRows cubes high at most, so that it never rises into the camera's view of the
// hero's head: past that height it folds into a block, its stacks of FoldRows cubes set beside the
// first (left, then right) and then behind, Lanes stacks to a row. The
// pixels short of the next whole cube show at once as a smaller cube growing on the column's top
// (`growingCube`); it is drawn only, never counted or spent.
//
// A hero whose template gives the store no column anchor is refused as he wakes (when his template has
// been built): one error line, the store takes no contact, and his whole object is destroyed at the end
// of the frame. Without an anchor the column would count cubes it never draws.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "game/pixels/PickupChime.h"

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
    /// Template of the piece (a PickedPixel) that shows a pixel picked up from the level flying to the
    /// stack; none given: the pixel just vanishes.
    std::string pickedPiecePrefab;
    /// The column's current anchor; the drawn cubes are its children. Required: see the refusal above.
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
    /// The cube that grows with the pixels short of the next whole cube; none while there are none.
    engine::Ref<engine::GameObject> growingCube;

    /// Cubes in one stack of the column before it folds into the next, and stacks side by side in one
    /// row of the block. [Limit: >= 1]
    static constexpr std::int32_t FoldRows = 3;
    static constexpr std::int32_t Lanes = 3;
    /// Where the cube of `slot` (1 = the first) stands under the anchor. [Units: wu]
    static engine::Vec3 SlotPosition(std::int32_t slot);
    /// The growing cube's size against a whole cube's for `pixels` of the `rate` a cube needs: a
    /// visible speck for the first pixel, clearly short of a whole cube for the last.
    static float GrowingScale(std::int32_t pixels, std::int32_t rate);

    /// Draws the column again on `stack` (the new body's anchor); the counts stay.
    void RedrawPixel(engine::Transform& stack);
    /// Empties the column and returns it to its original anchor.
    void RestartPixel();
    /// Drops every held pixel as a loose piece at the hero's position.
    void ReleaseStackPixel();
    /// The contact handler: `other` entered the hero's trigger volume. The physics world reports level
    /// pixels, bridges and pads; the flight system reports loose pieces, which have no physics body.
    void Touch(engine::Collider& other);

protected:
    /// Refuses a hero without a column anchor.
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    /// Height between two slots of the column, the distance between two stacks of the folded block, and
    /// the slot that sits on the anchor. [Units: wu]
    static constexpr float SlotHeight = 0.4f;
    static constexpr float StackSpacing = 0.4f;
    static constexpr std::int32_t AnchorSlot = 4;
    /// Flying pieces start this far above the cube they came from. [Units: wu]
    static constexpr float PieceLift = 0.4f;
    /// Wait between a bridge's payment and its building. [Units: s]
    static constexpr float BridgeBuildDelay = 0.05f;

    /// Counts one collected pixel and draws a cube when the pixels pass a whole cube.
    void AddPixel();
    /// The pickup sound of one collected pixel, at the pitch of the run it is part of.
    void PlayPickup();
    /// A pixel that lay in the level (not a flying piece, which is at the stack already) is seen flying
    /// from `pixel` to the stack.
    void ShowPickupFlight(const engine::GameObject& pixel);
    /// A new cube in `slot` (1 = bottom) under `stackParent`.
    void DrawPixel(engine::Transform& stackParent, std::int32_t slot);
    /// Shows the pixels short of the next whole cube as the growing cube on top of the column, or
    /// removes it when there are none.
    void ShowGrowingCube();
    /// Takes the top cube for a weapon pad and sends its pieces to `itemPos`.
    void RemovePixelItem(engine::Vec3 itemPos);
    /// Takes the top cube for a bridge and sends its pieces to `itemPos`.
    void RemovePixelBridge(engine::Vec3 itemPos);
    /// The removal both kinds of spending point share. An empty column gives nothing and keeps the counts.
    void TakeTopCube(engine::Vec3 itemPos);
    /// Launches `pixelRate` flying pieces from 0.4 above `startPos` to `itemPos`.
    void CreatePixel(engine::Vec3 startPos, engine::Vec3 itemPos);

    /// The hero touched a pad's contact object: pays as much of its price as the column holds.
    void CheckUnlockItem(engine::GameObject& itemObject);
    /// Takes the first of `number` cubes now and starts the chain of steps that takes the others.
    void RemovePixel(std::int32_t number, engine::Vec3 itemPos, ItemsUnlock& item);
    /// One payment step after `time` seconds: the label pulse for the last cube taken, then the next cube
    /// while `number` is at least 1.
    engine::Routine UnlockItem(engine::Ref<ItemsUnlock> item, float time, std::int32_t number, engine::Vec3 itemPos);
    /// The hero touched a bridge's contact object: one cube, then the bridge is built.
    void BuildBridge(engine::GameObject& bridgeItem);
    /// Builds the paid bridge after a short wait.
    engine::Routine BuildBridge(engine::Ref<BridgeItem> bridgeController);

    /// Where loose and flying pieces are placed: the hero's pixel parent, or the scene root without one.
    static engine::Transform* PieceParent();
    static bool HeroIsDead();

    PickupChime chime;
};
