// Spending pixels: the pace and timeline of a weapon-pad payment, the pad's unlock, payments that meet,
// bridges, the level loader's pads, bridges and pixel groups, and the grey material.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "engine/Collider.h"
#include "engine/NavMesh.h"
#include "game/level/LevelController.h"
#include "game/pixels/Material.h"
#include "game/pixels/Pixels.h"
#include "tests/game/PixelSceneFixture.h"

namespace {

using pixeltest::Frame;
using pixeltest::PixelScene;
using Weapon = PlayerController::WeaponType;

/// Times compare within one frame: waits end at the first frame at or after them.
constexpr double Tolerance = Frame + 1e-6;

/// What a pad payment did, in seconds from the contact.
struct Timeline {
    // One entry for each cube, in order; cubes that leave within the same frame share a time.
    std::vector<double> cubesTaken;
    // The time of each change of the price label, with the text it changed to.
    std::vector<std::pair<double, std::string>> labels;
    // Stays at -1 when the pulse was never seen. The same holds for `unlocked`, and it lets a
    // locked pad be compared with an expected -1.
    double firstPulse = -1.0;
    double unlocked = -1.0;
};

class SpendingTest : public PixelScene {
protected:
    /// The hero, at 5 pixels a cube, with `cubes` cubes in his column.
    PixelController& HeroWithCubes(int cubes) {
        PixelController& store = MakeHero(5);
        // The extra pixel is too little for another cube and shows up in the totals: 3 cubes need
        // 16 pixels, and after spending 2 of them 6 must remain. A payment that took loose pixels
        // would be noticed.
        Collect(5 * cubes + 1);
        EXPECT_EQ(store.drawnPixel, cubes);
        return store;
    }

    /// The hero steps onto the pad and stays for `seconds` while every change is written down.
    Timeline PayAt(ItemsUnlock& pad, double seconds) {
        Timeline line;
        // Column and label are read before the contact, because the first cube is taken by the
        // contact itself and would otherwise be missed.
        int drawn = pixels().drawnPixel;
        std::string label = pad.itemCost->text;
        MoveInto(pad.gameObject());
        const double start = engine::Time::time();
        // Each pass looks first and steps afterwards, so changes made by the contact are recorded
        // at time 0, and the first frame at or after `seconds` is still looked at before
        // returning.
        for (;;) {
            const double t = Since(start);
            // Adds one entry per missing cube, so a drop of two in a frame gives the same time
            // twice.
            for (; drawn > pixels().drawnPixel; --drawn) line.cubesTaken.push_back(t);
            // The assignment inside the call also stores the new text as the one to compare with
            // next, so a change is written down once. Two changes within one frame would count as
            // one.
            if (pad.itemCost->text != label) line.labels.emplace_back(t, label = pad.itemCost->text);
            if (line.firstPulse < 0 && pad.itemCostObject->transform().localScale().x < 1.f) line.firstPulse = t;
            // The price label being switched off is what counts as the unlock here.
            if (line.unlocked < 0 && !pad.itemCostObject->activeSelf()) line.unlocked = t;
            if (t >= seconds) return line;
            Step();
        }
    }

    static void ExpectTimes(const std::vector<double>& seen, const std::vector<double>& expected) {
        // A size mismatch leaves this helper at once, which keeps the loop below from reading past
        // the shorter list.
        ASSERT_EQ(seen.size(), expected.size());
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], Tolerance) << "#" << i + 1;
    }
};

