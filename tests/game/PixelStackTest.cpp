// The hero's pixel store: counting collected pixels, drawing the column of cubes, the contact dispatch,
// taking the top cube off, moving the column to another body, dropping the pixels at death and the
// restart in place; a hero template without a column anchor refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/HeroTemplate.h"
#include "engine/Collider.h"
#include "engine/Rigidbody.h"
#include "engine/Templates.h"
#include "game/pixels/PickedPixel.h"
#include "game/player/CameraFollow.h"
#include "tests/game/PixelSceneFixture.h"

namespace {

using pixeltest::PixelScene;
using Weapon = PlayerController::WeaponType;

class PixelStackTest : public PixelScene {};

float LocalHeight(const engine::Ref<engine::GameObject>& cube) { return cube->transform().localPosition().y; }

// The first three cubes stack upwards from below the anchor; then the column folds into a block instead
// of rising over the hero's head: a stack of three to its left, one to its right, then a row behind.
TEST_F(PixelStackTest, SlotsStackUpwardsFromBelowTheAnchorAndFoldIntoABlockPastThreeCubes) {
    PixelController& store = MakeHero(1);
    Collect(14);  // at one pixel a cube, the last pixel is short of a cube: 13 cubes
    ASSERT_EQ(store.drawnPixel, 13);
    ASSERT_EQ(store.pixelDrawn.size(), 13u);

    struct SlotCase {
        int slot;
        float side;
        float height;
        float back;
    };
    for (const SlotCase c : {SlotCase{1, 0.f, -1.2f, 0.f},
                             {2, 0.f, -0.8f, 0.f},
                             {3, 0.f, -0.4f, 0.f},
                             {4, -0.4f, -1.2f, 0.f},
                             {6, -0.4f, -0.4f, 0.f},
                             {7, 0.4f, -1.2f, 0.f},
                             {10, 0.f, -1.2f, -0.4f},
                             {12, 0.f, -0.4f, -0.4f},
                             {13, -0.4f, -1.2f, -0.4f}}) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        const auto& cube = store.pixelDrawn[static_cast<std::size_t>(c.slot - 1)];
        ASSERT_TRUE(cube);
        EXPECT_EQ(cube->transform().parent(), anchor.Get());
        EXPECT_NEAR(LocalHeight(cube), c.height, 1e-5f);
        EXPECT_NEAR(cube->transform().localPosition().x, c.side, 1e-6f);
        EXPECT_NEAR(cube->transform().localPosition().z, c.back, 1e-6f);
        EXPECT_TRUE(engine::Math::Approximately(cube->transform().localScale(), engine::Vec3(1.f)));
        EXPECT_LT(engine::Math::Angle(cube->transform().localRotation(), engine::Math::Identity()), 1e-3f);
    }
}

// The first pixel shows on the back at once: a small cube on the column's top that grows with each pixel
// short of a whole cube, stays short of a whole cube's size, and moves up when a cube is completed or
// down when one is spent. It is only drawn: the counts and what can be spent stay those of whole cubes.
TEST_F(PixelStackTest, PixelsShortOfACubeShowAtOnceAsAGrowingCubeOnTheTop) {
    PixelController& store = MakeHero(5);
    EXPECT_FALSE(store.growingCube);
    float last = 0.f;
    for (int pixel = 1; pixel <= 5; ++pixel) {
        Collect(1);
        SCOPED_TRACE("pixel " + std::to_string(pixel));
        ASSERT_TRUE(store.growingCube) << "seen from the first pixel";
        EXPECT_EQ(store.drawnPixel, 0);
        EXPECT_TRUE(store.pixelDrawn.empty());
        const engine::Transform& cube = store.growingCube->transform();
        EXPECT_EQ(cube.parent(), anchor.Get());
        EXPECT_EQ(cube.localPosition(), PixelController::SlotPosition(1));
        EXPECT_GT(cube.localScale().x, last) << "grows";
        EXPECT_LT(cube.localScale().x, 0.9f) << "clearly short of a whole cube";
        last = cube.localScale().x;
    }
    EXPECT_GE(PixelController::GrowingScale(1, 5), 0.3f) << "the first pixel is a visible speck";

    Collect(1);  // the sixth: a whole cube, and a speck above it
    ASSERT_EQ(store.drawnPixel, 1);
    ASSERT_TRUE(store.growingCube);
    EXPECT_EQ(store.growingCube->transform().localPosition(), PixelController::SlotPosition(2));
    EXPECT_FLOAT_EQ(store.growingCube->transform().localScale().x, PixelController::GrowingScale(1, 5));

    BridgeItem& bridge = MakeBridge();
    MoveInto(bridge.gameObject());  // the whole cube is spent; the pixel short of a cube stays
    Leave();
    EXPECT_EQ(store.drawnPixel, 0);
    EXPECT_EQ(store.totalPixel, 1);
    ASSERT_TRUE(store.growingCube);
    EXPECT_EQ(store.growingCube->transform().localPosition(), PixelController::SlotPosition(1));

    store.RedrawPixel(*rocketAnchor);
    Step();
    ASSERT_TRUE(store.growingCube);
    EXPECT_EQ(store.growingCube->transform().parent(), rocketAnchor.Get()) << "it moves with the column";
    store.RestartPixel();
    Step();
    EXPECT_FALSE(store.growingCube) << "none while no pixel is held";

    PixelController& everyPixelACube = MakeHero(0);
    Collect(3);
    EXPECT_FALSE(everyPixelACube.growingCube) << "at a rate of 0 no pixel is short of a cube";
}

