/*
 * Chooses one goal per look by asking a fixed sequence of pickers and returning the first answer
 * whose kind is not None. Each picker walks a list of the view, drops unfit targets with the cheap
 * tests first and leaves the path query for last. Path answers are remembered per object id in
 * `known_`, which the pickers share, so a target checked by one costs the next nothing for a
 * while. `corners_` and `order_` are scratch storage kept only to save allocations.
 */
#include "game/bot/BotPlan.h"

#include <algorithm>
#include <limits>

#include "engine/NavMesh.h"
#include "game/bot/BotRoute.h"
#include "game/bot/BotRules.h"

namespace {

// Doubles as the starting best distance: a finite distance beats it, while a failed WalkLength
// only equals it and so loses the `>=` test.
constexpr float Unwalkable = std::numeric_limits<float>::max();
/// The tank goes for enemies within this distance. [Units: wu]
constexpr float RamDistance = 40.f;
/// Pixels this near a bridge's deck count as lying beyond it. [Units: wu]
constexpr float BeyondBridge = 14.f;
/// Of the nearest pixels, this many are compared by the length of the walk.
constexpr std::size_t PixelsCompared = 3;
/// A pixel this near is taken at once, without comparing walks. [Units: wu]
constexpr float PixelAtHand = 2.5f;

}  // namespace

BotGoal BotPlan::Choose(const BotView& view) {
    // An answer of "unreachable" may turn wrong the moment a bridge stands, so the whole memory
    // goes at once instead of ageing out. The count starts at -1, which makes the first look clear
    // it too.
    if (view.builtBridges != knownForBridges_) {
        known_.clear();
        knownForBridges_ = view.builtBridges;
    }
    // False without a finish as well, so a cube is held back then too. With 5 cubes and the finish
    // cut off the budget is 4, and a pad priced 5 has to wait for a sixth cube.
    const bool finishReachable = view.hasFinish && Reachable(view.finishId, view.finish.centre, view);
    // While the finish is cut off, one cube stays for the next gap.
    const int budget = view.cubes - (finishReachable ? 0 : 1);

    // With no enemy in ramming range the choice falls through to the pickers below; Worth refuses
    // pads meanwhile.
    if (view.weapon.rams)
        if (BotGoal goal = Ram(view); goal.kind != BotGoal::Kind::None) return goal;
    if (BotGoal goal = Pad(view, budget, false); goal.kind != BotGoal::Kind::None) return goal;
    if (BotGoal goal = Pixel(view); goal.kind != BotGoal::Kind::None) return goal;
    if (BotGoal goal = Bridge(view, finishReachable); goal.kind != BotGoal::Kind::None) return goal;
    // A finish that can be walked to but is unsafe or being avoided is passed over, which leaves
    // part payments and hunting.
    if (finishReachable && BotRules::Safe(view.finish.centre, view) && !Avoiding(view.finishId, view.time))
        return {BotGoal::Kind::Finish, view.finishId, view.finish.centre};
    // Part payment ignores the budget, so even the cube kept for the next gap may go here.
    if (BotGoal goal = Pad(view, view.cubes, true); goal.kind != BotGoal::Kind::None) return goal;
    return Hunt(view);
}

// Renews the entry in place so that an id has one entry at most; Avoiding depends on this, as it
// trusts the first match.
void BotPlan::Avoid(engine::ObjectId id, double until) {
    for (Avoided& entry : avoided_)
        if (entry.id == id) {
            entry.until = until;
            return;
        }
    avoided_.push_back({id, until});
}

// Expired entries stay in the list and simply answer false; at exactly `until` the object is
// available again.
bool BotPlan::Avoiding(engine::ObjectId id, double now) const {
    for (const Avoided& entry : avoided_)
        if (entry.id == id) return now < entry.until;
    return false;
}

// The memory is keyed by id alone: an answer from time 10.0 is still given at 12.9 and asked anew
// at 13.0, even if the hero or the target has moved since. A remembered answer leaves `corners_`
// untouched, so callers must not read a path from it afterwards.
bool BotPlan::Reachable(engine::ObjectId id, engine::Vec3 point, const BotView& view) {
    auto entry = std::find_if(known_.begin(), known_.end(), [&](const Known& k) { return k.id == id; });
    if (entry != known_.end() && view.time - entry->checkedAt < ReachableFor) return entry->reachable;
    const bool reachable = engine::NavMesh::CalculatePath(view.hero, point, corners_);
    if (entry == known_.end()) {
        known_.push_back({id, reachable, view.time});
    } else {
        entry->reachable = reachable;
        entry->checkedAt = view.time;
    }
    return reachable;
}

// Asks for a fresh path each time, because the memory keeps only yes or no and the length needs
// the corners.
float BotPlan::WalkLength(engine::Vec3 point, const BotView& view) {
    if (!engine::NavMesh::CalculatePath(view.hero, point, corners_)) return Unwalkable;
    return BotRoute::Length(corners_);
}

BotGoal BotPlan::Ram(const BotView& view) {
    BotGoal best;
    // Starting from the limit lets one comparison serve both as range check and as search for the
    // nearest: an enemy at 40 or beyond never qualifies.
    float bestDistance = RamDistance;
    for (const BotView::Enemy& enemy : view.enemies) {
        const float distance = BotRoute::Flat(view.hero, enemy.position);
        if (distance >= bestDistance || !Reachable(enemy.id, enemy.position, view)) continue;
        bestDistance = distance;
        best = {BotGoal::Kind::Enemy, enemy.id, enemy.position};
    }
    return best;
}