TEST_F(SpendingTest, PadPaymentFollowsItsTimeline) {
    struct PadCase {
        int price;
        int cubes;
        std::vector<double> cubeTimes;
        std::vector<std::pair<double, std::string>> labels;
        // The first pulse starts one cube interval after the contact, so it also gives the pace
        // when a single cube is paid.
        double firstPulse;
        double unlockAt;  // negative: stays locked
        int cubesLeft;
    };
    // A payment takes the smaller of price and cubes held, n. The times fit an interval of 0.45 -
    // 0.05 n seconds: 0.2 for 5 cubes, 0.25 for 4, 0.4 for 1. A cube's price drop follows its
    // taking by one interval plus 0.2 s, so with 5 cubes the last leaves at 0.8 and the label
    // reads 0 at 1.2.
    const std::vector<PadCase> cases = {
        {5, 8, {0, 0.2, 0.4, 0.6, 0.8}, {{0.4, "4"}, {0.6, "3"}, {0.8, "2"}, {1.0, "1"}, {1.2, "0"}}, 0.2, 1.2, 3},
        {10, 4, {0, 0.25, 0.5, 0.75}, {{0.45, "9"}, {0.7, "8"}, {0.95, "7"}, {1.2, "6"}}, 0.25, -1.0, 0},
        {1, 3, {0}, {{0.6, "0"}}, 0.4, 0.6, 2},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE("price " + std::to_string(c.price) + ", " + std::to_string(c.cubes) + " cubes");
        HeroWithCubes(c.cubes);
        ItemsUnlock& pad = MakePad(c.price, Weapon::Rocket);
        // The pad gets one frame to write its price into the label before the contact.
        Step();
        ASSERT_EQ(pad.itemCost->text, std::to_string(c.price)) << "the label shows the price from the first frame";

        // Two seconds outlast the longest case, whose last change comes at 1.2 s, so a late extra
        // cube or label would be seen as well.
        const Timeline line = PayAt(pad, 2.0);
        ExpectTimes(line.cubesTaken, c.cubeTimes);
        ASSERT_EQ(line.labels.size(), c.labels.size());
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_NEAR(line.labels[i].first, c.labels[i].first, Tolerance) << "label #" << i + 1;
            EXPECT_EQ(line.labels[i].second, c.labels[i].second);
        }
        // The shrinking shows one frame after the pulse begins, hence the added frame.
        EXPECT_NEAR(line.firstPulse, c.firstPulse + Frame, Tolerance) << "the pulse starts shrinking";
        // A pad that stays locked must give exactly -1, so the tolerance drops to zero for it.
        EXPECT_NEAR(line.unlocked, c.unlockAt, c.unlockAt < 0 ? 0.0 : Tolerance);
        EXPECT_EQ(pixels().drawnPixel, c.cubesLeft);
        EXPECT_EQ(pixels().totalPixel, 5 * c.cubesLeft + 1);
        // The price falls by the cubes really paid: 10 with 4 cubes leaves 6, and the pad stays
        // locked with the hero still holding the gun.
        EXPECT_EQ(pad.unlockRequire, c.price - static_cast<int>(c.cubeTimes.size()));
        EXPECT_EQ(player().weaponType, c.unlockAt < 0 ? Weapon::Gun : Weapon::Rocket);

        engine::GameObject::Destroy(&pad.gameObject());
        // The hero goes too, because the next case makes its own with a fresh column. The step
        // afterwards lets both objects disappear first.
        engine::GameObject::Destroy(heroObject.Get());
        Step();
    }
}

TEST_F(SpendingTest, LargePaymentsPayAtTheFloorPace) {
    // The price of 20 is the smaller number, so 20 cubes are paid and 10 remain. At that count the
    // interval has long reached its floor of 0.1 s.
    HeroWithCubes(30);
    ItemsUnlock& pad = MakePad(20, Weapon::MachineGun);
    Step();
    const Timeline line = PayAt(pad, 3.0);
    ASSERT_EQ(line.cubesTaken.size(), 20u);
    for (std::size_t i = 1; i < line.cubesTaken.size(); ++i)
        EXPECT_NEAR(line.cubesTaken[i] - line.cubesTaken[i - 1], 0.1, Tolerance);
    // The last of 20 cubes leaves at 1.9 s; one interval of 0.1 and the 0.2 s up to the price drop
    // make 2.2.
    EXPECT_NEAR(line.unlocked, 2.2, Tolerance);
    EXPECT_EQ(pixels().drawnPixel, 10);
    EXPECT_EQ(player().weaponType, Weapon::MachineGun);
}