// However many cubes the hero carries, none of them comes between the camera and his head: the column
// folds into a block before it rises into the line of sight (the stacks beside the middle one stand
// beside his head, not in front of it).
TEST_F(PixelStackTest, TheShippedHerosColumnNeverHidesHisHeadFromTheCamera) {
    HeroTemplate::Register();
    engine::GameObject* hero = engine::Templates::Instantiate(HeroTemplate::Name);
    ASSERT_NE(hero, nullptr);
    Step();
    auto* store = hero->GetComponent<PixelController>();
    store->pixelRate = 1;
    engine::Transform* head = HeroTemplate::FindPart(hero->transform(), "Head");
    ASSERT_NE(head, nullptr);
    for (int i = 0; i < 41; ++i) {
        auto& piece = engine::GameObject::Create("Pixel");
        piece.SetTag("pixel");
        piece.transform().SetPosition(engine::Vec3(0.f, 0.5f, 0.f));
        piece.AddComponent<engine::BoxCollider>(engine::Vec3(0.5f)).isTrigger = true;
    }
    Step();
    ASSERT_EQ(store->drawnPixel, 40);

    auto& view = engine::GameObject::Create("Camera").AddComponent<CameraFollow>();
    for (const float aspect : {16.f / 9.f, 9.f / 16.f}) {
        SCOPED_TRACE("aspect " + std::to_string(aspect));
        const engine::Vec3 eye = hero->transform().position() + view.OffsetFor(aspect);
        // The top of the head, where the sight line grazes it.
        const engine::Vec3 top = head->position() + engine::Vec3(0.f, 0.36f, 0.f);
        for (const auto& cube : store->pixelDrawn) {
            const engine::Vec3 at = cube->transform().position();
            if (std::abs(at.x - top.x) >= 0.18f + 0.18f) continue;  // beside the head
            // The face of the cube nearest the hero, where the sight line is lowest over it.
            const float nearSide = at.z + 0.18f;
            ASSERT_LT(nearSide, top.z) << "behind the hero, between him and the camera";
            const float sight = top.y + (eye.y - top.y) * (nearSide - top.z) / (eye.z - top.z);
            EXPECT_LT(at.y + 0.18f, sight) << "cube at " << at.y << ", " << at.z;
        }
    }
}

