/*
 * Turns level triangles into walkable layers, one tile at a time, and supplies the helpers
 * Detour's tile cache needs to build meshes from them. MakeTileGrid() lays out the tiles and
 * MakeCellConfig() turns agent sizes into whole cells. The NavTileRasterizer constructor uses both
 * to sort triangles by tile, and Rasterize() then takes one tile through Recast and hands each
 * layer to a callback. The remaining classes store layer data uncompressed, provide scratch memory
 * that is released all at once, and mark the finished polygons as walkable.
 */
#include "engine/nav/nav_tile_builder.h"

#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine::nav_internal {
namespace {

// Lets unique_ptr pick the matching Recast free function by pointer type, so each early return in
// Rasterize() releases what it had allocated.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

Status Failed(const std::string& step, int tx, int tz) {
    return Status::Error(StatusCode::Invalid, "NavMesh bake: " + step + " failed in tile (" +
                                                  std::to_string(tx) + ", " + std::to_string(tz) +
                                                  ")");
}

// World value of `cells` that Detour turns back into exactly `cells` with (int)(v / unit).
float WorldOfCells(int cells, float unit) {
    // Rounding can leave v / unit just under the whole number, and the cast would then give cells
    // - 1. Stepping up one float at a time ends at the smallest correction that works.
    float v = static_cast<float>(cells) * unit;
    while (static_cast<int>(v / unit) < cells) v = std::nextafter(v, 1e30f);
    return v;
}

}  // namespace

// Compares only what decides where tiles lie in x and z. Height is left out, so geometry that
// merely grew upwards keeps its layout. The floats must match exactly.
bool NavTileGrid::SameLayout(const NavTileGrid& o) const {
    return origin[0] == o.origin[0] && origin[2] == o.origin[2] &&
           tileWorldSize == o.tileWorldSize && tilesX == o.tilesX && tilesZ == o.tilesZ;
}

NavTileGrid MakeTileGrid(const Bounds& bounds, const NavBakeSettings& settings) {
    NavTileGrid grid;
    // Half a cell of margin puts the level's edges (the floor's rim, the hole, whole-unit
    // boxes) in the middle of cells rather than on cell boundaries, where float rounding
    // would decide on which side a vertical face is rasterised.
    const Vector3 margin(0.5f * settings.cellSize, 0.0f, 0.5f * settings.cellSize);
    const Vector3 lo = bounds.min() - margin;
    const Vector3 hi = bounds.max();
    grid.origin[0] = lo.x;
    grid.origin[1] = lo.y;
    grid.origin[2] = lo.z;
    // Room above the highest triangle so that its top span is not clipped.
    grid.extentMax[0] = hi.x;
    grid.extentMax[1] = hi.y + settings.agentHeight + settings.cellHeight;
    grid.extentMax[2] = hi.z;
    // With 32 cells of 0.1 a tile is 3.2 wide. A level from x = 0 to 10 starts at -0.05 after the
    // margin, and 10.05 / 3.2 = 3.14 rounds up to 4 tiles.
    grid.tileWorldSize = static_cast<float>(settings.tileSize) * settings.cellSize;
    // At least one tile, even where the bounds have no width.
    grid.tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / grid.tileWorldSize)));
    grid.tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / grid.tileWorldSize)));
    return grid;
}

// Rounds against the agent: height and radius go up and climb goes down, so it is not let through
// or over anything too tight. With cells of 0.2 a height of 1.9 becomes 10 cells and a climb of
// 0.5 becomes 2.
NavCellConfig MakeCellConfig(const NavBakeSettings& s) {
    NavCellConfig c;
    // The small tolerance absorbs float error in exact multiples: a quotient of 3.0000002 should
    // give 3 cells, not 4. The floor below needs it in the other direction.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight - 1e-3f));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight + 1e-3f));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-3f));
    // Erosion eats walkableRadius cells inwards from the rim of the heightfield. A border wider
    // than that keeps the loss outside the tile itself.
    c.borderSize = c.walkableRadius + 3;
    // Detour takes these sizes in world units and divides them into cells again, so they are made
    // from the rounded counts to give the same numbers there.
    c.heightWorld = WorldOfCells(c.walkableHeight, s.cellHeight);
    c.climbWorld = WorldOfCells(c.walkableClimb, s.cellHeight);
    c.radiusWorld = WorldOfCells(c.walkableRadius, s.cellSize);
    return c;
}