BotGoal BotPlan::Pad(const BotView& view, int budget, bool partly) {
    BotGoal best;
    float bestDistance = Unwalkable;
    for (const BotView::Pad& pad : view.pads) {
        const bool affordable = partly ? view.cubes >= 1 : pad.price <= budget;
        if (!affordable || !BotRules::Worth(pad, view) || Avoiding(pad.id, view.time)) continue;
        const float distance = BotRoute::Flat(view.hero, pad.area.centre);
        // Distance is compared before safety and reachability, so a pad that cannot win costs no
        // path query.
        if (distance >= bestDistance || !BotRules::Safe(pad.area.centre, view)) continue;
        if (!Reachable(pad.id, pad.area.centre, view)) continue;
        bestDistance = distance;
        best = {BotGoal::Kind::Pad, pad.id, pad.area.centre};
    }
    return best;
}

BotGoal BotPlan::Pixel(const BotView& view) {
    order_.clear();
    for (std::size_t i = 0; i < view.pixels.size(); ++i) {
        const BotView::Pixel& pixel = view.pixels[i];
        if (Avoiding(pixel.id, view.time) || !BotRules::Safe(pixel.position, view)) continue;
        order_.emplace_back(BotRoute::Flat(view.hero, pixel.position), i);
    }
    // Pairs sort by distance first, then by index, so equally distant pixels keep the order of the
    // view.
    std::sort(order_.begin(), order_.end());
    BotGoal best;
    float bestWalk = Unwalkable;
    std::size_t compared = 0;
    for (const auto& [distance, index] : order_) {
        // A walk is taken to be no shorter than the straight line, so once the next distance
        // reaches the best walk no later pixel can win. With distances 4, 6 and 9 and walks of 12
        // and 7 for the first two, the second wins and the third is never measured.
        if (compared == PixelsCompared || distance >= bestWalk) break;
        const BotView::Pixel& pixel = view.pixels[index];
        if (!Reachable(pixel.id, pixel.position, view)) continue;
        // Counted after the reachability test, so pixels behind a gap do not use up the
        // comparisons.
        ++compared;
        const float walk = distance < PixelAtHand ? distance : WalkLength(pixel.position, view);
        if (walk >= bestWalk) continue;
        bestWalk = walk;
        best = {BotGoal::Kind::Pixel, pixel.id, pixel.position};
        if (distance < PixelAtHand) break;
    }
    return best;
}

// With cubes to spare, the bridge that opens the most pixels; while the finish is cut off, any bridge
// will do (the one nearest the finish first when none opens pixels).
BotGoal BotPlan::Bridge(const BotView& view, bool finishReachable) {
    if (view.cubes < 1) return {};
    BotGoal best;
    // Below zero, so that a bridge opening no pixels can still be chosen while the finish is cut
    // off.
    int bestValue = -1;
    float bestDistance = Unwalkable;
    for (const BotView::Bridge& bridge : view.bridges) {
        if (bridge.built || Avoiding(bridge.id, view.time)) continue;
        if (!BotRules::Safe(bridge.contact.centre, view)) continue;
        if (!Reachable(bridge.id, bridge.contact.centre, view)) continue;
        int value = PixelsBeyond(bridge, view);
        // A deck within 28 units of the finish counts as one extra pixel. It beats a bridge that
        // opens nothing, ties with one opening a single pixel elsewhere, and loses to one opening
        // two.
        if (!finishReachable && view.hasFinish && BotRoute::Flat(bridge.deck, view.finish.centre) < BeyondBridge * 2.f)
            value += 1;
        if (finishReachable && value == 0) continue;
        const float distance = BotRoute::Flat(view.hero, bridge.contact.centre);
        // Value decides first; the hero's distance to the contact strip only settles ties.
        if (value < bestValue || (value == bestValue && distance >= bestDistance)) continue;
        bestValue = value;
        bestDistance = distance;
        best = {BotGoal::Kind::Bridge, bridge.id, bridge.contact.centre};
    }
    return best;
}

int BotPlan::PixelsBeyond(const BotView::Bridge& bridge, const BotView& view) {
    int count = 0;
    // Pixels already within reach are left out, since the bridge would add nothing to them.
    for (const BotView::Pixel& pixel : view.pixels)
        if (BotRoute::Flat(pixel.position, bridge.deck) < BeyondBridge && !Reachable(pixel.id, pixel.position, view))
            ++count;
    return count;
}

// Unlike Ram, this has no distance limit, and it respects Avoid.
BotGoal BotPlan::Hunt(const BotView& view) {
    BotGoal best;
    float bestDistance = Unwalkable;
    for (const BotView::Enemy& enemy : view.enemies) {
        if (!BotRules::Beatable(enemy, view.weapon) || Avoiding(enemy.id, view.time)) continue;
        const float distance = BotRoute::Flat(view.hero, enemy.position);
        if (distance >= bestDistance || !Reachable(enemy.id, enemy.position, view)) continue;
        bestDistance = distance;
        best = {BotGoal::Kind::Enemy, enemy.id, enemy.position};
    }
    return best;
}
