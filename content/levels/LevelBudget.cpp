/*
 * A level is gathered first as areas, loot and pads, and then Walk plays it through in rounds on a
 * Walker that holds the changing state, so the LevelBudget itself stays untouched. A round widens
 * the reached ground, picks up its loot, pays pads and then opens a bridge, which gives the next
 * round more ground. The order matters: pixels must be counted before anything is bought with
 * them. The walk ends when the finish is reached or no unbuilt bridge is left to try, and the pads
 * left unpaid are judged after that.
 */
#include "content/levels/LevelBudget.h"

#include <algorithm>

#include "content/levels/LevelText.h"
#include "engine/NavMeshBuildSettings.h"

namespace {

std::string PixelCount(int count) { return std::to_string(count) + (count == 1 ? " pixel" : " pixels"); }
std::string CubeCount(int count) { return std::to_string(count) + (count == 1 ? " cube" : " cubes"); }

}  // namespace

/// Which areas the hero has reached and which bridges he has built, what he holds, what he has paid.
struct LevelBudget::Walker {
    const LevelBudget& level;
    // Pixels in a cube. It divides in CubesHeld, so it must be at least 1; Walk returns before
    // making a Walker otherwise.
    int rate = 5;
    // Both are indexed like the level's areas; `opened` is set for decks only, as they are paid
    // for or opened for free.
    std::vector<bool> reached, opened;
    std::vector<bool> taken;
    int pixels = 0;
    std::vector<bool> paid;
    /// Most pixels he held while the pad was in reach; -1: never in reach.
    std::vector<int> best;
    /// Whether a gap lay ahead then, so that a cube was kept for it.
    std::vector<bool> keptForGap;

    // A cube counts only while a pixel remains beyond it: at rate 5, 5 pixels are no cube, 6 are
    // one and 11 are two. The amounts in the warnings add 1 for the same reason.
    int CubesHeld() const { return pixels > 0 ? (pixels - 1) / rate : 0; }
    bool Passable(std::size_t area) const {
        const Area& a = level.areas_[area];
        return !a.deck || a.built || opened[area];
    }

    /// Reaches every area joined to a reached one over ground and built bridges.
    void Spread(std::vector<bool>& into) const {
        // Sweeps until a sweep adds nothing, since an area late in the list may join one that was
        // already passed over. Flags are only ever set, so it ends.
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < into.size(); ++i) {
                if (into[i] || !Passable(i)) continue;
                for (std::size_t j = 0; j < into.size() && !into[i]; ++j)
                    if (into[j] && level.Touch(level.areas_[i], level.areas_[j])) into[i] = grew = true;
            }
        }
    }

    // Loot over no area is never picked up, and `taken` keeps a later round from counting the same
    // loot again.
    void Collect() {
        for (std::size_t i = 0; i < level.loot_.size(); ++i) {
            const int area = level.AreaOf(level.loot_[i].point);
            if (taken[i] || area < 0 || !reached[static_cast<std::size_t>(area)]) continue;
            taken[i] = true;
            pixels += level.loot_[i].count;
        }
    }

    /// Bridges not built yet that start from reached ground.
    std::vector<std::size_t> Frontier() const {
        std::vector<std::size_t> decks;
        for (std::size_t i = 0; i < reached.size(); ++i) {
            // What passes this test is an unbuilt deck, because ground and built decks are
            // passable.
            if (reached[i] || Passable(i)) continue;
            for (std::size_t j = 0; j < reached.size(); ++j)
                if (reached[j] && level.Touch(level.areas_[i], level.areas_[j])) {
                    decks.push_back(i);
                    // One reached neighbour is enough; going on would list the deck once for each
                    // of them.
                    break;
                }
        }
        return decks;
    }

    /// Pixels that building the bridge `deck` would bring within reach.
    int Behind(std::size_t deck) {
        opened[deck] = true;
        std::vector<bool> more = reached;
        more[deck] = true;
        Spread(more);
        opened[deck] = false;
        int count = 0;
        for (std::size_t i = 0; i < level.loot_.size(); ++i) {
            const int area = level.AreaOf(level.loot_[i].point);
            if (!taken[i] && area >= 0 && more[static_cast<std::size_t>(area)]) count += level.loot_[i].count;
        }
        return count;
    }

    // Pads are tried in the order they were added, and each payment leaves less for the pads after
    // it.
    void PayPads(bool gapAhead) {
        for (std::size_t i = 0; i < level.pads_.size(); ++i) {
            const int area = level.AreaOf(level.pads_[i].point);
            if (paid[i] || area < 0 || !reached[static_cast<std::size_t>(area)]) continue;
            // Noted before paying, so the warning can quote the most he held when this pad was
            // tried.
            if (pixels > best[i]) {
                best[i] = pixels;
                keptForGap[i] = gapAhead;
            }
            const int cubes = level.pads_[i].cubes;
            // With a gap ahead the price must leave a cube over. At rate 5 a pad of 2 cubes then
            // needs 3, so 16 pixels; paying 10 leaves 6, which is still one cube for the bridge.
            if (CubesHeld() < cubes + (gapAhead ? 1 : 0)) continue;
            pixels -= cubes * rate;
            paid[i] = true;
        }
    }
};

// The small extra lets a step of exactly the climb height pass despite float rounding.
float LevelBudget::Step() { return engine::NavMeshBuildSettings{}.agentMaxClimb + 1e-3f; }

