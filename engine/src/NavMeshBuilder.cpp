#include "NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <string>
#include <system_error>
#include <thread>

#include "NavMeshGeometry.h"
#include "engine/Log.h"

namespace engine {

namespace {

/// Polygon flag of walkable ground; the queries include every polygon that has it.
constexpr unsigned short kWalkableFlag = 1;
/// Side of the square tiles the level is baked in, one tile per task. [Units: cells]
constexpr int kTileCells = 64;
/// Detour's 32-bit polygon references leave 22 bits for tile and polygon indices, at most 14 of them
/// for the tile.
constexpr int kTileAndPolyBits = 22;
constexpr int kMaxTileBits = 14;
/// Threads a bake uses at most (fewer on smaller machines or levels).
constexpr unsigned kMaxBakeThreads = 8;
/// Detail sample spacing that samples nothing but the polygon corners (Recast's own "0" leaves the
/// polygon outline empty and fails).
constexpr float kNoDetailSampling = 1e6f;
/// Keeps exact ratios (0.4 / 0.1) from rounding to the cell below or above.
constexpr float kRoundingSlack = 1e-3f;

template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

NavMeshBuilder::MeshPtr Fail(const std::string& why) {
    Log::Warning("NavMesh bake: " + why);
    return nullptr;
}

bool ValidSettings(const NavMeshBuildSettings& s) {
    return s.cellSize > 0.f && s.cellHeight > 0.f && s.agentRadius >= 0.f && s.agentHeight > 0.f &&
           s.agentMaxClimb >= 0.f && s.agentMaxSlope >= 0.f && s.agentMaxSlope < 90.f;
}

rcConfig ConfigOf(const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = std::max(1, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight - kRoundingSlack)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight + kRoundingSlack));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - kRoundingSlack));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxEdgeError;
    const float cellArea = s.cellSize * s.cellSize;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / cellArea);
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / cellArea);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f * s.cellSize ? kNoDetailSampling : s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;
    cfg.tileSize = kTileCells;
    // Tiles see this far past their edges, so that erosion and outlines match across them.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = kTileCells + 2 * cfg.borderSize;
    return cfg;
}

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

/// Convex hull (monotone chain) of the box's corners seen from above, as x, y, z triples for Recast.
int FootprintOf(const NavMeshBuilder::Carve& carve, float* out) {
    std::array<Vec2, 8> p;
    for (std::size_t i = 0; i < 8; ++i) p[i] = Vec2(carve.corners[i].x, carve.corners[i].z);
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::array<Vec2, 16> hull;
    int k = 0;
    for (int i = 0; i < 8; ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0.f) --k;
        hull[k++] = p[i];
    }
    for (int i = 6, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0.f) --k;
        hull[k++] = p[i];
    }
    const int n = k - 1;
    for (int i = 0; i < n; ++i) {
        out[3 * i] = hull[i].x;
        out[3 * i + 1] = 0.f;
        out[3 * i + 2] = hull[i].y;
    }
    return n;
}

/// Closes the ground under a carving box; reaches `climb` below the box so ground it stands on counts.
void MarkCarve(rcContext& ctx, const NavMeshBuilder::Carve& carve, float climb, rcCompactHeightfield& chf) {
    float footprint[8 * 3];
    const int n = FootprintOf(carve, footprint);
    if (n < 3) return;
    float minY = carve.corners[0].y, maxY = carve.corners[0].y;
    for (const Vec3& c : carve.corners) {
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    rcMarkConvexPolyArea(&ctx, footprint, n, minY - climb, maxY, RC_NULL_AREA, chf);
}

bool BuildRegions(rcContext& ctx, const rcConfig& cfg, NavMeshBuildSettings::Partition partition,
                  rcCompactHeightfield& chf) {
    switch (partition) {
        case NavMeshBuildSettings::Partition::Monotone:
            return rcBuildRegionsMonotone(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
        case NavMeshBuildSettings::Partition::Layers:
            return rcBuildLayerRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea);
        case NavMeshBuildSettings::Partition::Watershed:
            break;
    }
    return rcBuildDistanceField(&ctx, chf) &&
           rcBuildRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
}

/// What every tile of one bake reads; filled before the tiles are built, read-only while they are.
struct BakeInput {
    const NavMeshGeometry& geometry;
    const NavMeshBuildSettings& settings;
    const std::vector<NavMeshBuilder::Carve>& carves;
    /// The whole level's grid; a tile's own config is cut from it.
    rcConfig level;
    int tilesX = 0, tilesZ = 0;
    /// Walkable or not, per triangle.
    std::vector<unsigned char> areas;
    /// min x, min z, max x, max z per triangle.
    std::vector<std::array<float, 4>> bounds;
};

/// A baked tile's Detour data (owned until handed to the mesh), or none for a tile with no ground.
struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
    bool failed = false;
};

