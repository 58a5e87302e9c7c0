// Pixel pieces in flight: the loose piece's burst, wait and flight to the stack point, the spent piece's
// flight to a spending point and its end, the arc, the pieces at the hero's death, and the group timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"
#include "engine/Templates.h"
#include "game/pixels/PixelFlightSystem.h"
#include "game/pixels/Pixels.h"
#include "tests/game/PixelSceneFixture.h"

namespace {

using pixeltest::Frame;
using pixeltest::PixelScene;
using ItemState = PixelItem::PixelItemState;
using SpentState = UsedPixel::PixelItemState;

// Tests make pieces through the helpers below, start them with ActivePixel or Release, advance the
// scene by frames and then read the pieces' public fields. Frame counts assume 60 frames a second,
// so 0.4 s is 24 frames. Destroyed objects go at the end of a frame, so a test that outlives its
// piece watches it through an engine::Ref.
class PixelFlightTest : public PixelScene {
protected:
    // GoogleTest builds a new fixture for each test, so each starts with a fresh hero, whom the
    // loose pieces fly to unless the stack point is replaced.
    PixelFlightTest() { MakeHero(5); }

    // The piece does nothing for the test until ActivePixel or Release is called. The returned
    // reference belongs to the scene's object and dangles once the piece is collected or
    // destroyed.
    PixelItem& NewLoosePiece() {
        engine::GameObject* piece = engine::Templates::Instantiate(PixelTemplates::LoosePiece, pieceParent.Get());
        return *piece->GetComponent<PixelItem>();
    }
    // The start has to be set here, because the spent piece's ActivePixel is given only an index
    // and a target.
    UsedPixel& NewSpentPiece(engine::Vec3 at) {
        engine::GameObject* piece = engine::Templates::Instantiate(PixelTemplates::SpentPiece, pieceParent.Get());
        piece->transform().SetPosition(at);
        return *piece->GetComponent<UsedPixel>();
    }
    /// A point of its own for the stack point, away from the hero, who would collect what arrives there.
    engine::Transform& FreeStackPoint(engine::Vec3 at) {
        auto& point = engine::GameObject::Create("FreeStackPoint");
        point.transform().SetPosition(at);
        // Replaces the target of loose pieces for the whole scene, so call it before they fly. The
        // caller keeps the returned transform and can move the point later.
        GameManager::Instance()->stackPixel = point.transform();
        return point.transform();
    }
};

TEST_F(PixelFlightTest, SpentPieceTimingAndEndFollowItsIndex) {
    struct SpentCase {
        int k;
        // Seconds from activation to arrival, the rest before the flight included.
        float movingTime;
        // Signed sideways shift: 0.01 for each step of the index, positive for even indices and
        // negative for odd ones.
        float movingOffset;
        /// Frames from its first until the one at whose end it is gone.
        int framesToArrive;
    };
    const std::vector<SpentCase> cases = {
        {0, 0.4f, 0.f, 24},    {1, 0.4f, -0.01f, 24}, {3, 0.4f, -0.03f, 24}, {4, 0.4f, 0.04f, 24},
        {5, 0.4f, -0.05f, 24}, {6, 0.5f, 0.06f, 30},  {8, 0.6f, 0.08f, 36},
    };
    const engine::Vec3 target(2.f, 0.f, 6.f);
    for (const SpentCase& c : cases) {
        SCOPED_TRACE("k " + std::to_string(c.k));
        UsedPixel& piece = NewSpentPiece(engine::Vec3(0.f, 1.f, 0.f));
        piece.ActivePixel(c.k, target);
        EXPECT_NEAR(piece.movingTime, c.movingTime, 1e-6f);
        EXPECT_NEAR(piece.movingOffset, c.movingOffset, 1e-6f);
        EXPECT_EQ(piece.pendingTime, 0.f);
        // The flight itself takes the last 0.2 s and the time before that is spent resting: index
        // 0 rests 0.2 of its 0.4 s, index 8 rests 0.4 of its 0.6 s.
        EXPECT_NEAR(piece.maxMovingTime, 0.2f, 1e-7f);
        EXPECT_FALSE(piece.isCollect);
        EXPECT_EQ(piece.state, SpentState::Pending);
        EXPECT_EQ(piece.targetPos, target);

        // The piece destroys itself on arrival, so from here on it is reached only through this
        // reference, which then turns false.
        const engine::Ref<UsedPixel> ref(piece);
        int frames = 0;
        // The cap makes a piece that never arrives fail the test instead of hanging it; the
        // slowest case needs about 36 frames.
        while (ref && frames < 60) {
            Step();
            ++frames;
            if (!ref) break;
            EXPECT_EQ(ref->state, SpentState::Moving) << "it switches in its first frame";
            EXPECT_GT(ref->movingTime, 0.f) << "a piece still there has not arrived";
        }
        EXPECT_FALSE(ref);
        // One frame of slack, because repeatedly subtracting a frame's length in floats can end
        // just above or just below zero.
        EXPECT_NEAR(frames, c.framesToArrive, 1) << "gone at the end of the frame its progress reaches 1";
    }
}

TEST_F(PixelFlightTest, SpentPieceFollowsTheArcWithItsOffsetInTheFirstHalf) {
    UsedPixel& piece = NewSpentPiece(engine::Vec3(0.f));
    piece.ActivePixel(2, engine::Vec3(4.f, 0.f, 0.f));  // offset 0.02, 0.4 s: 0.2 s rest, 0.2 s flight
    ASSERT_NEAR(piece.movingHeight, 3.5f, 1e-6f);
    Step(12);
    EXPECT_TRUE(engine::Math::Approximately(piece.px->position(), engine::Vec3(0.f))) << "resting before it moves";
    Step(3);  // 0.15 s left of 0.2: p = 0.25
    const engine::Vec3 at = piece.px->position();
    // The lift and the offset are added to the target, and the piece is placed at p between start
    // and that point. With p = 0.25, x is 0.25 x (4 + 0.02) = 1.005 and y is 0.25 x (0.25 x 3.5) =
    // 0.21875. In the second half the lift shrinks to zero, so the piece ends on the target.
    EXPECT_NEAR(at.x, 1.005f, 1e-4f);
    EXPECT_NEAR(at.y, 0.21875f, 1e-4f);
    EXPECT_NEAR(at.z, 0.f, 1e-6f);
    EXPECT_TRUE(engine::Math::Approximately(piece.transform().position(), engine::Vec3(0.f))) << "only the body moves";
    Step(6);  // p = 0.75: second half, lift (1 - p) x height, no offset
    EXPECT_NEAR(piece.px->position().x, 3.f, 1e-3f);
    EXPECT_NEAR(piece.px->position().y, 0.75f * 0.25f * 3.5f, 1e-3f);
}

TEST_F(PixelFlightTest, LoosePieceBurstsWaitsAndFliesWithItsIndexTiming) {
    struct LooseCase {
        int k;
        float movingTime;
    };
    const engine::Vec3 enemy(5.f, 0.f, 5.f);
    for (const LooseCase c : {LooseCase{0, 0.4f}, {1, 0.4f}, {2, 0.5f}, {3, 0.4f}, {4, 0.6f}}) {
        SCOPED_TRACE("k " + std::to_string(c.k));
        PixelItem& piece = NewLoosePiece();
        // The first argument is where the piece starts, and the index comes second; the spent
        // piece's ActivePixel takes the index first and then its destination.
        piece.ActivePixel(enemy, c.k);
        EXPECT_NEAR(piece.movingTime, c.movingTime, 1e-6f);
        EXPECT_TRUE(piece.isCollect);
        EXPECT_EQ(piece.state, ItemState::Idle);
        EXPECT_TRUE(engine::Math::Approximately(piece.transform().position(), enemy));

        // Kept so that the later wait can be measured from activation, not from the sum of the
        // rounded steps in between.
        const double start = engine::Time::time();
        StepSeconds(0.4 - Frame);
        EXPECT_EQ(piece.state, ItemState::Idle) << "idle while the burst runs";
        StepSeconds(2 * Frame);
        EXPECT_EQ(piece.state, ItemState::Pending);
        // The burst moves the piece's own transform, up to 1 to either side and 1 to 2 upwards, so
        // a range is checked and not a point.
        const engine::Vec3 burst = piece.transform().position() - enemy;
        EXPECT_TRUE(burst.x >= -1.f && burst.x <= 1.f && burst.y >= 1.f && burst.y <= 2.f && burst.z >= -1.f &&
                    burst.z <= 1.f)
            << burst.x << ", " << burst.y << ", " << burst.z;
        // Stops two frames short of 0.9 s, the 0.4 s burst plus the 0.5 s wait; three more frames
        // then carry it past the switch to Moving.
        StepSeconds(0.9 - 2 * Frame - Since(start));
        EXPECT_EQ(piece.state, ItemState::Pending) << "waits half a second";
        StepSeconds(3 * Frame);
        EXPECT_EQ(piece.state, ItemState::Moving);
        // In flight it must neither fall nor be stopped by solid things on its way.
        EXPECT_FALSE(piece.rb->useGravity);
        EXPECT_TRUE(piece.myCollider->isTrigger);
        // Removed before it arrives, so the next index starts without it; the step lets the
        // destruction take effect.
        engine::GameObject::Destroy(&piece.gameObject());
        Step();
    }
}

TEST_F(PixelFlightTest, ArrivedLoosePieceStaysOnTheStackPoint) {
    engine::Transform& point = FreeStackPoint(engine::Vec3(20.f, 1.f, 0.f));
    PixelItem& piece = NewLoosePiece();
    piece.ActivePixel(engine::Vec3(16.f, 0.f, 0.f), 1);
    // Burst, wait and the 0.4 s of index 1, with three frames to spare so that it has surely
    // arrived.
    StepSeconds(0.4 + 0.5 + 0.4 + 3 * Frame);
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_TRUE(engine::Math::Approximately(piece.px->position(), point.position()));
        Step();
    }
    point.SetPosition(engine::Vec3(22.f, 1.f, 3.f));
    Step();
    EXPECT_TRUE(engine::Math::Approximately(piece.px->position(), point.position())) << "it follows the point";
}

