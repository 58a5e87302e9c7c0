/*
 * Samples a Detour mesh into a flat grid so that small moves can be checked without a mesh query.
 * Sample must run first: it sizes the grid from the tile bounds, marks walkable cells with their
 * heights, then stores for each walkable cell a bit mask of the neighbours it can step to. Move
 * reads only those masks and the walkable flags, while NearestWalkable searches outwards for a
 * cell to stand on. One height is kept per cell, so where floors overlap only the highest is
 * represented.
 */
#include "NavMeshGrid.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

namespace {

/// Whether (x, z) lies inside the convex polygon `verts` (x, y, z triples, `count` corners) seen from
/// above, on either winding.
bool InsideFromAbove(const float* verts, int count, float x, float z) {
    // The point is inside when no two edges see it on opposite sides. A zero cross product counts
    // for neither side, so points on an edge are inside and a centre on a shared edge is not lost
    // between two polygons.
    bool negative = false, positive = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const float* a = &verts[j * 3];
        const float* b = &verts[i * 3];
        const float cross = (b[0] - a[0]) * (z - a[2]) - (b[2] - a[2]) * (x - a[0]);
        negative = negative || cross < 0.f;
        positive = positive || cross > 0.f;
        if (negative && positive) return false;
    }
    return true;
}

}  // namespace

void NavMeshGrid::Sample(const dtNavMesh& mesh, const dtNavMeshQuery& query, float maxStep) {
    // Set before the links are built, because Joined compares heights against it.
    maxStep_ = maxStep;
    float lo[2] = {FLT_MAX, FLT_MAX}, hi[2] = {-FLT_MAX, -FLT_MAX};
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // Tile slots without a header are unused.
        if (!tile || !tile->header) continue;
        lo[0] = std::min(lo[0], tile->header->bmin[0]);
        lo[1] = std::min(lo[1], tile->header->bmin[2]);
        hi[0] = std::max(hi[0], tile->header->bmax[0]);
        hi[1] = std::max(hi[1], tile->header->bmax[2]);
    }
    cells_.clear();
    walkable_.clear();
    links_.clear();
    width_ = depth_ = 0;
    // No tile widened the bounds; the grid stays empty with zero width and depth, and nothing from
    // an earlier sampling remains.
    if (lo[0] > hi[0]) return;
    originX_ = lo[0];
    originZ_ = lo[1];
    // Rounded up so that a partly covered last cell is kept, and at least 1 so that a flat extent
    // still has a cell.
    width_ = std::max(1, static_cast<int>(std::ceil((hi[0] - lo[0]) / kCellSize)));
    depth_ = std::max(1, static_cast<int>(std::ceil((hi[1] - lo[1]) / kCellSize)));
    cells_.assign(static_cast<std::size_t>(cellCount()), -FLT_MAX);
    walkable_.assign(static_cast<std::size_t>(cellCount()), 0);

    // Each polygon marks the cells whose centres it covers, with the mesh's height there.
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are links between points, with no ground area to mark.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            float verts[DT_VERTS_PER_POLYGON * 3];
            float minX = FLT_MAX, maxX = -FLT_MAX, minZ = FLT_MAX, maxZ = -FLT_MAX;
            for (int v = 0; v < poly.vertCount; ++v) {
                const float* at = &tile->verts[poly.verts[v] * 3];
                std::copy(at, at + 3, &verts[v * 3]);
                minX = std::min(minX, at[0]);
                maxX = std::max(maxX, at[0]);
                minZ = std::min(minZ, at[2]);
                maxZ = std::max(maxZ, at[2]);
            }
            // Cell centres lie at index + 0.5, so these bounds pick the centres within the
            // polygon's box. An extent from 2.3 to 5.4 cells gives ceil(1.8) = 2 to floor(4.9) =
            // 4, whose centres are 2.5 to 4.5.
            const int x0 = std::max(0, static_cast<int>(std::ceil((minX - originX_) / kCellSize - 0.5f)));
            const int x1 = std::min(width_ - 1, static_cast<int>(std::floor((maxX - originX_) / kCellSize - 0.5f)));
            const int z0 = std::max(0, static_cast<int>(std::ceil((minZ - originZ_) / kCellSize - 0.5f)));
            const int z1 = std::min(depth_ - 1, static_cast<int>(std::floor((maxZ - originZ_) / kCellSize - 0.5f)));
            for (int z = z0; z <= z1; ++z) {
                for (int x = x0; x <= x1; ++x) {
                    const float cx = originX_ + (static_cast<float>(x) + 0.5f) * kCellSize;
                    const float cz = originZ_ + (static_cast<float>(z) + 0.5f) * kCellSize;
                    if (!InsideFromAbove(verts, poly.vertCount, cx, cz)) continue;
                    float centre[3] = {cx, verts[1], cz};
                    // The first corner's height stands in if the query fails and leaves the value
                    // untouched.
                    float height = verts[1];
                    query.getPolyHeight(base | static_cast<dtPolyRef>(p), centre, &height);
                    const auto cell = static_cast<std::size_t>(z * width_ + x);
                    if (walkable_[cell] && cells_[cell] >= height) continue;
                    cells_[cell] = height;
                    walkable_[cell] = 1;
                }
            }
        }
    }
    // A separate pass, since a cell's links depend on the final heights of its neighbours.
    links_.assign(static_cast<std::size_t>(cellCount()), 0);
    for (std::int32_t cell = 0; cell < cellCount(); ++cell)
        if (walkable_[static_cast<std::size_t>(cell)]) links_[static_cast<std::size_t>(cell)] = FindLinks(cell);
}