// Each pixel of a quick run of pickups sounds a semitone higher than the one before, up to an octave; a
// pile picked up in one frame sounds once; a pause starts the run again at the clip's own pitch.
TEST_F(PixelStackTest, ThePickupSoundsPitchRisesThroughAQuickRunAndResetsAfterAPause) {
    MakeSounds();
    MakeHero(5);
    const float semitone = std::exp2(1.f / 12.f);
    for (int i = 0; i < 4; ++i) {
        Collect(1);
        StepSeconds(0.2);
    }
    std::vector<engine::PlayRecord> picks = Played(MySound::PickPixel);
    ASSERT_EQ(picks.size(), 4u) << "one sound per pixel";
    EXPECT_FLOAT_EQ(picks[0].pitch, 1.f);
    for (std::size_t i = 1; i < picks.size(); ++i) EXPECT_NEAR(picks[i].pitch / picks[i - 1].pitch, semitone, 1e-4f);

    Collect(6);  // a pile in one frame: one sound, and the run climbs by six
    Collect(1);
    picks = Played(MySound::PickPixel);
    ASSERT_EQ(picks.size(), 6u);
    EXPECT_NEAR(picks[4].pitch, std::exp2(4.f / 12.f), 1e-4f);
    EXPECT_NEAR(picks[5].pitch, std::exp2(10.f / 12.f), 1e-4f);
    for (int i = 0; i < 6; ++i) Collect(1);
    EXPECT_NEAR(Played(MySound::PickPixel).back().pitch, 2.f, 1e-4f) << "an octave up at most";

    StepSeconds(PickupChime::RunGap + 0.1);
    Collect(1);
    EXPECT_FLOAT_EQ(Played(MySound::PickPixel).back().pitch, 1.f) << "after a pause, from the start";
    Collect(1);
    EXPECT_NEAR(Played(MySound::PickPixel).back().pitch, semitone, 1e-4f);
}

// A pixel picked up from the level is counted at the touch and seen flying from where it lay to the stack
// point, following the hero, gone once there; a piece that flew to the stack already (an enemy's drop)
// is not shown flying again.
TEST_F(PixelStackTest, APickedUpPixelIsSeenFlyingToTheStackAndIsGoneWhenItArrives) {
    PixelController& store = MakeHero(5);
    store.pickedPiecePrefab = PixelTemplates::PickedPiece;
    const engine::Vec3 lay = heroTransform().position() + engine::Vec3(0.f, 0.5f, 0.f);
    Collect(1);
    EXPECT_EQ(store.totalPixel, 1) << "counted at the touch";
    std::vector<PickedPixel*> flying = Pieces<PickedPixel>();
    ASSERT_EQ(flying.size(), 1u);
    const engine::Ref<engine::Transform> body = flying[0]->px;
    EXPECT_LT(glm::distance(body->position(), lay), 0.01f) << "from where the pixel lay";
    EXPECT_EQ(body->gameObject().tag(), "Untagged") << "nothing collects it again";

    heroTransform().SetPosition(heroTransform().position() + engine::Vec3(0.f, 0.f, 1.f));  // he walks on
    float last = glm::distance(body->position(), stackPoint->position());
    for (int frame = 0; frame < 8; ++frame) {
        Step();
        ASSERT_TRUE(body);
        const float left = glm::distance(body->position(), stackPoint->position());
        EXPECT_LT(left, last) << "closing on the stack, frame " << frame;
        last = left;
    }
    StepSeconds(PickedPixel::FlightSeconds);
    EXPECT_FALSE(body) << "gone once there";
    EXPECT_TRUE(Pieces<PickedPixel>().empty());
    EXPECT_EQ(store.totalPixel, 1) << "and counted once";

    engine::GameObject* drop = engine::Templates::Instantiate(PixelTemplates::LoosePiece, pieceParent.Get());
    ASSERT_NE(drop, nullptr);
    drop->GetComponent<PixelItem>()->ActivePixel(heroTransform().position() + engine::Vec3(2.f, 0.f, 0.f), 0);
    StepSeconds(2.0);
    EXPECT_EQ(store.totalPixel, 2) << "the drop reached the stack";
    EXPECT_TRUE(Pieces<PickedPixel>().empty()) << "and is not shown flying again";
}