TEST_F(PixelFlightTest, LoosePieceReachingTheHeroIsCollected) {
    heroTransform().SetPosition(engine::Vec3(0.f));
    PixelItem& piece = NewLoosePiece();
    // The visible body is an object of its own, so its release is checked separately from the
    // piece's.
    const engine::Ref<engine::GameObject> body(piece.px->gameObject());
    const engine::Ref<PixelItem> ref(piece);
    piece.ActivePixel(engine::Vec3(4.f, 0.f, 3.f), 0);
    int frames = 0;
    while (ref && frames < 200) {
        // Checked before each step, so the pixel can be counted no earlier than the last step, the
        // one in which the piece disappears.
        EXPECT_EQ(pixels().totalPixel, 0);
        Step();
        ++frames;
    }
    EXPECT_GT(frames, 54) << "after the burst and the wait, during the flight";
    // 54 frames of burst and wait and 24 of flight make 78, with two to spare.
    EXPECT_LE(frames, 80);
    EXPECT_EQ(pixels().totalPixel, 1);
    EXPECT_FALSE(ref) << "its object is gone at the end of the frame it is collected in";
    EXPECT_FALSE(body);
}

// A long level in small: waves of pieces burst out of enemies every half second and fly to the hero.
// A collected piece stops being stepped in the frame it is collected and its object goes at the end of
// it, so the system steps exactly the pieces still on their way, and none once every wave is in.
TEST_F(PixelFlightTest, CollectedPieceStopsSteppingAndReleasesItsObject) {
    constexpr int kWaves = 12;
    constexpr int kPerWave = 20;
    heroTransform().SetPosition(engine::Vec3(0.f));
    std::vector<engine::Ref<PixelItem>> pieces;
    // Pieces not yet collected: their body is still in sight.
    const auto onTheirWay = [&] {
        return static_cast<std::size_t>(std::count_if(pieces.begin(), pieces.end(), [](const auto& piece) {
            // The null test has to come first, since the object may be gone already. The body is
            // switched off on collection, which tells a collected piece from a flying one.
            return piece && piece->px->gameObject().activeSelf();
        }));
    };
    int frames = 0;
    for (int wave = 0; wave < kWaves; ++wave) {
        for (int k = 0; k < kPerWave; ++k) {
            PixelItem& piece = NewLoosePiece();
            piece.ActivePixel(engine::Vec3(4.f + 0.5f * static_cast<float>(wave), 0.f, 3.f), k);
            pieces.emplace_back(piece);
        }
        for (int frame = 0; frame < 30; ++frame, ++frames) {
            Step();
            // Compared after each frame, so a piece that is stepped one frame too long or dropped
            // one too early shows at once.
            ASSERT_EQ(PixelFlightSystem::Instance()->pieceCount(), onTheirWay()) << "frame " << frames;
        }
    }
    ASSERT_LT(onTheirWay(), pieces.size()) << "earlier waves are in while later ones still fly";
    // The last wave is only 0.5 s old here, still short of the 0.9 s it spends on burst and wait.
    ASSERT_GT(onTheirWay(), 0u);
    StepSeconds(3.0);
    EXPECT_EQ(pixels().totalPixel, kWaves * kPerWave);
    EXPECT_TRUE(std::none_of(pieces.begin(), pieces.end(), [](const auto& piece) { return !!piece; }))
        << "every collected piece's object is released";
    EXPECT_EQ(PixelFlightSystem::Instance()->pieceCount(), 0u) << "no collected piece is still stepped";
    EXPECT_EQ(pieceParent->childCount(), 0) << "nor kept in the scene";
}

