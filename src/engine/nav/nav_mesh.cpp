/*
 * Turns a triangle soup and a list of wall boxes into a tiled Detour mesh. A full bake rasterises
 * the geometry into cached tile layers, marks the recorded walls into them and builds mesh tiles
 * from the result. Later walls go in as tile cache obstacles, so only the tiles they touch are
 * rebuilt. Both routes read the same list of wall pieces, and an index into it separates pieces
 * already on the surface from those still waiting. Adding or clearing walls changes just this
 * record; an update then picks the incremental route, or a full bake when one is flagged or the
 * cache runs out of room.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/nav/nav_tile_builder.h"

namespace engine {

using nav_internal::NavTileGrid;

// The header speaks of polygon refs as std::uint32_t so that it need not include Detour, and the
// bit split in EnsureDetourMesh counts on 32 bits.
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "NavMesh expects 32-bit Detour refs");

namespace {

// dtTileCache queues at most this many obstacle requests, and this many tiles to rebuild,
// between two calls of its update (its MAX_REQUESTS and MAX_UPDATE).
constexpr int TILE_CACHE_QUEUE = 64;
// Size of the query's search node pool. A path search that uses it up returns the best partial
// path found so far.
constexpr int QUERY_NODES = 4096;

Status NotBaked(const char* what) {
    return Status::Error(StatusCode::Unavailable,
                         std::string("NavMesh::") + what + ": call Bake first");
}

// The status is printed in hex because dtStatus is a bit set: the top bit means failure and low
// bits give the detail, so a failure for lack of memory reads 0x80000004. Eight digits and the
// terminator fit in the buffer.
Status DetourError(const std::string& what, dtStatus s) {
    return Status::Error(
        StatusCode::Invalid, "NavMesh: " + what + " failed (Detour status 0x" + [&] {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%x", s);
            return std::string(buf);
        }() + ")");
}

}  // namespace

// A wall as the tile cache sees it: already grown by the agent radius (the cached layers
// are eroded before any wall is marked in them), and reaching down by the agent height so
// that no floor under or just below it stays walkable.
struct NavMesh::WallPiece {
    float center[3];
    float halfExtents[3];
    float yaw;
};

// Adds nothing to NavTileGrid; a nested type can be forward declared in the header without
// including the tile builder.
struct NavMesh::TileGrid : NavTileGrid {};

// The tile cache keeps raw pointers to these three objects, so they have to outlive it. In NavMesh
// hooks_ is declared before tileCache_, which makes it be destroyed after the cache.
class NavMesh::TileCacheHooks {
  public:
    nav_internal::NavCopyCompressor compressor;
    nav_internal::NavScratchAllocator allocator;
    nav_internal::NavMeshProcess meshProcess;
};

// Detour objects come from Detour's own allocator, so they must go back through its free functions
// and not through delete.
void NavMesh::DetourDeleter::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void NavMesh::DetourDeleter::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}
void NavMesh::DetourDeleter::operator()(dtTileCache* p) const {
    dtFreeTileCache(p);
}

// Adds up the segments between neighbouring corners; a path with no corner or just one has length
// 0. Corners (0,0,0), (3,0,4), (3,0,5) give 5 + 1 = 6.
float NavPath::Length() const {
    float sum = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
        sum += glm::distance(corners[i - 1], corners[i]);
    return sum;
}

NavMesh::NavMesh(const NavBakeSettings& settings)
    : settings_(settings),
      hooks_(std::make_unique<TileCacheHooks>()),
      filter_(std::make_unique<dtQueryFilter>()) {
    ANTLINE_ASSERT(settings.cellSize > 0 && settings.cellHeight > 0,
                   "NavBakeSettings: cellSize and cellHeight must be positive");
    // The tile layer header stores cell counts in single bytes, so a tile side has to stay below
    // 256 cells.
    ANTLINE_ASSERT(settings.tileSize >= 8 && settings.tileSize <= 240,
                   "NavBakeSettings: tileSize must be 8..240 cells");
    ANTLINE_ASSERT(
        settings.agentRadius > 0 && settings.agentHeight > 0 && settings.agentMaxClimb >= 0,
        "NavBakeSettings: agent radius and height must be positive, climb >= 0");
    ANTLINE_ASSERT(nav_internal::MakeCellConfig(settings).walkableHeight >= 3,
                   "NavBakeSettings: agentHeight must span at least 3 cellHeights");
    // The upper bound matches Detour's obstacle refs, which keep the obstacle index in 16 bits.
    ANTLINE_ASSERT(settings.maxLayersPerTile >= 1 && settings.maxWallObstacles >= 1 &&
                       settings.maxWallObstacles <= 65535,
                   "NavBakeSettings: maxLayersPerTile >= 1, maxWallObstacles in 1..65535");
    // Detour's filter passes a polygon when it shares a bit with the include flags and none with
    // the exclude flags. A polygon whose flags are 0 is therefore invisible to every query here.
    filter_->setIncludeFlags(nav_internal::POLY_FLAG_WALK);
    filter_->setExcludeFlags(0);
}

// Defined here because the unique_ptr members need the complete types of TileGrid and
// TileCacheHooks to destroy them.
NavMesh::~NavMesh() = default;

// The cache is the last of the Detour objects BakeFrom installs, so a non-null cache implies that
// navMesh_, query_ and grid_ exist too.
bool NavMesh::IsBaked() const {
    return tileCache_ != nullptr;
}

const dtQueryFilter& NavMesh::queryFilter() const {
    return *filter_;
}

Status NavMesh::Bake(const NavGeometry& geometry) {
    if (geometry.empty())
        return Status::Error(StatusCode::Invalid, "NavMesh::Bake: the geometry has no triangles");
    // The geometry is stored after the bake succeeds, so a refused one does not replace what
    // FullRebuild works from.
    Status s = BakeFrom(geometry);
    if (!s) return s;
    geometry_ = geometry;
    hasGeometry_ = true;
    return s;
}

Status NavMesh::FullRebuild() {
    if (!hasGeometry_) return NotBaked("FullRebuild");
    return BakeFrom(geometry_);
}

// Leaves navMesh_ empty of tiles and fitting the grid, either by clearing the present mesh or by
// making a new one. BakeFrom fills it afterwards. A failure returns before any member is touched.
Status NavMesh::EnsureDetourMesh(const TileGrid& grid) {
    if (navMesh_ && grid_ && grid_->SameLayout(grid)) {
        // Same layout: keep the mesh object (crowds stay bound) and drop its tiles; their
        // refs go stale, which crowds notice through revision().
        for (int i = 0; i < navMesh_->getMaxTiles(); ++i) {
            // dtNavMesh has a private non-const getTile that would win overload resolution here;
            // the cast selects the public const one.
            const dtMeshTile* tile = const_cast<const dtNavMesh*>(navMesh_.get())->getTile(i);
            // Unused slots have a null header. Removing a tile also changes its slot's salt, which
            // is what makes old refs invalid.
            if (tile && tile->header)
                navMesh_->removeTile(navMesh_->getTileRef(tile), nullptr, nullptr);
        }
        *grid_ = grid;
        // meshGeneration_ stays as it is on this route, since the mesh pointer is still the same.
        return Status::Ok();
    }
    const int maxTiles = grid.tilesX * grid.tilesZ * settings_.maxLayersPerTile;
    // Detour needs the tile index in whole bits, so the count is rounded up to a power of two. A
    // grid of 7 x 7 tiles with 4 layers gives 196, rounded to 256: 8 tile bits, 14 polygon bits,
    // so up to 16384 polygons per tile.
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(maxTiles))));
    const int polyBits = 22 - tileBits;  // leaves 10 bits of salt in a 32-bit ref
    // At least 256 polygons per tile must remain, which allows 14 tile bits. 4096 columns with 4
    // layers make 16384 tiles and just fit; with 5 layers they need 15 bits and are refused.
    if (polyBits < 8)
        return Status::Error(StatusCode::Invalid,
                             "NavMesh::Bake: " + std::to_string(maxTiles) +
                                 " tiles do not fit in Detour refs; raise tileSize or cellSize");
    dtNavMeshParams params{};
    dtVcopy(params.orig, grid.origin);
    params.tileWidth = grid.tileWorldSize;
    params.tileHeight = grid.tileWorldSize;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    // Both objects are built in locals first, so a failed allocation or init leaves the old mesh
    // and query in use.
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh(dtAllocNavMesh());
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query(dtAllocNavMeshQuery());
    if (!mesh || !query) return Status::Error(StatusCode::Unavailable, "NavMesh: out of memory");
    dtStatus st = mesh->init(&params);
    if (dtStatusFailed(st)) return DetourError("navmesh init", st);
    st = query->init(mesh.get(), QUERY_NODES);
    if (dtStatusFailed(st)) return DetourError("query init", st);
    // The query refers to the mesh: release it first.
    query_.reset();
    navMesh_ = std::move(mesh);
    query_ = std::move(query);
    grid_ = std::make_unique<TileGrid>(grid);
    ++meshGeneration_;
    return Status::Ok();
}

// Works in two stages. A new tile cache is filled in a local, so errors up to EnsureDetourMesh
// keep the previous surface; then the mesh and cache are swapped in and the mesh tiles are built.
Status NavMesh::BakeFrom(const NavGeometry& geometry) {
    TileGrid grid;
    static_cast<NavTileGrid&>(grid) = nav_internal::MakeTileGrid(geometry.bounds(), settings_);
    // The product is taken in long long because two large int counts could overflow before the
    // comparison. 64 x 64 tiles is the largest square grid; at the default settings that is 102.4
    // units a side.
    if (static_cast<long long>(grid.tilesX) * grid.tilesZ > 4096)
        return Status::Error(StatusCode::Invalid,
                             "NavMesh::Bake: the geometry spans " + std::to_string(grid.tilesX) +
                                 " x " + std::to_string(grid.tilesZ) +
                                 " tiles (at most 4096); raise tileSize or cellSize");
    // SplitIntoPieces grows walls from the same cell config, so walls and baked edges keep the
    // same radius and height.
    const nav_internal::NavCellConfig cells = nav_internal::MakeCellConfig(settings_);

    dtTileCacheParams tcParams{};
    dtVcopy(tcParams.orig, grid.origin);
    tcParams.cs = settings_.cellSize;
    tcParams.ch = settings_.cellHeight;
    tcParams.width = settings_.tileSize;
    tcParams.height = settings_.tileSize;
    tcParams.walkableHeight = cells.heightWorld;
    tcParams.walkableRadius = cells.radiusWorld;
    tcParams.walkableClimb = cells.climbWorld;
    tcParams.maxSimplificationError = settings_.maxSimplificationError;
    tcParams.maxTiles = grid.tilesX * grid.tilesZ * settings_.maxLayersPerTile;
    tcParams.maxObstacles = settings_.maxWallObstacles;
    std::unique_ptr<dtTileCache, DetourDeleter> cache(dtAllocTileCache());
    if (!cache) return Status::Error(StatusCode::Unavailable, "NavMesh: out of memory");
    dtStatus st =
        cache->init(&tcParams, &hooks_->allocator, &hooks_->compressor, &hooks_->meshProcess);
    if (dtStatusFailed(st)) return DetourError("tile cache init", st);

    // Every wall recorded so far is marked into the layers here, with the same bounds test
    // and the same marking call that dtTileCache applies to an obstacle, so this bake and
    // the incremental path give identical tiles.
    struct MarkedPiece {
        const WallPiece* piece;
        float bmin[3], bmax[3];
        float rotAux[2];
        int tx0, tx1, tz0, tz1;
    };
    std::vector<MarkedPiece> marked;
    marked.reserve(pieces_.size());
    const float tw = tcParams.width * tcParams.cs;
    for (const WallPiece& p : pieces_) {
        MarkedPiece m{};
        m.piece = &p;
        // A throwaway obstacle, filled just far enough for getObstacleBounds. Those bounds are a
        // square around the box that holds it at any yaw, so the rotation is not set.
        dtTileCacheObstacle ob{};
        ob.type = DT_OBSTACLE_ORIENTED_BOX;
        dtVcopy(ob.orientedBox.center, p.center);
        dtVcopy(ob.orientedBox.halfExtents, p.halfExtents);
        cache->getObstacleBounds(&ob, m.bmin, m.bmax);
        // Equals (-sin(yaw) / 2, cos(yaw) / 2), so yaw 0 gives (0, 0.5). It is computed through
        // the half angle exactly as addBoxObstacle does; a shorter formula could round differently
        // and mark other cells than the incremental route.
        const float coshalf = cosf(0.5f * p.yaw);
        const float sinhalf = sinf(-0.5f * p.yaw);
        m.rotAux[0] = coshalf * sinhalf;
        m.rotAux[1] = coshalf * coshalf - 0.5f;
        // floorf and not a plain cast, which rounds towards zero: a bound 0.3 left of the origin
        // with 1.6 wide tiles belongs to column -1, not 0.
        m.tx0 = static_cast<int>(floorf((m.bmin[0] - tcParams.orig[0]) / tw));
        m.tx1 = static_cast<int>(floorf((m.bmax[0] - tcParams.orig[0]) / tw));
        m.tz0 = static_cast<int>(floorf((m.bmin[2] - tcParams.orig[2]) / tw));
        m.tz1 = static_cast<int>(floorf((m.bmax[2] - tcParams.orig[2]) / tw));
        marked.push_back(m);
    }

    nav_internal::NavTileRasterizer rasterizer(settings_, geometry, grid);
    for (int tz = 0; tz < grid.tilesZ; ++tz) {
        for (int tx = 0; tx < grid.tilesX; ++tx) {
            Status s = rasterizer.Rasterize(tx, tz, [&](rcHeightfieldLayer& layer, int index) {
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                // Detour calls the second horizontal axis y, so the grid's z index goes there;
                // miny and maxy below are z cells as well.
                header.ty = tz;
                header.tlayer = index;
                dtVcopy(header.bmin, layer.bmin);
                dtVcopy(header.bmax, layer.bmax);
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);

                float tight[2][3];
                cache->calcTightTileBounds(&header, tight[0], tight[1]);
                // The view shares the layer's arrays, so marking through it writes straight into
                // layer.areas, which are compressed afterwards.
                dtTileCacheLayer view{};
                view.header = &header;
                view.heights = layer.heights;
                view.areas = layer.areas;
                view.cons = layer.cons;
                for (const MarkedPiece& m : marked) {
                    // Cheap column test first; the exact test on the layer's tight bounds, height
                    // included, follows.
                    if (tx < m.tx0 || tx > m.tx1 || tz < m.tz0 || tz > m.tz1) continue;
                    if (!dtOverlapBounds(m.bmin, m.bmax, tight[0], tight[1])) continue;
                    // Area 0 is the tile cache's null area, so the cells become unwalkable. Marked
                    // before compression, the wall is part of the cached layer and takes up no
                    // obstacle slot.
                    dtMarkBoxArea(view, header.bmin, tcParams.cs, tcParams.ch, m.piece->center,
                                  m.piece->halfExtents, m.rotAux, 0);
                }

                unsigned char* data = nullptr;
                int dataSize = 0;
                dtStatus ls = dtBuildTileCacheLayer(&hooks_->compressor, &header, layer.heights,
                                                    layer.areas, layer.cons, &data, &dataSize);
                if (dtStatusFailed(ls)) return DetourError("tile layer", ls);
                // With this flag the cache owns the data once addTile succeeds. On failure
                // ownership stays here, hence the dtFree below.
                ls = cache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr);
                if (dtStatusFailed(ls)) {
                    dtFree(data);
                    return DetourError("tile cache add", ls);
                }
                return Status::Ok();
            });
            if (!s) return s;
        }
    }

    // From here the old surface is replaced.
    Status s = EnsureDetourMesh(grid);
    if (!s) return s;
    tileCache_ = std::move(cache);
    // Every recorded piece is now in the layers, so none is pending.
    firstPendingPiece_ = pieces_.size();
    fullRebuildNeeded_ = false;
    // Raised before the tiles are built, so users of the surface notice a change even when a build
    // fails halfway.
    ++revision_;
    for (int tz = 0; tz < grid.tilesZ; ++tz) {
        for (int tx = 0; tx < grid.tilesX; ++tx) {
            st = tileCache_->buildNavMeshTilesAt(tx, tz, navMesh_.get());
            if (dtStatusFailed(st)) {
                // The mesh may now lack tiles, so the next Update must start with a full bake
                // instead of adding obstacles.
                fullRebuildNeeded_ = true;
                return DetourError("navmesh tile build", st);
            }
        }
    }
    return Status::Ok();
}

// Grows the box by the agent's size, then cuts it into an nx by nz grid of equal boxes with the
// wall's yaw.
void NavMesh::SplitIntoPieces(const NavWallBox& wall, std::vector<WallPiece>& out) const {
    const nav_internal::NavCellConfig cells = nav_internal::MakeCellConfig(settings_);
    const float hx = wall.halfExtents.x + cells.radiusWorld;
    const float hz = wall.halfExtents.z + cells.radiusWorld;
    const float top = wall.center.y + wall.halfExtents.y;
    const float bottom = wall.center.y - wall.halfExtents.y - cells.heightWorld;
    // The tile cache finds an obstacle's tiles from a square of side 2.82 * max(hx, hz)
    // and lists at most 8 of them: pieces whose square fits in a tile touch at most 2 x 2
    // tile columns.
    const float limit = 0.98f * static_cast<float>(settings_.tileSize) * settings_.cellSize / 2.82f;
    // With the defaults limit is about 0.556. A grown hx of 2.2 gives nx = ceil(3.96) = 4 and px =
    // 0.55, with piece centres at -1.65, -0.55, 0.55 and 1.65 along the wall. Neighbours share an
    // edge, so no gap opens between them.
    const int nx = std::max(1, static_cast<int>(std::ceil(hx / limit)));
    const int nz = std::max(1, static_cast<int>(std::ceil(hz / limit)));
    // The box's own axes in the world. They must turn the same way as the rotation in
    // dtMarkBoxArea, or the pieces of a turned wall would not line up.
    const Vector3 ex(std::cos(wall.yaw), 0.0f, -std::sin(wall.yaw));
    const Vector3 ez(std::sin(wall.yaw), 0.0f, std::cos(wall.yaw));
    const float px = hx / static_cast<float>(nx);
    const float pz = hz / static_cast<float>(nz);
    for (int i = 0; i < nx; ++i) {
        for (int k = 0; k < nz; ++k) {
            const Vector3 c = Vector3(wall.center.x, 0.0f, wall.center.z) +
                              ex * (-hx + px * static_cast<float>(2 * i + 1)) +
                              ez * (-hz + pz * static_cast<float>(2 * k + 1));
            // dtMarkBoxArea tests a cell's min corner against the box; moving the box back
            // by half a cell makes it test the cell's centre, so a wall blocks the same
            // width on both of its sides.
            WallPiece piece{};
            piece.center[0] = c.x - 0.5f * settings_.cellSize;
            piece.center[1] = 0.5f * (top + bottom);
            piece.center[2] = c.z - 0.5f * settings_.cellSize;
            piece.halfExtents[0] = px;
            piece.halfExtents[1] = 0.5f * (top - bottom);
            piece.halfExtents[2] = pz;
            piece.yaw = wall.yaw;
            out.push_back(piece);
        }
    }
}

// Works before the first Bake too: the pieces wait in the list and that bake marks them.
// wallCount_ counts boxes, while pieces_ can grow by several entries per box.
Status NavMesh::AddWallBox(const NavWallBox& wall) {
    Status s = wall.Validate();
    if (!s) return s;
    SplitIntoPieces(wall, pieces_);
    ++wallCount_;
    return Status::Ok();
}

std::size_t NavMesh::PieceCount() const {
    return pieces_.size();
}

// Also true with no new piece, after ClearWalls or a failed rebuild, because a full bake is still
// owed.
bool NavMesh::HasPendingWalls() const {
    return firstPendingPiece_ < pieces_.size() || fullRebuildNeeded_;
}

// Walls marked by a bake are part of the compressed layers and cannot be taken out singly, so
// clearing asks for a full bake.
void NavMesh::ClearWalls() {
    pieces_.clear();
    wallCount_ = 0;
    firstPendingPiece_ = 0;
    fullRebuildNeeded_ = true;
}

Status NavMesh::Update() {
    if (!IsBaked()) return NotBaked("Update");
    // Checked before the pending pieces, because a full bake takes those in as well.
    if (fullRebuildNeeded_) return FullRebuild();
    if (firstPendingPiece_ >= pieces_.size()) return Status::Ok();
    return TakeInPendingWalls();
}

// Queues pending pieces as obstacles and drains the cache whenever its queues might overflow.
// queuedTiles and queuedRequests mirror the cache's own fill level.
Status NavMesh::TakeInPendingWalls() {
    std::vector<dtCompressedTileRef> queuedTiles;
    int queuedRequests = 0;
    for (std::size_t i = firstPendingPiece_; i < pieces_.size(); ++i) {
        const WallPiece& p = pieces_[i];
        dtTileCacheObstacle ob{};
        ob.type = DT_OBSTACLE_ORIENTED_BOX;
        dtVcopy(ob.orientedBox.center, p.center);
        dtVcopy(ob.orientedBox.halfExtents, p.halfExtents);
        float bmin[3], bmax[3];
        tileCache_->getObstacleBounds(&ob, bmin, bmax);
        dtCompressedTileRef touched[32];
        int touchedCount = 0;
        tileCache_->queryTiles(bmin, bmax, touched, &touchedCount, 32);
        // More stacked layers under one piece than an obstacle can list: only a full bake
        // marks it everywhere.
        if (touchedCount > DT_MAX_TOUCHED_TILES) return FullRebuild();

        int fresh = 0;
        for (int t = 0; t < touchedCount; ++t)
            if (std::find(queuedTiles.begin(), queuedTiles.end(), touched[t]) == queuedTiles.end())
                ++fresh;
        // Tested before adding, because the cache drops tiles beyond its update list without an
        // error. With 62 tiles queued, a piece bringing 4 fresh ones would reach 66, so the queue
        // is drained first.
        if (queuedRequests + 1 > TILE_CACHE_QUEUE ||
            static_cast<int>(queuedTiles.size()) + fresh > TILE_CACHE_QUEUE) {
            Status s = DrainTileCache();
            if (!s) return s;
            queuedTiles.clear();
            queuedRequests = 0;
        }
        const dtStatus st = tileCache_->addBoxObstacle(p.center, p.halfExtents, p.yaw, nullptr);
        if (dtStatusFailed(st)) {
            // The obstacle pool is full: fold every wall into the layers once.
            if (st & DT_OUT_OF_MEMORY) return FullRebuild();
            return DetourError("wall obstacle", st);
        }
        for (int t = 0; t < touchedCount; ++t)
            if (std::find(queuedTiles.begin(), queuedTiles.end(), touched[t]) == queuedTiles.end())
                queuedTiles.push_back(touched[t]);
        ++queuedRequests;
        // Moved on piece by piece, so a later error does not make the next Update add this
        // obstacle twice.
        firstPendingPiece_ = i + 1;
    }
    return DrainTileCache();
}

// Runs the cache's update until it reports nothing left to do, which makes NavMesh::Update
// synchronous. The revision goes up first, since tiles may change even if a later call fails.
Status NavMesh::DrainTileCache() {
    ++revision_;
    // Each update call rebuilds one tile; a queue of 64 tiles takes 65 calls at most.
    for (int guard = 0; guard < 4 * TILE_CACHE_QUEUE; ++guard) {
        bool upToDate = false;
        const dtStatus st = tileCache_->update(0.0f, navMesh_.get(), &upToDate);
        if (dtStatusFailed(st)) {
            fullRebuildNeeded_ = true;
            return DetourError("tile rebuild", st);
        }
        if (upToDate) return Status::Ok();
    }
    // Some queued tiles may still be old, so the next Update rebuilds everything.
    fullRebuildNeeded_ = true;
    return Status::Error(StatusCode::Invalid, "NavMesh::Update: the tile cache did not settle");
}

}  // namespace engine