TEST_F(SpendingTest, UnlockedPadGreysOutAndTakesNoMoreContacts) {
    HeroWithCubes(3);
    ItemsUnlock& pad = MakePad(1, Weapon::Tank);
    Step();
    PayAt(pad, 1.0);
    ASSERT_EQ(pad.unlockRequire, 0);
    EXPECT_FALSE(pad.itemCostObject->activeSelf());
    EXPECT_FALSE(pad.item->gameObject().activeSelf());
    // Losing its tag is how the contact stops counting as a pad; a pad that can be paid carries
    // "items" there.
    EXPECT_EQ(pad.contactObject->tag(), "Untagged");
    EXPECT_EQ(pad.holderMeshRenderer->material, "Materials/Gray");
    EXPECT_EQ(player().weaponType, Weapon::Tank);
    // The pieces of the first payment have to be gone, so that an empty list after the second
    // contact proves no new ones were made.
    Step(60);  // the spent pieces are gone
    ASSERT_TRUE(Pieces<UsedPixel>().empty());

    // Without stepping off first there would be no new contact for the second PayAt to test.
    Leave();
    const Timeline again = PayAt(pad, 1.0);
    EXPECT_TRUE(again.cubesTaken.empty());
    EXPECT_TRUE(again.labels.empty());
    EXPECT_EQ(pixels().drawnPixel, 2);
    EXPECT_TRUE(Pieces<UsedPixel>().empty());
    EXPECT_FALSE(pad.itemCostObject->activeSelf());
    EXPECT_FALSE(pad.item->gameObject().activeSelf());
    EXPECT_EQ(pad.holderMeshRenderer->material, "Materials/Gray");
}

// A pad glows (its holder brightens and dims, its label turns gold) exactly while the hero carries its
// whole price and nothing is paying it; every price drop plays the pad's sound, each a little higher.
TEST_F(SpendingTest, APadGlowsWhileTheHeroCanBuyItAndEachPriceDropPlaysARisingSound) {
    MakeSounds();
    HeroWithCubes(1);
    ItemsUnlock& pad = MakePad(2, Weapon::Rocket);
    // Both colours are saved before the pad has had a frame, so they are the plain ones the glow
    // must return to.
    const engine::Color own = pad.holderMeshRenderer->color;
    const engine::Color ownLabel = pad.itemCost->color;
    // Over one second, the brightest the holder got and whether the label was gold.
    auto watch = [&] {
        // Starting from zero means a holder darker than its own colour counts as no glow.
        float brightest = 0.f;
        bool gold = false;
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            const engine::Color c = pad.holderMeshRenderer->color;
            brightest = std::max(brightest, c.r + c.g + c.b - (own.r + own.g + own.b));
            // Remembers gold once seen in any frame, since the label need not be gold at the last
            // one.
            gold = gold || pad.itemCost->color == ItemsUnlock::AffordableLabel;
        }
        return std::pair{brightest, gold};
    };
    auto [brightest, gold] = watch();
    EXPECT_FALSE(pad.Affordable()) << "one cube of two";
    EXPECT_NEAR(brightest, 0.f, 1e-6f);
    EXPECT_FALSE(gold);

    // The hero had 6 pixels, so these 5 make 11, which is two cubes and the whole price.
    Collect(5);
    ASSERT_EQ(pixels().drawnPixel, 2);
    std::tie(brightest, gold) = watch();
    EXPECT_TRUE(pad.Affordable());
    EXPECT_GT(brightest, 0.3f) << "the holder brightens";
    EXPECT_TRUE(gold);

    MoveInto(pad.gameObject());
    // The glow has to end within one frame of the contact, with both colours back exactly and not
    // merely close.
    Step();
    EXPECT_FALSE(pad.Affordable()) << "not while it is being paid";
    EXPECT_EQ(pad.holderMeshRenderer->color, own);
    EXPECT_EQ(pad.itemCost->color, ownLabel);
    StepSeconds(1.5);
    ASSERT_EQ(pad.unlockRequire, 0);
    // With the price at 0 an empty column would cover it, so an unlocked pad has to be ruled out
    // separately.
    EXPECT_FALSE(pad.Affordable());
    const auto pays = Played(MySound::PadPay);
    ASSERT_EQ(pays.size(), 2u) << "one sound per price drop";
    EXPECT_GT(pays[1].pitch, pays[0].pitch);
}

TEST_F(SpendingTest, PartlyPaidPadPaysOnFromWhereItStopped) {
    HeroWithCubes(4);
    ItemsUnlock& pad = MakePad(10, Weapon::Rocket);
    Step();
    PayAt(pad, 1.5);
    ASSERT_EQ(pad.itemCost->text, "6");
    Leave();
    Collect(20);  // 1 pixel was left over: 21 pixels, 4 cubes
    ASSERT_EQ(pixels().drawnPixel, 4);
    // The open price is 6 and the hero has 4 cubes again, so the second payment has the same size
    // and pace as the first. Its times count from the new contact.
    const Timeline line = PayAt(pad, 1.5);
    ExpectTimes(line.cubesTaken, {0, 0.25, 0.5, 0.75});
    EXPECT_EQ(pad.itemCost->text, "2");
    // A price of 2 is still open, so the label stays on and the pad stays locked.
    EXPECT_TRUE(pad.itemCostObject->activeSelf());
}