rcConfig TileConfig(const BakeInput& in, int tx, int tz) {
    rcConfig cfg = in.level;
    const float side = static_cast<float>(kTileCells) * cfg.cs, pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = in.level.bmin[0] + static_cast<float>(tx) * side - pad;
    cfg.bmin[2] = in.level.bmin[2] + static_cast<float>(tz) * side - pad;
    cfg.bmax[0] = in.level.bmin[0] + static_cast<float>(tx + 1) * side + pad;
    cfg.bmax[2] = in.level.bmin[2] + static_cast<float>(tz + 1) * side + pad;
    return cfg;
}

/// The walkable voxels of one tile, carved and shrunk by the agent radius, in regions; nullptr on failure.
CompactHeightfield Voxelise(rcContext& ctx, const rcConfig& cfg, const BakeInput& in, const std::vector<int>& tris,
                            const std::vector<unsigned char>& areas) {
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    const int nt = static_cast<int>(areas.size());
    if (!rcRasterizeTriangles(&ctx, in.geometry.vertices().data(), in.geometry.vertexCount(), tris.data(), areas.data(),
                              nt, *solid, cfg.walkableClimb))
        return nullptr;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return nullptr;
    solid.reset();
    // Carve before shrinking, so that agents also keep their radius away from carved boxes.
    for (const NavMeshBuilder::Carve& carve : in.carves) MarkCarve(ctx, carve, in.settings.agentMaxClimb, *chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
    if (!BuildRegions(ctx, cfg, in.settings.partition, *chf)) return nullptr;
    return chf;
}

TileData ToTileData(const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh, const NavMeshBuildSettings& settings,
                    int tx, int tz) {
    std::vector<unsigned short> flags(static_cast<std::size_t>(pmesh.npolys), 0);
    for (int i = 0; i < pmesh.npolys; ++i)
        if (pmesh.areas[i] == RC_WALKABLE_AREA) flags[static_cast<std::size_t>(i)] = kWalkableFlag;

    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = flags.data();
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.tileX = tx;
    params.tileY = tz;
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    params.cs = pmesh.cs;
    params.ch = pmesh.ch;
    params.buildBvTree = true;

    TileData tile;
    tile.failed = !dtCreateNavMeshData(&params, &tile.data, &tile.size);
    return tile;
}

TileData BuildTile(rcContext& ctx, const BakeInput& in, int tx, int tz) {
    const rcConfig cfg = TileConfig(in, tx, tz);
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    const std::vector<int>& all = in.geometry.triangles();
    for (std::size_t t = 0; t < in.bounds.size(); ++t) {
        const auto& b = in.bounds[t];
        if (b[0] > cfg.bmax[0] || b[2] < cfg.bmin[0] || b[1] > cfg.bmax[2] || b[3] < cfg.bmin[2]) continue;
        tris.insert(tris.end(), all.begin() + static_cast<std::ptrdiff_t>(3 * t),
                    all.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
        areas.push_back(in.areas[t]);
    }
    if (areas.empty()) return {};

    TileData failed;
    failed.failed = true;
    CompactHeightfield chf = Voxelise(ctx, cfg, in, tris, areas);
    if (!chf) return failed;
    ContourSet cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return failed;
    if (cset->nconts == 0) return {};
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return failed;
    if (pmesh->npolys == 0) return {};
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return failed;
    return ToTileData(*pmesh, *dmesh, in.settings, tx, tz);
}

/// Builds every tile, on several threads when there are several tiles.
std::vector<TileData> BuildTiles(const BakeInput& in) {
    const int count = in.tilesX * in.tilesZ;
    std::vector<TileData> tiles(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    auto work = [&] {
        rcContext ctx(false);
        for (int i = next++; i < count; i = next++)
            tiles[static_cast<std::size_t>(i)] = BuildTile(ctx, in, i % in.tilesX, i / in.tilesX);
    };
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const int threads = static_cast<int>(std::min({hardware, kMaxBakeThreads, static_cast<unsigned>(count)}));
    std::vector<std::thread> helpers;
    try {
        for (int i = 1; i < threads; ++i) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: the ones made (and this one) share the tiles.
    }
    work();
    for (std::thread& t : helpers) t.join();
    return tiles;
}

/// Puts the tiles into one mesh; takes the tiles' data either way.
NavMeshBuilder::MeshPtr Assemble(const BakeInput& in, std::vector<TileData>& tiles) {
    const unsigned tileBits =
        std::min<unsigned>(dtIlog2(dtNextPow2(static_cast<unsigned>(tiles.size()))), kMaxTileBits);
    dtNavMeshParams params{};
    rcVcopy(params.orig, in.level.bmin);
    params.tileWidth = params.tileHeight = static_cast<float>(kTileCells) * in.level.cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (kTileAndPolyBits - static_cast<int>(tileBits));
    NavMeshBuilder::MeshPtr mesh(dtAllocNavMesh());
    if (mesh && dtStatusFailed(mesh->init(&params))) mesh.reset();
    int added = 0, failed = 0;
    for (TileData& tile : tiles) {
        failed += tile.failed ? 1 : 0;
        if (!tile.data) continue;
        if (mesh && dtStatusSucceed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr)))
            ++added;
        else
            dtFree(tile.data);
        tile.data = nullptr;
    }
    if (!mesh) return Fail("out of memory");
    if (failed > 0) Log::Warning("NavMesh bake: " + std::to_string(failed) + " tiles failed and are left out");
    if (added == 0) return Fail("nothing walkable");
    return mesh;
}

}  // namespace