TEST_F(PixelStackTest, AHeroTemplateWithoutAColumnAnchorIsRefusedWhenItIsBuilt) {
    // A hero as a designer might build one: trigger volume, store and templates, but no anchor.
    engine::Templates::Register("HeroWithoutAnchor", [](engine::GameObject& root) {
        root.SetTag("Player");
        root.AddComponent<engine::BoxCollider>(engine::Vec3(1.f, 2.f, 1.f), engine::Vec3(0.f, 1.f, 0.f)).isTrigger =
            true;
        auto& pixels = root.AddComponent<PixelController>();
        pixels.pixelPrefab = PixelTemplates::Cube;
        pixels.pixelRate = 1;
    });
    const engine::Ref<engine::GameObject> hero = engine::Templates::Instantiate("HeroWithoutAnchor");
    ASSERT_TRUE(hero);
    const engine::Ref<PixelController> store = *hero->GetComponent<PixelController>();
    EXPECT_EQ(log.Count("[PixelController] 'HeroWithoutAnchor' has no column anchor (stackPixel) to draw its cubes "
                        "under; the hero is refused"),
              1);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1);

    // A pixel in his volume in the frame before he goes is not counted.
    auto& piece = engine::GameObject::Create("Pixel");
    piece.SetTag("pixel");
    piece.transform().SetPosition(engine::Vec3(0.f, 0.5f, 0.f));
    piece.AddComponent<engine::BoxCollider>(engine::Vec3(0.5f)).isTrigger = true;
    Step();
    EXPECT_TRUE(piece.activeSelf());
    EXPECT_TRUE(hero.IsNone()) << "the whole hero is gone by the end of the frame";
    EXPECT_TRUE(store.IsNone());

    // The shipped hero has his anchor and is accepted.
    HeroTemplate::Register();
    log.Clear();
    const engine::Ref<engine::GameObject> shipped = engine::Templates::Instantiate(HeroTemplate::Name);
    Step();
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->GetComponent<PixelController>()->stackPixel->gameObject().name(), "StackAnchor");
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
}

TEST_F(PixelStackTest, PixelRateDecidesWhenEachCubeAppears) {
    struct RateCase {
        int rate;
        /// Cubes shown after the 1st, 2nd, ... collected pixel.
        std::vector<int> drawnAfterEach;
    };
    const std::vector<RateCase> cases = {
        {3, {0, 0, 0, 1, 1, 1, 2, 2}},
        {1, {0, 1, 2, 3, 4}},
        {5, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2}},
        {0, {1, 2, 3, 4}},  // a rate of 0: every pixel draws a cube
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE("pixelRate " + std::to_string(c.rate));
        PixelController& store = MakeHero(c.rate);
        for (std::size_t i = 0; i < c.drawnAfterEach.size(); ++i) {
            Collect(1);
            EXPECT_EQ(store.totalPixel, static_cast<int>(i) + 1);
            EXPECT_EQ(store.drawnPixel, c.drawnAfterEach[i]) << "after pixel " << i + 1;
            EXPECT_EQ(store.pixelDrawn.size(), static_cast<std::size_t>(store.drawnPixel));
        }
        engine::GameObject::Destroy(heroObject.Get());
        Step();
    }
}

TEST_F(PixelStackTest, CollectedPieceIsHiddenNotDestroyed) {
    PixelController& store = MakeHero(5);
    auto& piece = engine::GameObject::Create("Pixel");
    piece.SetTag("pixel");
    piece.transform().SetPosition(heroTransform().position());
    piece.AddComponent<engine::BoxCollider>(engine::Vec3(0.5f)).isTrigger = true;
    const engine::Ref<engine::GameObject> ref(piece);
    Step(2);
    EXPECT_EQ(store.totalPixel, 1);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->activeSelf());
}

TEST_F(PixelStackTest, DeadHeroIgnoresEveryContact) {
    PixelController& store = MakeHero(1);
    Collect(3);  // two cubes
    ItemsUnlock& pad = MakePad(1, Weapon::Rocket);
    BridgeItem& bridge = MakeBridge();
    player().playerState = PlayerController::PlayerState::Dead;

    auto& piece = engine::GameObject::Create("Pixel");
    piece.SetTag("pixel");
    piece.transform().SetPosition(heroTransform().position());
    piece.AddComponent<engine::BoxCollider>(engine::Vec3(0.5f)).isTrigger = true;
    Step();
    EXPECT_EQ(store.totalPixel, 3);
    EXPECT_TRUE(piece.activeSelf()) << "a piece the dead hero touches stays in sight";

    MoveInto(bridge.gameObject());
    Leave();
    MoveInto(pad.gameObject());
    StepSeconds(1.0);
    EXPECT_EQ(store.drawnPixel, 2);
    EXPECT_EQ(store.totalPixel, 3);
    EXPECT_FALSE(bridge.IsActive);
    EXPECT_EQ(pad.unlockRequire, 1);
    EXPECT_TRUE(Pieces<UsedPixel>().empty());
}

