#pragma once
// The autoplay bot: plays the level on the screen the way a person does, with one finger on the
// joystick. Each frame it looks at the game through its sight (BotSight: what a player sees, never the
// game's own state), picks a goal (BotPlan) and walks there along
// the navigation mesh (BotRoute), keeps clear of enemies (BotDanger), and moves its finger (BotSteering).
// On a pad it stands still while the price is paid; a pad or a strip before a gap that took nothing
// (touched with an empty column) is left and stepped on again; a goal it makes no headway towards is
// left alone for a while. Its only output is scripted pointer input; it never changes the game.
//
// With `playOn` it also goes on after a level has ended, as a player playing the campaign does: it taps
// the result panel's play button, and starts afresh on the level the reload brings.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/bot/BotDanger.h"
#include "game/bot/BotGoal.h"
#include "game/bot/BotPlan.h"
#include "game/bot/BotRoute.h"
#include "game/bot/BotSight.h"
#include "game/bot/BotSteering.h"
#include "game/bot/BotView.h"

class Bot {
public:
    /// Seconds between two choices of goal while nothing happens.
    static constexpr double ReplanEvery = 0.2;

    /// A bot that reads the game through `sight`, which must outlive it.
    explicit Bot(BotSight& sight) : sight_(&sight) {}

    /// Looks, decides and moves the finger; call once after every frame. The input it queues takes
    /// effect at the next frame.
    void Tick();

    /// Taps the play button of the result panel once a level has ended; off, it leaves the panel up.
    bool playOn = false;

    const BotView& view() const { return view_; }
    const BotGoal& goal() const { return goal_; }

private:
    /// A fresh start, keeping only `playOn`, the sight and the look just taken, once another level is on
    /// the screen.
    void ForgetAnEndedLevel();
    /// Lifts the joystick finger, then taps the play button: down in one frame, up in the next.
    void TapPlay();
    void Replan();
    /// Whether the goal is done or gone in this look (collected, paid, built, destroyed).
    bool GoalGone() const;
    /// The wish that takes the hero to the goal.
    engine::Vec2 FollowGoal();
    /// Towards the goal along the route, straight at it once near.
    engine::Vec2 Approach(engine::Vec3 target, float slowWithin);
    engine::Vec2 OnPad(const BotView::Pad& pad);
    engine::Vec2 AtBridge(const BotView::Bridge& bridge);
    /// The wish bent round pads that are not the goal.
    engine::Vec2 KeepOffPads(engine::Vec2 wish) const;
    /// Steps off the trigger in the direction `away` (on the ground) and comes back, for a fresh entry.
    void StepOff(engine::Vec2 away);
    /// Gives up a goal the hero makes no headway towards.
    void WatchProgress(engine::Vec2 wish);

    BotSight* sight_;
    BotView view_;
    BotPlan plan_;
    BotRoute route_;
    BotDanger danger_;
    BotSteering steering_;
    BotGoal goal_;
    double goalSince_ = 0.0;
    double nextPlan_ = 0.0;
    /// When the hero stepped onto the current goal's trigger; negative while he is off it.
    double insideSince_ = -1.0;
    /// The pad's price when last seen changing while he stood on it.
    int priceSeen_ = 0;
    /// Where the hero stood just before he stepped onto the pad.
    engine::Vec3 cameFrom_{0.f};
    double stepOffUntil_ = -1.0;
    engine::Vec3 stepOffTo_{0.f};
    engine::Vec3 progressFrom_{0.f};
    double progressSince_ = 0.0;
    /// The level the bot plays; another one means a fresh start.
    engine::Ref<engine::GameObject> level_;
    /// The finger is down on the play button.
    bool tapping_ = false;
};