TEST_F(SpendingTest, SpentPiecesFlyToThePadContact) {
    HeroWithCubes(1);
    // The pad stands away from the origin, so a target left at zero could not pass for the right
    // one.
    ItemsUnlock& pad = MakePad(3, Weapon::Rocket, engine::Vec3(6.f, 0.f, 2.f));
    Step();
    MoveInto(pad.gameObject());
    const std::vector<UsedPixel*> pieces = Pieces<UsedPixel>();
    // One cube breaks into 5 pieces, one for each of its pixels. They exist right after the
    // contact, before another step.
    ASSERT_EQ(pieces.size(), 5u);
    for (UsedPixel* piece : pieces) EXPECT_EQ(piece->targetPos, pad.contactObject->transform().position());
}

TEST_F(SpendingTest, MeetingPaymentsNeverOverpayNorGoNegative) {
    struct MeetCase {
        const char* name;
        int price;
        int cubes;
        /// When the hero steps off and on again, and the cubes he collects in between. [Units: s]
        double retouchAt;
        int cubesCollected;
        // Cubes taken by both payments together, never more than the price or than the hero had in
        // all.
        int cubesTaken;
        int priceLeft;
    };
    const std::vector<MeetCase> cases = {
        // The second payment finds the column emptied by the first: each pays for what it took.
        {"column runs dry", 5, 3, 0.1, 0, 3, 2},
        // The first payment already covers the price: touching again takes nothing more.
        {"price covered", 5, 8, 0.3, 0, 5, 0},
        // Part of the price is still open: the second payment takes only that part.
        {"rest of the price", 6, 3, 0.2, 5, 6, 0},
    };
    for (const MeetCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeroWithCubes(c.cubes);
        ItemsUnlock& pad = MakePad(c.price, Weapon::Rocket);
        Step();
        MoveInto(pad.gameObject());
        const double start = engine::Time::time();
        // Stops two frames early to leave room for stepping off and on again, so the second
        // contact falls close to `retouchAt`.
        StepSeconds(c.retouchAt - 2 * Frame);
        Leave();
        if (c.cubesCollected > 0) Collect(5 * c.cubesCollected);
        MoveInto(pad.gameObject());
        int unlocks = 0;
        bool wasUnlocked = false;
        // Counted from the first contact, and long enough for both payments to finish.
        while (Since(start) < 4.0) {
            Step();
            EXPECT_GE(pixels().drawnPixel, 0);
            EXPECT_GE(pixels().totalPixel, 0);
            // The list of drawn cubes and the counter must agree in each frame, even while two
            // payments take from the same column.
            EXPECT_EQ(pixels().pixelDrawn.size(), static_cast<std::size_t>(pixels().drawnPixel));
            const bool unlocked = !pad.itemCostObject->activeSelf();
            // Adds one only when the pad turns from locked to unlocked, so two payments that both
            // finished the pad would not be hidden by a plain check at the end.
            unlocks += unlocked && !wasUnlocked;
            wasUnlocked = unlocked;
        }
        // In the last case 3 + 5 - 6 leaves 2 cubes, which is 11 pixels with the loose one.
        const int left = c.cubes + c.cubesCollected - c.cubesTaken;
        EXPECT_EQ(pixels().drawnPixel, left);
        EXPECT_EQ(pixels().totalPixel, 5 * left + 1);
        EXPECT_EQ(pad.unlockRequire, c.priceLeft);
        EXPECT_EQ(pad.itemCost->text, std::to_string(c.priceLeft));
        EXPECT_EQ(unlocks, c.priceLeft == 0 ? 1 : 0);
        engine::GameObject::Destroy(&pad.gameObject());
        engine::GameObject::Destroy(heroObject.Get());
        Step();
    }
}