TEST_F(PixelStackTest, BridgeAndPadNeedADrawnCube) {
    PixelController& store = MakeHero(5);
    Collect(3);  // pixels, but no cube yet
    ASSERT_EQ(store.drawnPixel, 0);
    ItemsUnlock& pad = MakePad(2, Weapon::Rocket);
    BridgeItem& bridge = MakeBridge();

    MoveInto(bridge.gameObject());
    Leave();
    MoveInto(pad.gameObject());
    StepSeconds(1.0);
    EXPECT_FALSE(bridge.IsActive);
    EXPECT_EQ(pad.unlockRequire, 2);
    EXPECT_EQ(store.totalPixel, 3);
    EXPECT_TRUE(Pieces<UsedPixel>().empty());
}

TEST_F(PixelStackTest, SpendingTakesTheTopCubeAndLaunchesOnePiecePerPixel) {
    PixelController& store = MakeHero(4);
    Collect(9);  // 9 pixels at 4 a cube: two cubes
    ASSERT_EQ(store.drawnPixel, 2);
    const engine::Ref<engine::GameObject> bottom = store.pixelDrawn[0];
    const engine::Ref<engine::GameObject> top = store.pixelDrawn[1];
    BridgeItem& bridge = MakeBridge();
    // The cube's place once the hero stands on the bridge contact.
    const engine::Vec3 topAtContact =
        top->transform().position() - heroTransform().position() + bridge.transform().position();

    MoveInto(bridge.gameObject());
    EXPECT_FALSE(top) << "the top cube is spent";
    EXPECT_TRUE(bottom);
    EXPECT_EQ(store.drawnPixel, 1);
    EXPECT_EQ(store.totalPixel, 5);
    ASSERT_EQ(store.pixelDrawn.size(), 1u);
    EXPECT_EQ(store.pixelDrawn[0], bottom);

    const std::vector<UsedPixel*> pieces = Pieces<UsedPixel>();
    ASSERT_EQ(pieces.size(), 4u);
    const float offsets[] = {0.f, -0.01f, 0.02f, -0.03f};  // the sideways offsets of k = 0, 1, 2, 3
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        SCOPED_TRACE("k " + std::to_string(k));
        EXPECT_NEAR(pieces[k]->movingOffset, offsets[k], 1e-6f);
        EXPECT_TRUE(engine::Math::Approximately(pieces[k]->targetPos, bridge.transform().position()));
        const engine::Vec3 start = pieces[k]->transform().position();
        EXPECT_NEAR(start.x, topAtContact.x, 1e-4f);
        EXPECT_NEAR(start.y, topAtContact.y + 0.4f, 1e-4f);
        EXPECT_NEAR(start.z, topAtContact.z, 1e-4f);
    }
}

TEST_F(PixelStackTest, AtRateZeroARemovalLaunchesNothingAndKeepsTheCount) {
    PixelController& store = MakeHero(0);
    Collect(2);
    ASSERT_EQ(store.drawnPixel, 2);
    BridgeItem& bridge = MakeBridge();
    MoveInto(bridge.gameObject());
    EXPECT_EQ(store.drawnPixel, 1);
    EXPECT_EQ(store.pixelDrawn.size(), 1u);
    EXPECT_EQ(store.totalPixel, 2);
    EXPECT_TRUE(Pieces<UsedPixel>().empty());
}