TEST_F(PixelFlightTest, HeroDeathHidesPiecesBoundForTheStackWithinAFrame) {
    const engine::Vec3 enemy(6.f, 0.f, 6.f);
    PixelItem& flying = NewLoosePiece();
    flying.ActivePixel(enemy, 1);
    // The delays put the three pieces in different phases at the moment of death: the first is
    // then about 0.98 s old and past its 0.9 s of burst and wait, the second about 0.48 s old and
    // waiting, the third two frames into its burst.
    StepSeconds(0.5);
    PixelItem& waiting = NewLoosePiece();
    waiting.ActivePixel(enemy, 2);
    StepSeconds(0.45);
    PixelItem& bursting = NewLoosePiece();
    bursting.ActivePixel(enemy, 3);
    PixelItem& dropped = NewLoosePiece();
    // Released instead of activated, so it is not bound for the stack and has to survive the
    // death.
    dropped.Release(engine::Vec3(-6.f, 0.f, 0.f));
    Step(2);
    ASSERT_EQ(flying.state, ItemState::Moving);
    ASSERT_EQ(waiting.state, ItemState::Pending);
    ASSERT_EQ(bursting.state, ItemState::Idle);

    player().playerState = PlayerController::PlayerState::Dead;
    Step();
    EXPECT_FALSE(flying.gameObject().activeSelf());
    EXPECT_FALSE(waiting.gameObject().activeSelf());
    EXPECT_FALSE(bursting.gameObject().activeSelf());
    EXPECT_TRUE(dropped.gameObject().activeSelf()) << "released pieces stay";

    StepSeconds(0.3);
    const float thrownTo = dropped.px->position().y;
    StepSeconds(0.5);
    EXPECT_LT(dropped.px->position().y, thrownTo - 0.5f) << "and fall";
    EXPECT_TRUE(dropped.gameObject().activeSelf());
}