TEST_F(SpendingTest, PaymentWhoseColumnEmptiesStopsAndCountsOnlyWhatItTook) {
    HeroWithCubes(3);
    ItemsUnlock& pad = MakePad(5, Weapon::Rocket);
    Step();
    MoveInto(pad.gameObject());  // 3 cubes at 0.3 s a cube
    ASSERT_EQ(pixels().drawnPixel, 2);
    // The second cube is due at 0.3 s, so just one has been taken when the column is emptied.
    StepSeconds(0.1);
    pixels().RestartPixel();  // the column is emptied under the running payment
    StepSeconds(2.0);
    // The running payment must find the empty column and stop; going on would push both counts
    // below zero.
    EXPECT_EQ(pixels().drawnPixel, 0);
    EXPECT_EQ(pixels().totalPixel, 0);
    EXPECT_EQ(pad.unlockRequire, 4) << "one cube was taken, one price drop";
    EXPECT_EQ(Pieces<UsedPixel>().size(), 0u);
}

TEST_F(SpendingTest, BridgeTakesOneCubeAndIsBuiltAMomentLater) {
    PixelController& store = HeroWithCubes(1);
    BridgeItem& bridge = MakeBridge();
    MoveInto(bridge.gameObject());
    const double start = engine::Time::time();
    // The cube is paid in the contact itself, before the wait: 6 pixels become 1.
    EXPECT_EQ(store.drawnPixel, 0);
    EXPECT_EQ(store.totalPixel, 1);
    EXPECT_FALSE(bridge.IsActive) << "built only after the wait";
    while (!bridge.IsActive && Since(start) < 1.0) Step();
    EXPECT_NEAR(Since(start), 0.05, Tolerance);
    EXPECT_FALSE(bridge.block->activeSelf());
    EXPECT_TRUE(bridge.van->activeSelf());
    // MakeBridge adds no planks, so there is nothing to lay and the deck shows as soon as the
    // bridge is built.
    EXPECT_TRUE(bridge.van->GetComponent<engine::Primitive>()->visible);
    EXPECT_TRUE(bridge.van->GetComponent<engine::Collider>()->enabled());

    Leave();
    Collect(5);
    ASSERT_EQ(store.drawnPixel, 1);
    // A fresh contact with a cube in hand, so a bridge that charged again would take it.
    MoveInto(bridge.gameObject());
    StepSeconds(0.5);
    EXPECT_EQ(store.drawnPixel, 1) << "a built bridge costs nothing more";
}

TEST_F(SpendingTest, BridgeTouchedTwiceAtOnceCostsOneCube) {
    PixelController& store = HeroWithCubes(2);
    // A second volume on the hero meets the contact in the same step as the first.
    heroObject->AddComponent<engine::BoxCollider>(engine::Vec3(1.5f)).isTrigger = true;
    BridgeItem& bridge = MakeBridge();
    // IsActive is still false when the second contact arrives, as it is set after the wait. The
    // bridge therefore has to remember the payment from the first contact on, or both cubes would
    // go.
    MoveInto(bridge.gameObject());
    StepSeconds(0.2);
    EXPECT_TRUE(bridge.IsActive);
    EXPECT_EQ(store.drawnPixel, 1);
}