TEST_F(PixelStackTest, RedrawMovesTheColumnToTheNewAnchor) {
    PixelController& store = MakeHero(2);
    Collect(7);  // three cubes
    ASSERT_EQ(store.drawnPixel, 3);
    const std::vector<engine::Ref<engine::GameObject>> old = store.pixelDrawn;

    store.RedrawPixel(*rocketAnchor);
    Step();
    EXPECT_EQ(store.stackPixel, rocketAnchor);
    EXPECT_EQ(store.drawnPixel, 3);
    EXPECT_EQ(store.totalPixel, 7);
    ASSERT_EQ(store.pixelDrawn.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(store.pixelDrawn[i]->transform().parent(), rocketAnchor.Get());
        EXPECT_NEAR(LocalHeight(store.pixelDrawn[i]), 0.4f * (static_cast<float>(i) - 3.f), 1e-5f);
        ASSERT_TRUE(old[i]) << "the old cubes stay where they were, untracked";
        EXPECT_EQ(old[i]->transform().parent(), anchor.Get());
    }

    PixelController& empty = MakeHero(2);
    empty.RedrawPixel(*machineGunAnchor);
    Step();
    EXPECT_EQ(empty.stackPixel, machineGunAnchor);
    EXPECT_TRUE(empty.pixelDrawn.empty());
    EXPECT_EQ(machineGunAnchor->childCount(), 0);
}

TEST_F(PixelStackTest, ReleaseDropsEveryHeldPixelAtTheHero) {
    struct ReleaseCase {
        int rate;
        int pixels;
    };
    // 12 pixels at 5 a cube show two cubes, but all 12 are dropped.
    for (const ReleaseCase c : {ReleaseCase{5, 12}, {5, 7}, {1, 1}, {5, 0}}) {
        SCOPED_TRACE(std::to_string(c.pixels) + " pixels at rate " + std::to_string(c.rate));
        PixelController& store = MakeHero(c.rate);
        heroTransform().SetPosition(engine::Vec3(3.f, 0.f, 4.f));
        Collect(c.pixels);
        const int drawn = store.drawnPixel;
        player().playerState = PlayerController::PlayerState::Dead;
        store.ReleaseStackPixel();

        const std::vector<PixelItem*> loose = Pieces<PixelItem>();
        ASSERT_EQ(loose.size(), static_cast<std::size_t>(c.pixels));
        for (PixelItem* piece : loose) {
            EXPECT_FALSE(piece->isCollect);
            EXPECT_TRUE(engine::Math::Approximately(piece->transform().position(), heroTransform().position()));
        }
        EXPECT_EQ(store.totalPixel, c.pixels) << "the counts stay as they were";
        EXPECT_EQ(store.drawnPixel, drawn);

        StepSeconds(0.3 + 2 * pixeltest::Frame);  // the throw is over: solid cubes that fall
        for (PixelItem* piece : Pieces<PixelItem>()) {
            EXPECT_TRUE(piece->gameObject().activeSelf());
            EXPECT_TRUE(piece->rb->useGravity);
            EXPECT_FALSE(piece->myCollider->isTrigger);
            EXPECT_EQ(piece->state, PixelItem::PixelItemState::Idle);
        }
        engine::GameObject::Destroy(&pieceParent->gameObject());
        engine::GameObject::Destroy(heroObject.Get());
        Step();
    }
}

TEST_F(PixelStackTest, RestartEmptiesTheColumnOnTheDesignersAnchor) {
    PixelController& store = MakeHero(1);
    Step();  // the first frame keeps the designer's anchor
    Collect(4);
    store.RedrawPixel(*machineGunAnchor);
    const std::vector<engine::Ref<engine::GameObject>> drawn = store.pixelDrawn;
    player().playerState = PlayerController::PlayerState::Dead;
    store.ReleaseStackPixel();

    store.RestartPixel();
    Step();
    EXPECT_EQ(store.stackPixel, anchor);
    EXPECT_EQ(store.originStackPixel, anchor);
    EXPECT_EQ(store.drawnPixel, 0);
    EXPECT_EQ(store.totalPixel, 0);
    EXPECT_TRUE(store.pixelDrawn.empty());
    for (const auto& cube : drawn) EXPECT_FALSE(cube) << "the tracked cubes are destroyed";

    player().playerState = PlayerController::PlayerState::Idle;
    Collect(2);
    ASSERT_EQ(store.drawnPixel, 1);
    EXPECT_EQ(store.pixelDrawn[0]->transform().parent(), anchor.Get()) << "a new column grows on the anchor";
}

}  // namespace