// Thrown out of a dead hero's stack, loose pieces fall as solid cubes, come to rest on the ground, and
// are picked up again when the hero, alive again, walks over them: once each, not again while he stays.
TEST_F(PixelFlightTest, ReleasedPiecesRestOnTheGroundAndAreCollectedWhenTheHeroComesBack) {
    auto& ground = engine::GameObject::Create("Ground");
    // The box is 1 thick, so its top is at y = 0; it spans z -70 to -30. The ledge's top is at 2 +
    // 0.5 = 2.5, and a piece resting on it is centred at 2.65.
    ground.transform().SetPosition(engine::Vec3(0.f, -0.5f, -50.f));
    ground.AddComponent<engine::BoxCollider>(engine::Vec3(40.f, 1.f, 40.f));
    auto& ledge = engine::GameObject::Create("Ledge");
    ledge.transform().SetPosition(engine::Vec3(20.f, 2.f, -50.f));
    ledge.AddComponent<engine::BoxCollider>(engine::Vec3(4.f, 1.f, 4.f));
    Step();

    // Dead before the pieces are released at his position, or he could collect them straight away.
    player().playerState = PlayerController::PlayerState::Dead;
    std::vector<PixelItem*> dropped;
    // The plain pointers are used only while he is dead; once he collects again the pieces are
    // destroyed, and only these references can tell.
    std::vector<engine::Ref<PixelItem>> refs;
    for (int i = 0; i < 4; ++i) {
        PixelItem& piece = NewLoosePiece();
        piece.Release(heroTransform().position());
        dropped.push_back(&piece);
        refs.emplace_back(piece);
    }
    PixelItem& onLedge = NewLoosePiece();
    onLedge.Release(engine::Vec3(20.f, 3.f, -50.f));
    StepSeconds(2.0);
    for (PixelItem* piece : dropped) {
        EXPECT_NEAR(piece->px->position().y, 0.15f, 1e-3f) << "a cube of 0.3 resting on the ground at 0";
        EXPECT_TRUE(piece->px->gameObject().activeSelf()) << "a dead hero collects nothing";
    }
    EXPECT_NEAR(onLedge.px->position().y, 2.65f, 1e-3f) << "on the ledge, not through it";
    EXPECT_EQ(pixels().totalPixel, 0);

    player().playerState = PlayerController::PlayerState::Idle;
    Step(3);
    EXPECT_EQ(pixels().totalPixel, 0) << "pieces he was touching when he died are not new touches";
    // He has to move away first, so that reaching a piece afterwards counts as a new touch.
    heroTransform().SetPosition(engine::Vec3(0.f, 0.f, -40.f));
    Step();
    for (const engine::Ref<PixelItem>& piece : refs) {
        if (!piece) continue;  // picked up already, from where the hero stood for another
        heroTransform().SetPosition(piece->px->position() - engine::Vec3(0.f, 0.15f, 0.f));
        Step();
    }
    // The four from the ground; the piece on the ledge is out of his reach and not counted.
    EXPECT_EQ(pixels().totalPixel, 4);
    for (const engine::Ref<PixelItem>& piece : refs) EXPECT_FALSE(piece) << "released once collected";
    Step(5);
    EXPECT_EQ(pixels().totalPixel, 4) << "each is collected once";
}