// The way over the gap opens when the bridge is built, as it always did; what the player sees is the
// deck going down plank by plank from his side, a rising plank sound each, and the deck's own shape
// once the last plank is down.
TEST_F(SpendingTest, ABuiltBridgeIsOpenAtOnceAndLaysItsPlanksNearSideFirstEachWithARisingSound) {
    MakeSounds();
    HeroWithCubes(1);
    BridgeItem& bridge = MakeBridge();
    constexpr int Planks = 5;
    for (int i = 0; i < Planks; ++i) {
        auto& plank = engine::GameObject::Create("plank");
        plank.transform().SetParent(&bridge.van->transform(), false);
        // Planks start switched off, as the level loader leaves those of an unbuilt bridge.
        plank.SetActive(false);
        bridge.planks.emplace_back(plank);
    }
    MoveInto(bridge.gameObject());
    while (!bridge.IsActive) Step();
    const double built = engine::Time::time();
    EXPECT_FALSE(bridge.block->activeSelf());
    EXPECT_TRUE(bridge.van->GetComponent<engine::Collider>()->enabled()) << "the way is open from the start";

    std::vector<double> laid;
    while (Since(built) < 1.0) {
        // `laid.size()` is the index of the next plank expected. The loop stops at the first one
        // still off, so planks are recorded strictly in order.
        for (std::size_t i = laid.size(); i < bridge.planks.size() && bridge.planks[i]->activeSelf(); ++i)
            laid.push_back(Since(built));
        // From that plank on nothing may be active, which catches a plank laid ahead of its turn.
        for (std::size_t i = laid.size(); i < bridge.planks.size(); ++i)
            EXPECT_FALSE(bridge.planks[i]->activeSelf()) << "plank " << i << " before the ones nearer";
        const bool deckShown = bridge.van->GetComponent<engine::Primitive>()->visible;
        // The deck's shape must appear in the same frame as the last plank counts as laid, neither
        // earlier nor later, so the comparison runs in both directions.
        EXPECT_EQ(deckShown, laid.size() == bridge.planks.size() && bridge.PlanksLaid() == bridge.planks.size())
            << "the deck shows once its last plank is down";
        Step();
    }
    ASSERT_EQ(laid.size(), static_cast<std::size_t>(Planks));
    EXPECT_NEAR(laid[0], 0.0, 1e-9) << "the first plank as the bridge is built";
    for (int i = 1; i < Planks; ++i) {
        // Each wait ends at the first frame at or after it.
        EXPECT_GE(laid[i] - laid[i - 1], BridgeItem::PlankSeconds - 1e-6) << "plank " << i;
        EXPECT_LE(laid[i] - laid[i - 1], BridgeItem::PlankSeconds + Tolerance) << "plank " << i;
    }
    const auto sounds = Played(MySound::BridgePlank);
    ASSERT_EQ(sounds.size(), static_cast<std::size_t>(Planks)) << "one plank sound each";
    for (int i = 1; i < Planks; ++i) EXPECT_GT(sounds[i].pitch, sounds[i - 1].pitch);
    // By the end each plank has its full size, whatever scaling it went through while being laid.
    for (const auto& plank : bridge.planks) EXPECT_EQ(plank->transform().localScale(), engine::Vec3(1.f));
}

TEST_F(SpendingTest, StartBuiltBridgeTakesNoPayment) {
    PixelController& store = HeroWithCubes(1);
    BridgeItem& bridge = MakeBridge();
    // Set before the contact, as for a bridge the level marks as built.
    bridge.IsActive = true;
    MoveInto(bridge.gameObject());
    StepSeconds(0.2);
    EXPECT_EQ(store.drawnPixel, 1);
}

// Positions are centres: the grounds cover z 0 to 18 and 22 to 40, and the first bridge's block
// and deck fill the 4 units between. Its contact lies at 17.5, on the hero's side. The second
// bridge starts built and stands on the far ground.
constexpr const char* GapLevel = R"({
  "format": 1,
  "hero": {"position": [0, 0, 2]},
  "finish": {"position": [0, 1, 38], "size": [6, 2, 1]},
  "elements": [
    {"kind": "ground", "position": [0, -0.5, 9], "size": [10, 1, 18]},
    {"kind": "ground", "position": [0, -0.5, 31], "size": [10, 1, 18]},
    {"kind": "pixelGroup", "id": "pile", "position": [-3, 0.25, 5], "grid": [2, 2], "timeToCollect": 3},
    {"kind": "weaponPad", "id": "pad", "position": [2.5, 0, 12], "weaponType": "Tank", "price": 2},
    {
      "kind": "bridge", "id": "bridge", "position": [0, 0.5, 17.5], "size": [10, 1, 1],
      "block": {"position": [0, 0.75, 20], "size": [10, 1.5, 4]},
      "van": {"position": [0, -0.25, 20], "size": [10, 0.5, 4]}
    },
    {
      "kind": "bridge", "id": "built", "position": [0, 0.5, 30], "size": [10, 1, 1], "IsActive": true,
      "block": {"position": [0, 0.75, 32], "size": [10, 1.5, 1]},
      "van": {"position": [0, -0.25, 32], "size": [10, 0.5, 1]}
    }
  ]
})";