// Does the work that all tiles share: judges the slope of each triangle once and lists the
// triangles each tile needs. The context is created with logging and timers off.
NavTileRasterizer::NavTileRasterizer(const NavBakeSettings& settings, const NavGeometry& geometry,
                                     const NavTileGrid& grid)
    : settings_(settings),
      geometry_(geometry),
      grid_(grid),
      cells_(MakeCellConfig(settings)),
      context_(std::make_unique<rcContext>(false)) {
    const std::vector<float>& v = geometry.vertices();
    const std::vector<int>& idx = geometry.indices();
    const std::size_t triangles = idx.size() / 3;
    // One list per tile, row by row: tile (x, z) is at z * tilesX + x.
    trianglesOfTile_.resize(static_cast<std::size_t>(grid.tilesX) * grid.tilesZ);
    walkable_.resize(triangles);
    const float cosSlope = std::cos(settings.agentMaxSlopeDegrees * 3.14159265f / 180.0f);
    // Rasterize() widens a tile by its border, so a triangle must also be listed in tiles it only
    // comes this close to. Without it neighbouring tiles would disagree along their shared edge.
    const float reach = static_cast<float>(cells_.borderSize) * settings.cellSize;
    for (std::size_t t = 0; t < triangles; ++t) {
        const float* a = &v[3 * idx[3 * t]];
        const float* b = &v[3 * idx[3 * t + 1]];
        const float* c = &v[3 * idx[3 * t + 2]];
        const Vector3 n = glm::cross(Vector3(b[0] - a[0], b[1] - a[1], b[2] - a[2]),
                                     Vector3(c[0] - a[0], c[1] - a[1], c[2] - a[2]));
        const float len = glm::length(n);
        // Depends on winding: a triangle facing down has negative n.y and is not walkable. One
        // with no area has no normal and is marked the same way. At a 45 degree limit the bound is
        // 0.707, so a 40 degree slope (0.766) passes. Unwalkable triangles are still rasterised,
        // since they block the way.
        walkable_[t] = (len > 0 && n.y / len > cosSlope) ? RC_WALKABLE_AREA : RC_NULL_AREA;
        const float minX = std::min({a[0], b[0], c[0]}) - reach;
        const float maxX = std::max({a[0], b[0], c[0]}) + reach;
        const float minZ = std::min({a[2], b[2], c[2]}) - reach;
        const float maxZ = std::max({a[2], b[2], c[2]}) + reach;
        auto tileOf = [&](float w, int axis, int count) {
            const int i =
                static_cast<int>(std::floor((w - grid.origin[axis]) / grid.tileWorldSize));
            // Bounds widened by the reach can pass the edge of the grid, so they are pulled back
            // to the outermost tiles.
            return std::clamp(i, 0, count - 1);
        };
        // With tiles of 3.2 from x = 0 and a reach of 0.6, a triangle from 3.0 to 3.1 widens to
        // 2.4 to 3.7 and is listed in tiles 0 and 1.
        const int x0 = tileOf(minX, 0, grid.tilesX), x1 = tileOf(maxX, 0, grid.tilesX);
        const int z0 = tileOf(minZ, 2, grid.tilesZ), z1 = tileOf(maxZ, 2, grid.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                trianglesOfTile_[static_cast<std::size_t>(z) * grid.tilesX + x].push_back(
                    static_cast<int>(t));
    }
}

NavTileRasterizer::~NavTileRasterizer() = default;

// The tile must lie inside the grid, as the coordinates index the lists unchecked. Layers passed
// to emit belong to this call and are freed when it returns, so emit has to copy what it wants to
// keep.
Status NavTileRasterizer::Rasterize(int tx, int tz, const EmitLayer& emit) {
    const float cs = settings_.cellSize;
    const float ch = settings_.cellHeight;
    const float tw = grid_.tileWorldSize;
    const float border = static_cast<float>(cells_.borderSize) * cs;
    const float bmin[3] = {grid_.origin[0] + static_cast<float>(tx) * tw - border, grid_.origin[1],
                           grid_.origin[2] + static_cast<float>(tz) * tw - border};
    const float bmax[3] = {grid_.origin[0] + static_cast<float>(tx + 1) * tw + border,
                           grid_.extentMax[1],
                           grid_.origin[2] + static_cast<float>(tz + 1) * tw + border};
    // Tile cells plus a border on both sides: 32 with a border of 6 gives 44. It has to agree with
    // the widened bounds above.
    const int size = settings_.tileSize + 2 * cells_.borderSize;
    rcContext* ctx = context_.get();

    std::unique_ptr<rcHeightfield, RecastDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(ctx, *solid, size, size, bmin, bmax, cs, ch))
        return Failed("heightfield allocation", tx, tz);

    const std::vector<int>& mine =
        trianglesOfTile_[static_cast<std::size_t>(tz) * grid_.tilesX + tx];
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(mine.size() * 3);
    areas.reserve(mine.size());
    // Only indices are copied; they still point into the full vertex array, which is passed on
    // whole. Areas stay in step with the triangles, one for each.
    for (int t : mine) {
        tris.insert(tris.end(), geometry_.indices().begin() + 3 * t,
                    geometry_.indices().begin() + 3 * t + 3);
        areas.push_back(walkable_[static_cast<std::size_t>(t)]);
    }
    const int vertexCount = static_cast<int>(geometry_.vertices().size() / 3);
    if (!rcRasterizeTriangles(ctx, geometry_.vertices().data(), vertexCount, tris.data(),
                              areas.data(), static_cast<int>(mine.size()), *solid,
                              cells_.walkableClimb))
        return Failed("rasterisation", tx, tz);

    // The order matters. This filter can make spans walkable, such as low steps, while the next
    // two only take walkability away, so they must have the last word on ledges and low ceilings.
    rcFilterLowHangingWalkableObstacles(ctx, cells_.walkableClimb, *solid);
    rcFilterLedgeSpans(ctx, cells_.walkableHeight, cells_.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(ctx, cells_.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, RecastDeleter> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(ctx, cells_.walkableHeight, cells_.walkableClimb,
                                               *solid, *compact))
        return Failed("compact heightfield", tx, tz);
    // The compact form replaces it, so its memory is released before the later stages allocate
    // theirs.
    solid.reset();
    // Shrinks the floor by the agent's radius, so that paths can treat the agent as a point and
    // still keep it clear of walls.
    if (!rcErodeWalkableArea(ctx, cells_.walkableRadius, *compact))
        return Failed("erosion", tx, tz);

    std::unique_ptr<rcHeightfieldLayerSet, RecastDeleter> layers(rcAllocHeightfieldLayerSet());
    // Splits floors that lie above one another into separate layers, each with a single height per
    // cell.
    if (!layers ||
        !rcBuildHeightfieldLayers(ctx, *compact, cells_.borderSize, cells_.walkableHeight, *layers))
        return Failed("layer partition", tx, tz);
    // Exactly the maximum is still accepted. Beyond it the tile is refused instead of losing
    // floors silently.
    if (layers->nlayers > settings_.maxLayersPerTile)
        return Status::Error(StatusCode::Invalid,
                             "NavMesh bake: tile (" + std::to_string(tx) + ", " +
                                 std::to_string(tz) + ") has " + std::to_string(layers->nlayers) +
                                 " stacked floors; raise NavBakeSettings::maxLayersPerTile");
    for (int i = 0; i < layers->nlayers; ++i) {
        Status s = emit(layers->layers[i], i);
        // A failed layer ends the tile at once; those emitted before it are already with the
        // caller.
        if (!s) return s;
    }
    return Status::Ok();
}

dtStatus NavCopyCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                     unsigned char* compressed, const int maxCompressedSize,
                                     int* compressedSize) {
    // A copy is as long as its input, so the whole input must fit. On failure neither the output
    // nor its size is written.
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus NavCopyCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                       unsigned char* buffer, const int maxBufferSize,
                                       int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

NavScratchAllocator::NavScratchAllocator() {
    blocks_.emplace_back(256 * 1024);
}
NavScratchAllocator::~NavScratchAllocator() = default;

// Makes all memory handed out so far reusable, so no pointer from alloc() may be used afterwards.
// A single block is kept as it is.
void NavScratchAllocator::reset() {
    if (blocks_.size() > 1) {
        // The last build needed more than one block: next time one block holds it all.
        const std::size_t want = std::max(total_, blocks_.front().size()) * 2;
        blocks_.clear();
        blocks_.emplace_back(want);
    }
    used_ = 0;
    total_ = 0;
}

// Hands out memory by moving an offset forward. Sizes are rounded up to a multiple of 16 to keep
// the offsets aligned: 20 takes 32.
void* NavScratchAllocator::alloc(const size_t size) {
    const std::size_t aligned = (size + 15) & ~static_cast<std::size_t>(15);
    total_ += aligned;
    if (used_ + aligned > blocks_.back().size()) {
        // A further block is added instead of enlarging the current one, because pointers into
        // that one are still in use. The new block is at least as large, and larger if a single
        // request needs it.
        blocks_.emplace_back(std::max(aligned, blocks_.back().size()));
        used_ = 0;
    }
    void* p = blocks_.back().data() + used_;
    used_ += aligned;
    return p;
}

// Detour's tile cache calls this for a tile's polygons before it creates their mesh data, so areas
// and flags set here end up in the navigation mesh.
void NavMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                             unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) {
            polyAreas[i] = AREA_GROUND;
            polyFlags[i] = POLY_FLAG_WALK;
        } else {
            // Without any flag a polygon matches no include flags of a query filter, so paths do
            // not cross it.
            polyFlags[i] = 0;
        }
    }
}

}  // namespace engine::nav_internal
