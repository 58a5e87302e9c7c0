#include "content/levels/LevelPassage.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "content/levels/LevelBudget.h"
#include "content/levels/LevelClearance.h"

namespace {

/// From its bottom up to this, a solid meets the hero. [Units: wu]
constexpr float HeroHeight = 1.6f;
/// The most cells a grid holds; a larger level gets coarser cells.
constexpr float MostCells = 400000.f;
/// How far from the start or the finish the walk looks for a cell the hero can stand in. [Units: wu]
constexpr float Nearby = 1.f;

}  // namespace

struct LevelPassage::Grid {
    float minX = 0.f, minZ = 0.f, cell = Cell;
    int width = 0, depth = 0;
    /// Whether the hero's centre can be over the cell, walls and props aside: over a floor, and at
    /// least his clearance from its edge.
    std::vector<bool> floor;
    /// The solids that block each cell, for the blocked ones.
    std::map<int, std::vector<int>> blocked;

    int Index(int x, int z) const { return x < 0 || z < 0 || x >= width || z >= depth ? -1 : z * width + x; }
    int At(engine::Vec3 point) const {
        return Index(static_cast<int>(std::floor((point.x - minX) / cell)),
                     static_cast<int>(std::floor((point.z - minZ) / cell)));
    }
    engine::Vec3 Centre(int index, float y = 0.f) const {
        return {minX + (static_cast<float>(index % width) + 0.5f) * cell, y,
                minZ + (static_cast<float>(index / width) + 0.5f) * cell};
    }
    bool Passable(int index, const std::vector<bool>& removed) const {
        if (index < 0 || !floor[static_cast<std::size_t>(index)]) return false;
        const auto found = blocked.find(index);
        if (found == blocked.end()) return true;
        return std::all_of(found->second.begin(), found->second.end(),
                           [&](int s) { return removed[static_cast<std::size_t>(s)]; });
    }
    /// A passable cell within Nearby of `point`, the nearest first; -1 when there is none.
    int Near(engine::Vec3 point, const std::vector<bool>& removed) const {
        const int at = At(point);
        if (Passable(at, removed)) return at;
        const int reach = static_cast<int>(std::ceil(Nearby / cell));
        int best = -1;
        float bestDistance = 1e9f;
        const int x0 = static_cast<int>(std::floor((point.x - minX) / cell)),
                  z0 = static_cast<int>(std::floor((point.z - minZ) / cell));
        for (int dz = -reach; dz <= reach; ++dz)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int index = Index(x0 + dx, z0 + dz);
                const float distance = static_cast<float>(dx * dx + dz * dz);
                if (distance < bestDistance && Passable(index, removed)) {
                    best = index;
                    bestDistance = distance;
                }
            }
        return best;
    }
    /// The cells reached from `start`, with the solids in `removed` taken away.
    std::vector<bool> Reach(int start, const std::vector<bool>& removed) const {
        std::vector<bool> seen(floor.size(), false);
        std::deque<int> open{start};
        seen[static_cast<std::size_t>(start)] = true;
        while (!open.empty()) {
            const int at = open.front();
            open.pop_front();
            const int x = at % width, z = at / width;
            for (const int next : {Index(x + 1, z), Index(x - 1, z), Index(x, z + 1), Index(x, z - 1)}) {
                if (next < 0 || seen[static_cast<std::size_t>(next)] || !Passable(next, removed)) continue;
                seen[static_cast<std::size_t>(next)] = true;
                open.push_back(next);
            }
        }
        return seen;
    }
};