class SpendingLevelTest : public SpendingTest {
protected:
    engine::GameObject& BuildGapLevel() {
        const LevelFile file = LevelFile::Parse(GapLevel, "Gap.json");
        // The problem text is read only when parsing failed, because front() on an empty list is
        // not allowed.
        EXPECT_TRUE(file.ok()) << (file.ok() ? "" : file.ProblemLines().front());
        engine::GameObject& root = LevelBuilder::Build(file.level(), nullptr, "Gap");
        // Path queries need the mesh, so it is baked once here, while the first bridge is still
        // unbuilt.
        root.GetComponent<LevelController>()->BakeNavMesh();
        return root;
    }
    static engine::GameObject& Part(const engine::GameObject& root, std::string_view path) {
        const engine::Transform* at = &root.transform();
        // Walks the path name by name. For "bridge/block" it takes characters 0 to 6, then 7 to
        // 12, and start 13 ends the loop. With no slash left, find gives npos and min cuts it to
        // the end of the path.
        for (std::size_t start = 0; start <= path.size();) {
            const std::size_t end = std::min(path.find('/', start), path.size());
            // Once a name is not found, `at` stays null for the rest of the path and is reported
            // after the loop.
            at = at ? at->Find(path.substr(start, end - start)) : nullptr;
            start = end + 1;
        }
        EXPECT_NE(at, nullptr) << path;
        return at->gameObject();
    }
};

TEST_F(SpendingLevelTest, LoaderGivesPadsBridgesAndGroupsTheirBehaviours) {
    // The camera is made before the level's first frame, because the price label turns towards it.
    auto& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition(engine::Vec3(0.f, 12.f, -9.f));
    engine::GameObject& root = BuildGapLevel();
    Step();

    auto* pad = Part(root, "pad").GetComponent<ItemsUnlock>();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->unlockRequire, 2);
    EXPECT_EQ(pad->weaponType, Weapon::Tank);
    EXPECT_EQ(pad->contactObject.Get(), &Part(root, "pad/contact"));
    EXPECT_EQ(pad->contactObject->tag(), "items");
    EXPECT_EQ(pad->holderMeshRenderer.Get(), Part(root, "pad").GetComponent<engine::Primitive>());
    ASSERT_TRUE(pad->item);
    EXPECT_GT(pad->item->childCount(), 0) << "a small voxel model of the weapon";
    EXPECT_GT(pad->item->position().y, 0.f);
    ASSERT_TRUE(pad->itemCostObject);
    EXPECT_GT(pad->itemCostObject->transform().position().y, pad->item->position().y) << "the label above it all";
    EXPECT_EQ(pad->itemCost.Get(), pad->itemCostObject->GetComponent<engine::WorldText>());
    EXPECT_EQ(pad->itemCost->text, "2");
    const engine::Transform& label = pad->itemCostObject->transform();
    const engine::Vec3 toCamera = engine::Math::Normalized(camera.transform().position() - label.position());
    // A dot product of 0.999 allows the label to be off by roughly 2.5 degrees.
    EXPECT_GT(glm::dot(label.forward(), toCamera), 0.999f) << "the label faces the camera";

    // The bridge's behaviour sits on the contact child, unlike the pad's, which sits on the pad's
    // root object.
    auto* bridge = Part(root, "bridge/contact").GetComponent<BridgeItem>();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->block.Get(), &Part(root, "bridge/block"));
    EXPECT_EQ(bridge->van.Get(), &Part(root, "bridge/van"));
    EXPECT_FALSE(bridge->IsActive);
    auto* built = Part(root, "built/contact").GetComponent<BridgeItem>();
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->IsActive);

    auto* group = Part(root, "pile").GetComponent<Pixels>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->timeToCollect, 3.f);
    EXPECT_FALSE(group->isActive);
}