// Pieces are stepped by the scene's flight system and have no body in the physics world, however many
// there are; each joins from the frame after it was made, like a behaviour made in a frame.
TEST_F(PixelFlightTest, PiecesKeepOutOfThePhysicsWorld) {
    Step();
    auto& physics = engine::Engine::Current().Module<engine::PhysicsWorld>();
    const std::size_t colliders = physics.colliderCount();
    std::vector<engine::Ref<PixelItem>> pieces;
    for (int i = 0; i < 50; ++i) {
        PixelItem& piece = NewLoosePiece();
        piece.ActivePixel(engine::Vec3(static_cast<float>(i), 0.f, 10.f), i);
        pieces.emplace_back(piece);
    }
    // Past the 0.9 s of burst and wait but before the shortest flight of 0.4 s ends, so all fifty
    // are still there and Moving.
    StepSeconds(1.0);
    EXPECT_EQ(physics.colliderCount(), colliders);
    ASSERT_NE(PixelFlightSystem::Instance(), nullptr);
    EXPECT_EQ(PixelFlightSystem::Instance()->pieceCount(), pieces.size());
    for (const auto& piece : pieces) EXPECT_EQ(piece->state, ItemState::Moving);
    // The first piece is both destroyed and switched off, the last only switched off. The first
    // must leave the count once, not twice, hence two fewer. It can still be used after Destroy
    // because the object lives until the frame ends.
    engine::GameObject::Destroy(&pieces.front()->gameObject());
    pieces.front()->gameObject().SetActive(false);
    pieces.back()->gameObject().SetActive(false);
    Step();
    EXPECT_EQ(PixelFlightSystem::Instance()->pieceCount(), pieces.size() - 2) << "a piece switched off leaves";
}