LevelPassage::Grid LevelPassage::MakeGrid() const {
    Grid grid;
    float maxX = -1e9f, maxZ = -1e9f;
    grid.minX = grid.minZ = 1e9f;
    for (const LevelBox& floor : floors_)
        for (const engine::Vec2 corner : floor.Corners()) {
            grid.minX = std::min(grid.minX, corner.x);
            grid.minZ = std::min(grid.minZ, corner.y);
            maxX = std::max(maxX, corner.x);
            maxZ = std::max(maxZ, corner.y);
        }
    grid.cell = std::max(Cell, std::sqrt((maxX - grid.minX) * (maxZ - grid.minZ) / MostCells));
    grid.width = static_cast<int>(std::ceil((maxX - grid.minX) / grid.cell)) + 1;
    grid.depth = static_cast<int>(std::ceil((maxZ - grid.minZ) / grid.cell)) + 1;
    const std::size_t count = static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.depth);
    std::vector<bool> over(count, false);
    std::vector<float> height(count, 0.f);
    for (std::size_t i = 0; i < count; ++i) {
        // The floor the hero walks on here: the highest top over the cell.
        const engine::Vec3 centre = grid.Centre(static_cast<int>(i));
        for (const LevelBox& floor : floors_)
            if (floor.Covers(centre) && (!over[i] || floor.Top() > height[i])) {
                height[i] = floor.Top();
                over[i] = true;
            }
    }
    // He keeps his clearance from the edges of the floor as from walls.
    const float clearance = LevelClearance::HeroClearance();
    const int reach = static_cast<int>(std::ceil(clearance / grid.cell));
    grid.floor.assign(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        if (!over[i]) continue;
        const int x = static_cast<int>(i) % grid.width, z = static_cast<int>(i) / grid.width;
        bool clear = true;
        for (int dz = -reach; dz <= reach && clear; ++dz)
            for (int dx = -reach; dx <= reach && clear; ++dx) {
                if (static_cast<float>(dx * dx + dz * dz) * grid.cell * grid.cell > clearance * clearance) continue;
                const int next = grid.Index(x + dx, z + dz);
                clear = next >= 0 && over[static_cast<std::size_t>(next)];
            }
        grid.floor[i] = clear;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!grid.floor[i]) continue;
        const engine::Vec3 centre = grid.Centre(static_cast<int>(i), height[i]);
        for (std::size_t s = 0; s < solids_.size(); ++s) {
            const LevelBox& box = solids_[s].box;
            const float bottom = box.Top() - box.size.y;
            if (box.Top() <= centre.y + LevelBudget::Step() || bottom >= centre.y + HeroHeight) continue;
            if (box.DistanceTo(centre) < clearance) grid.blocked[static_cast<int>(i)].push_back(static_cast<int>(s));
        }
    }
    return grid;
}

std::vector<std::string> LevelPassage::Blockers(engine::Vec3 from, engine::Vec3 to) const {
    if (floors_.empty() || solids_.empty()) return {};
    const Grid grid = MakeGrid();
    std::vector<bool> removed(solids_.size(), false);
    const std::vector<bool> all(solids_.size(), true);
    // A start or a finish with no room to stand even without walls is the other checks' business.
    const int start = grid.Near(from, all), end = grid.Near(to, all);
    if (start < 0 || end < 0) return {};
    const auto opens = [&] {
        return grid.Reach(start, removed)[static_cast<std::size_t>(end)] &&
               grid.Passable(grid.Near(to, removed), removed);
    };
    if (opens()) return {};
    // The one solid whose removal opens the way, when there is one.
    for (std::size_t s = 0; s < solids_.size(); ++s) {
        removed.assign(solids_.size(), false);
        removed[s] = true;
        if (opens()) return {solids_[s].label};
    }
    // Otherwise each solid met on the way: those along the edge of what he reaches, taken away in turn
    // until the way is open.
    removed.assign(solids_.size(), false);
    while (!opens()) {
        const std::vector<bool> reached = grid.Reach(start, removed);
        bool more = false;
        for (const auto& [index, solids] : grid.blocked) {
            const int x = index % grid.width, z = index / grid.width;
            bool edge = false;
            for (const int next :
                 {grid.Index(x + 1, z), grid.Index(x - 1, z), grid.Index(x, z + 1), grid.Index(x, z - 1)})
                edge = edge || (next >= 0 && reached[static_cast<std::size_t>(next)]);
            if (!edge) continue;
            for (const int s : solids) {
                more = more || !removed[static_cast<std::size_t>(s)];
                removed[static_cast<std::size_t>(s)] = true;
            }
        }
        if (!more) break;
    }
    std::vector<std::string> labels;
    for (std::size_t s = 0; s < solids_.size(); ++s)
        if (removed[s]) labels.push_back(solids_[s].label);
    return labels;
}