void LevelBudget::Ground(const LevelBox& box, std::string element) {
    areas_.push_back({box, std::move(element), false, false});
}

void LevelBudget::Deck(const LevelBox& box, std::string element, bool built) {
    areas_.push_back({box, std::move(element), true, built});
}

void LevelBudget::Pad(engine::Vec3 point, int cubes, std::string element) {
    pads_.push_back({point, std::max(1, cubes), std::move(element)});
}

int LevelBudget::AreaOf(engine::Vec3 point) const {
    // Where a deck overlaps ground the point belongs to the ground, so what lies there can be had
    // without building the bridge. Among overlapping areas of one sort the first added wins.
    for (bool decks : {false, true})
        for (std::size_t i = 0; i < areas_.size(); ++i)
            if (areas_[i].deck == decks && areas_[i].box.Covers(point)) return static_cast<int>(i);
    return -1;
}

bool LevelBudget::Touch(const Area& a, const Area& b) const {
    // Footprints that meet or nearly meet, at heights the hero can step between.
    if (std::abs(a.box.Top() - b.box.Top()) > Step()) return false;
    // Corners are tested both ways, because a small box against the middle of a long edge has
    // corners near the long box while the long box has none near it. A corner's `y` is the z of
    // the ground plane.
    for (const engine::Vec2 corner : a.box.Corners())
        if (b.box.DistanceTo(engine::Vec3(corner.x, 0.f, corner.y)) <= Joined) return true;
    for (const engine::Vec2 corner : b.box.Corners())
        if (a.box.DistanceTo(engine::Vec3(corner.x, 0.f, corner.y)) <= Joined) return true;
    // Crossing footprints with no corner near the other: a long deck over a narrow ground.
    return a.box.DistanceTo(b.box.position) <= Joined || b.box.DistanceTo(a.box.position) <= Joined;
}

void LevelBudget::Walk(engine::Vec3 hero, engine::Vec3 finish, int pixelRate,
                       std::vector<LevelProblem>& warnings) const {
    const int start = AreaOf(hero), end = AreaOf(finish);
    // Without an area under both ends, or with a rate that would divide by zero, there is nothing
    // to walk and no warning is given.
    if (start < 0 || end < 0 || pixelRate < 1) return;
    const std::size_t n = areas_.size();
    // Filled by position, so the values must keep the order of Walker's fields. `best` starts at
    // -1 to tell a pad never reached from one reached with 0 pixels.
    Walker walk{*this,
                pixelRate,
                std::vector<bool>(n),
                std::vector<bool>(n),
                std::vector<bool>(loot_.size()),
                0,
                std::vector<bool>(pads_.size()),
                std::vector<int>(pads_.size(), -1),
                std::vector<bool>(pads_.size())};
    walk.reached[static_cast<std::size_t>(start)] = true;
    const std::string rate = " at pixelRate " + std::to_string(pixelRate);
    // A round that goes on opens at least one new deck, so n + 1 rounds are enough for n areas.
    for (std::size_t step = 0; step <= n; ++step) {
        walk.Spread(walk.reached);
        walk.Collect();
        const bool done = walk.reached[static_cast<std::size_t>(end)];
        const std::vector<std::size_t> frontier = walk.Frontier();
        // On the round that reaches the finish no cube is held back, and the pads are still paid
        // before the loop ends.
        walk.PayPads(!done && !frontier.empty());
        if (done) break;
        if (frontier.empty()) {
            warnings.push_back({"finish", "no way over ground and bridges leads to it from the hero's start"});
            break;
        }
        // A bridge costs one cube. Only one is built per round, so its loot is counted before the
        // next choice; on a tie the earlier deck stays picked.
        if (walk.CubesHeld() >= 1) {
            std::size_t pick = frontier.front();
            int most = -1;
            for (std::size_t deck : frontier)
                if (const int behind = walk.Behind(deck); behind > most) {
                    most = behind;
                    pick = deck;
                }
            walk.pixels -= pixelRate;
            walk.opened[pick] = true;
            continue;
        }
        // No cube is left, so the whole frontier is warned about and opened without taking pixels.
        // Opened decks leave the frontier, so none is warned about twice.
        for (std::size_t deck : frontier) {
            warnings.push_back({areas_[deck].element, "the hero comes to it holding " + PixelCount(walk.pixels) +
                                                          " with nothing left to pick up, and building it takes "
                                                          "one cube (" +
                                                          PixelCount(pixelRate + 1) + rate + ")"});
            // Built all the same, to walk on and find what lies beyond.
            walk.opened[deck] = true;
        }
    }
    for (std::size_t i = 0; i < pads_.size(); ++i) {
        // A pad that was never in reach gets no warning here.
        if (walk.paid[i] || walk.best[i] < 0) continue;
        // The same sum as in PayPads: 2 cubes and one kept at rate 5 give 3 * 5 + 1 = 16 pixels.
        const int cubes = pads_[i].cubes + (walk.keptForGap[i] ? 1 : 0);
        std::string message = "the hero holds at most " + PixelCount(walk.best[i]) +
                              " while he can reach it, and its " + "price of " + CubeCount(pads_[i].cubes);
        if (walk.keptForGap[i]) message += " and a cube kept for the next gap";
        message += " take " + PixelCount(cubes * pixelRate + 1) + rate;
        warnings.push_back({pads_[i].element, std::move(message)});
    }
}