std::int32_t NavMeshGrid::NearestWalkable(Vec3 p, int rings) const {
    const std::int32_t here = CellAt(p);
    if (Walkable(here)) return here;
    // Worked out again rather than taken from the cell index, because p may lie outside the grid.
    // Floor keeps such positions outside: -0.2 cells becomes -1, not 0.
    const int px = static_cast<int>(std::floor((p.x - originX_) / kCellSize));
    const int pz = static_cast<int>(std::floor((p.z - originZ_) / kCellSize));
    std::int32_t best = kNone;
    float bestDistance = FLT_MAX;
    // The search ends after the first ring with a walkable cell, even if a centre in the next ring
    // would be nearer. Within a ring the nearest centre wins, and on a tie the first one scanned.
    for (int ring = 1; ring <= rings && best == kNone; ++ring) {
        for (int z = pz - ring; z <= pz + ring; ++z) {
            for (int x = px - ring; x <= px + ring; ++x) {
                // Skips the inner cells, which earlier rings have covered.
                if (std::max(std::abs(x - px), std::abs(z - pz)) != ring) continue;
                if (x < 0 || z < 0 || x >= width_ || z >= depth_) continue;
                const std::int32_t cell = z * width_ + x;
                if (!walkable_[static_cast<std::size_t>(cell)]) continue;
                const Vec3 c = Centre(cell);
                const float d = (c.x - p.x) * (c.x - p.x) + (c.z - p.z) * (c.z - p.z);
                if (d >= bestDistance) continue;
                bestDistance = d;
                best = cell;
            }
        }
    }
    return best;
}

bool NavMeshGrid::Joined(std::int32_t a, std::int32_t b) const {
    return Walkable(b) && std::fabs(Height(a) - Height(b)) <= maxStep_;
}

std::uint8_t NavMeshGrid::FindLinks(std::int32_t cell) const {
    std::uint8_t links = 0;
    // The order matters: directions 0 to 3 must be +x, -x, +z and -z, with the corners after them,
    // since a corner tests the side bits already set. The +x +z corner, for example, needs bits 0
    // and 2.
    for (int direction = 0; direction < 8; ++direction) {
        const int dx = kDx[direction], dz = kDz[direction];
        const int x = cell % width_ + dx;
        const int z = cell / width_ + dz;
        if (x < 0 || z < 0 || x >= width_ || z >= depth_) continue;
        if (!Joined(cell, z * width_ + x)) continue;
        // A corner is reached only past both of its sides (found first), so no move cuts a wall's corner.
        const unsigned sideX = dx > 0 ? 0u : 1u, sideZ = dz > 0 ? 2u : 3u;
        if (direction >= 4 && (!((links >> sideX) & 1u) || !((links >> sideZ) & 1u))) continue;
        links = static_cast<std::uint8_t>(links | (1u << direction));
    }
    return links;
}

// Moves at most one cell per call. With positions in cells, going from (2.5, 2.5) to (3.2, 4.1)
// ends two rows away and is refused, but sliding along x reaches the neighbour (3, 2), so if that
// is linked the result is (3.2, 2.5).
Vec3 NavMeshGrid::Move(Vec3 from, Vec3 to) const {
    const std::int32_t start = CellAt(from);
    const std::int32_t end = CellAt(to);
    // Off the walkable cells (placed at an edge of the mesh): any move back onto them is taken.
    if (!Walkable(start)) return Walkable(end) ? to : from;
    if (end == start) return to;
    const std::uint8_t links = links_[static_cast<std::size_t>(start)];
    const int sx = start % width_, sz = start / width_;
    // Tells whether a cell is the start itself or a neighbour whose link bit is set.
    const auto reaches = [&](std::int32_t cell) {
        if (cell == start) return true;
        if (cell == kNone) return false;
        const int dx = cell % width_ - sx, dz = cell / width_ - sz;
        for (int d = 0; d < 8; ++d)
            if (kDx[d] == dx && kDz[d] == dz) return ((links >> d) & 1u) != 0;
        return false;  // farther than a neighbour
    };
    // A corner cell is reached only past both of its sides, which its link already says.
    if (reaches(end)) return to;
    // Slide along the side it would cross: keep the part of the move that stays on joined cells.
    if (reaches(CellAt({to.x, from.y, from.z}))) return {to.x, to.y, from.z};
    // Tried second, so x wins when both slides are possible.
    if (reaches(CellAt({from.x, from.y, to.z}))) return {from.x, to.y, to.z};
    // Blocked both ways: the agent keeps its place but still takes the new height.
    return {from.x, to.y, from.z};
}

}  // namespace engine