// What the gap shows before the bridge is built: the price (one cube) over it, fences at both ends and
// the deck to come; all of it goes with the barrier. The planks lie across the way, from the contact's
// side to the far side, and a bridge that starts built has them down already.
TEST_F(SpendingLevelTest, AnOpenGapShowsItsPriceAndItsPlanksRunFromTheContactAcross) {
    engine::GameObject& root = BuildGapLevel();
    Step();
    engine::GameObject& block = Part(root, "bridge/block");
    // The barrier still blocks the way but has no shape of its own to draw.
    EXPECT_EQ(block.GetComponent<engine::Primitive>(), nullptr) << "no red box in the gap";
    engine::GameObject& price = Part(root, "bridge/block/price");
    ASSERT_NE(price.GetComponent<engine::WorldText>(), nullptr);
    EXPECT_EQ(price.GetComponent<engine::WorldText>()->text, "1");
    EXPECT_GE(price.GetComponent<engine::WorldText>()->characterSize, 1.f) << "large enough to read";
    EXPECT_NE(price.transform().Find("cube"), nullptr) << "the cube it counts";
    const engine::Vec3 gap(0.f, 0.f, 20.f);
    EXPECT_LT(std::abs(price.transform().position().z - gap.z), 0.5f) << "over the gap";
    int fences = 0;
    // Only direct children of the block are counted, so the fences vanish together with it.
    for (int i = 0; i < block.transform().childCount(); ++i)
        fences += block.transform().GetChild(i).name() == "fence" ? 1 : 0;
    EXPECT_EQ(fences, 2);

    const auto& planks = Part(root, "bridge/contact").GetComponent<BridgeItem>()->planks;
    ASSERT_EQ(planks.size(), 8u) << "half a unit each over a gap of 4";
    const engine::Vec3 contact = Part(root, "bridge/contact").transform().position();
    for (std::size_t i = 0; i < planks.size(); ++i) {
        EXPECT_FALSE(planks[i]->activeSelf());
        const engine::Vec3 at = planks[i]->transform().position();
        EXPECT_NEAR(at.x, 0.f, 1e-4f) << "across the whole way";
        if (i == 0) continue;
        // Each plank lies farther from the contact than the one before. List order is the order of
        // laying, so this makes the deck grow away from the player.
        EXPECT_GT(glm::distance(at, contact), glm::distance(planks[i - 1]->transform().position(), contact));
    }
    for (const auto& plank : Part(root, "built/contact").GetComponent<BridgeItem>()->planks)
        EXPECT_TRUE(plank->activeSelf()) << "a bridge built from the start has its planks";
}

TEST_F(SpendingLevelTest, PathAcrossTheGapOpensOnlyOnceTheBridgeIsBuilt) {
    engine::GameObject& root = BuildGapLevel();
    Step();
    // The hero is made after the level, with the one cube the bridge costs.
    HeroWithCubes(1);
    const engine::Vec3 start(0.f, 0.f, 2.f);
    const engine::Vec3 farSide(0.f, 0.f, 36.f);
    std::vector<engine::Vec3> corners;
    // The two points lie on either side of the gap, so a path can exist only across the bridge.
    ASSERT_FALSE(engine::NavMesh::CalculatePath(start, farSide, corners));

    engine::GameObject& contact = Part(root, "bridge/contact");
    MoveInto(contact);
    EXPECT_EQ(pixels().drawnPixel, 0);
    // Paying is not enough: the cube is gone, but the way stays shut until the wait of 0.05 s is
    // over.
    EXPECT_FALSE(engine::NavMesh::CalculatePath(start, farSide, corners)) << "not yet built";
    StepSeconds(0.1);
    EXPECT_TRUE(contact.GetComponent<BridgeItem>()->IsActive);
    // The way is open without another bake and before the planks are down, so the hero need not
    // wait for the laying.
    EXPECT_TRUE(engine::NavMesh::CalculatePath(start, farSide, corners));
    // The deck is laid plank by plank, and its shape shows under the last.
    const BridgeItem& built = *contact.GetComponent<BridgeItem>();
    ASSERT_FALSE(built.planks.empty());
    // Eight planks need seven waits, and each can run over by part of a frame. Eight intervals and
    // 0.1 s cover that.
    StepSeconds(BridgeItem::PlankSeconds * static_cast<double>(built.planks.size()) + 0.1);
    EXPECT_TRUE(Part(root, "bridge/van").GetComponent<engine::Primitive>()->visible);
    for (const auto& plank : built.planks) EXPECT_TRUE(plank->activeSelf());
}

TEST_F(SpendingTest, GreyMaterialLoadsThroughTheResources) {
    const auto gray = Material::Load("Materials/Gray");
    ASSERT_NE(gray, nullptr);
    EXPECT_NEAR(gray->color.r, 140.f / 255.f, 1e-3f);
    EXPECT_NEAR(gray->color.g, 140.f / 255.f, 1e-3f);
    EXPECT_NEAR(gray->color.b, 140.f / 255.f, 1e-3f);
    // The same pointer comes back, so pads that load the grey material share one object.
    EXPECT_EQ(Material::Load("Materials/Gray"), gray) << "loaded once";
    EXPECT_EQ(Material::Load("Materials/NoSuchMaterial"), nullptr);
    // A name that climbs out of the resource folder gives null, even though the rest of it names a
    // material that exists.
    EXPECT_EQ(Material::Load("../Materials/Gray"), nullptr);
}

}  // namespace