TEST_F(PixelFlightTest, PieceWithoutItsBodyStopsItsStep) {
    PixelItem& loose = NewLoosePiece();
    loose.ActivePixel(engine::Vec3(0.f), 0);
    UsedPixel& spent = NewSpentPiece(engine::Vec3(0.f));
    spent.ActivePixel(0, engine::Vec3(3.f, 0.f, 0.f));
    // Only the bodies go; the objects holding the components stay, so their fields can still be
    // read.
    engine::GameObject::Destroy(&loose.px->gameObject());
    engine::GameObject::Destroy(&spent.px->gameObject());
    Step();  // the bodies are gone at the end of this frame
    const engine::Ref<UsedPixel> spentRef(spent);
    // Taken after the step, since the piece may still have counted down in the frame its body was
    // destroyed in.
    const float spentLeft = spent.movingTime;
    StepSeconds(2.0);
    ASSERT_TRUE(spentRef) << "a spent piece without its body never arrives, so it is not destroyed";
    EXPECT_EQ(spent.movingTime, spentLeft);
    EXPECT_NEAR(loose.movingTime, 0.4f, 1e-6f);
    EXPECT_EQ(loose.state, ItemState::Pending) << "the burst still ends; the wait never counts down";
    EXPECT_NEAR(loose.pendingTime, 0.5f, 1e-6f);
}

TEST_F(PixelFlightTest, GroupTimerFiresOnceWhenArmed) {
    auto& group = engine::GameObject::Create("Pixels");
    for (int i = 0; i < 3; ++i) {
        auto& child = engine::GameObject::Create("Pixel");
        child.transform().SetParent(&group.transform(), false);
        child.transform().SetLocalPosition(engine::Vec3(static_cast<float>(i), 0.f, 0.f));
    }
    auto& timer = group.AddComponent<Pixels>();
    EXPECT_FLOAT_EQ(timer.timeToCollect, 2.f);
    // Never armed, so it shows at the end that time passing does not start a timer.
    auto& idle = engine::GameObject::Create("Unarmed").AddComponent<Pixels>();

    timer.Init();
    int frames = 0;
    while (timer.isActive && frames < 200) {
        Step();
        ++frames;
    }
    // 2 s at 60 frames a second, give or take one for rounding in the float sum.
    EXPECT_NEAR(frames, 120, 1) << "the first frame whose sum reaches 2 s";
    EXPECT_GE(timer.countTime, 2.f - 1e-4f);
    const float counted = timer.countTime;
    StepSeconds(1.0);
    EXPECT_FALSE(timer.isActive);
    EXPECT_EQ(timer.countTime, counted) << "neither counting nor reset after it fired";
    for (int i = 0; i < 3; ++i) {
        const engine::Transform& child = group.transform().GetChild(i);
        EXPECT_TRUE(child.gameObject().activeSelf()) << "collecting changes no piece";
        EXPECT_EQ(child.localPosition(), engine::Vec3(static_cast<float>(i), 0.f, 0.f));
    }

    // Init arms the timer again without clearing countTime, which already stands at 2 s, so a
    // single frame is enough.
    timer.Init();
    Step();
    EXPECT_FALSE(timer.isActive) << "re-armed, it fires at once: the count was kept";
    EXPECT_FALSE(idle.isActive);
    EXPECT_EQ(idle.countTime, 0.f) << "nothing arms a group by itself";
}

}  // namespace