void NavMeshBuilder::MeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

NavMeshBuilder::MeshPtr NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                              const std::vector<Carve>& carves) {
    if (geometry.empty()) return Fail("no navigation-static geometry");
    if (!ValidSettings(settings)) return Fail("invalid settings");
    BakeInput in{geometry, settings, carves, ConfigOf(settings), 0, 0, {}, {}};
    rcConfig& level = in.level;
    const float* verts = geometry.vertices().data();
    rcCalcBounds(verts, geometry.vertexCount(), level.bmin, level.bmax);
    // Head room above the highest floor, so that its spans are closed at the top like any other.
    level.bmax[1] += settings.agentHeight;
    int gridX = 0, gridZ = 0;
    rcCalcGridSize(level.bmin, level.bmax, level.cs, &gridX, &gridZ);
    in.tilesX = (gridX + kTileCells - 1) / kTileCells;
    in.tilesZ = (gridZ + kTileCells - 1) / kTileCells;
    if (in.tilesX * in.tilesZ > (1 << kMaxTileBits)) return Fail("level too big for this cellSize");

    const int nt = geometry.triangleCount();
    const int* tris = geometry.triangles().data();
    in.areas.assign(static_cast<std::size_t>(nt), RC_NULL_AREA);
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, level.walkableSlopeAngle, verts, geometry.vertexCount(), tris, nt, in.areas.data());
    in.bounds.resize(static_cast<std::size_t>(nt));
    for (int t = 0; t < nt; ++t) {
        auto& b = in.bounds[static_cast<std::size_t>(t)];
        b = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
        for (int k = 0; k < 3; ++k) {
            const float* v = &verts[3 * tris[3 * t + k]];
            b = {std::min(b[0], v[0]), std::min(b[1], v[2]), std::max(b[2], v[0]), std::max(b[3], v[2])};
        }
    }
    std::vector<TileData> tiles = BuildTiles(in);
    return Assemble(in, tiles);
}

}  // namespace engine
