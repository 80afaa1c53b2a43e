#pragma once
// The navigation surface of a level: a tiled Detour navmesh baked by Recast from a
// triangle soup, kept in a DetourTileCache so that the walls the player draws are taken
// in by rebuilding only the tiles each wall touches.
//
// Contract of the result: after Update() (or FullRebuild()) the mesh is the one a full
// bake of the stored geometry plus every wall box added so far gives. Both ways mark the
// walls into the same cached tile layers with the same call, so an incremental surface
// and a full bake agree to the bit; tests/engine/nav holds them against each other.
//
// Walls are not geometry: a wall box is marked blocked in the cached (already eroded)
// layers, grown by the agent radius, and reaches down by the agent height. Pass drawn
// walls through AddWallBox, never inside the baked geometry, or every new wall would
// change the geometry and need a full bake.
//
// Cost: Bake/FullRebuild rasterise every tile. AddWallBox + Update rebuilds only the tiles
// the new box touches (2 x 2 at most for a segment of one stroke point: long boxes are
// split into pieces that fit a tile), from cached layers, so it does not grow with the
// arena or with the walls already drawn. bench/bench_nav.cpp measures both.
//
// Heights: the surface follows the tops of Recast's cells, so it lies up to one cellHeight
// above the floor it was baked from (0.05 at the defaults). Compare positions in xz.
//
// Threads: main thread only. Nothing here locks; queries reuse one internal query object.
//
// Sections: settings and results, NavMesh (baking, walls, queries, Detour access).

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/status.h"
#include "engine/math/math.h"
#include "engine/nav/nav_geometry.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
struct dtQueryFilter;

namespace engine {

// Bake settings, in world units unless a field says cells. The defaults suit the game's
// arenas (about 10 x 10 units) and its ants (small, fast, many):
// - cellSize 0.1: 100 x 100 cells over an arena; a drawn wall (0.2 wide) covers two cells
//   and a gap between walls keeps its width within a cell.
// - agentRadius 0.2: Recast keeps agents off walls by whole cells, so any radius in
//   (0.1, 0.2] erodes exactly two cells; 0.2 names what the surface really does. Crowd
//   agents may be thinner (NavAgentParams), never thicker.
// - agentHeight 0.25 and agentMaxClimb 0.1: an ant passes under nothing lower than a
//   quarter unit and climbs no kerb taller than a tenth; walls and floor edges stop it.
// - tileSize 16 cells (1.6 units): 7 x 7 tiles over an arena, of which a wall point
//   rebuilds at most 4; larger tiles make each rebuild dearer, smaller ones make the full
//   bake dearer (each tile rasterises a border of radius + 3 cells around it).
struct NavBakeSettings {
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    float agentRadius = 0.2f;
    float agentHeight = 0.25f;
    float agentMaxClimb = 0.1f;
    float agentMaxSlopeDegrees = 45.0f;
    int tileSize = 16;                    // cells per tile side
    float maxSimplificationError = 1.3f;  // cells a contour may stray from the raw edge
    int maxLayersPerTile = 4;             // stacked walkable floors within one tile
    // Wall pieces the tile cache holds as obstacles between two full bakes. When they run
    // out, the next Update folds every wall into the cached layers with one full bake.
    int maxWallObstacles = 4096;
};

// A straight path along the surface: corner points from the start (projected onto the
// mesh) to the end. `partial` says the end could not be reached (or the path did not
// fit): the corners then end at the reachable point closest to the asked end.
struct NavPath {
    std::vector<Vector3> corners;
    bool partial = false;
    float Length() const;
};

struct NavRaycastHit {
    bool hit = false;       // false: the segment runs on the surface all the way
    Vector3 position{0};    // where the ray leaves the surface, or the end when !hit
    Vector3 normal{0};      // the wall's normal in the xz plane when hit
    float fraction = 1.0f;  // 0..1 along start -> end
};

struct NavMeshStats {
    int tiles = 0;
    int polygons = 0;
    int vertices = 0;
    int wallPieces = 0;     // wall boxes as stored (long boxes are split into pieces)
    int pendingPieces = 0;  // added but not yet taken in
    bool operator==(const NavMeshStats&) const = default;
};

class NavMesh {
  public:
    // Half extents of the box searched around query points that are off the surface
    // (inside a wall, above the floor): generous for a small arena.
    static constexpr float DEFAULT_SEARCH_HALF_EXTENT = 1.0f;

    explicit NavMesh(const NavBakeSettings& settings = {});
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavBakeSettings& settings() const { return settings_; }

    // --- Baking ---------------------------------------------------------------------
    // Stores `geometry` as the static part of the surface (copied) and runs a full,
    // synchronous bake of it plus every wall added so far. Invalid when the geometry has
    // no triangles or the settings make too many tiles; the previous surface is kept then.
    Status Bake(const NavGeometry& geometry);
    // Full bake of the stored geometry and walls, as Bake does. Unavailable before a Bake.
    Status FullRebuild();
    bool IsBaked() const;

    // --- Walls ------------------------------------------------------------------------
    // Records a wall. The surface does not change until Update(). A bad box is refused
    // with an Invalid status and nothing is recorded.
    Status AddWallBox(const NavWallBox& wall);
    // Brings the surface up to date with every recorded wall, synchronously: rebuilds the
    // tiles the new walls touch (or, when the tile cache cannot hold them, runs a full
    // bake). Ok with nothing to do; Unavailable before a Bake.
    Status Update();
    bool HasPendingWalls() const;
    int WallCount() const { return wallCount_; }
    void ClearWalls();  // forgets every wall; takes effect at the next Update

    // Counts the surface's changes: every bake, rebuild and update that changed tiles adds
    // at least one. Crowds compare it to learn that their paths may be stale.
    std::uint64_t revision() const { return revision_; }
    // Changes when the Detour mesh object itself is replaced (a Bake whose bounds differ),
    // after which anything holding Detour polygon refs or the mesh pointer must rebind.
    std::uint64_t meshGeneration() const { return meshGeneration_; }

    // --- Queries (none before a Bake) ---------------------------------------------------
    // The nearest point of the surface to `point` within the search box.
    // NotFound when the box holds no surface.
    Result<Vector3> ClosestPoint(const Vector3& point,
                                 float searchHalfExtent = DEFAULT_SEARCH_HALF_EXTENT) const;
    // Shortest straight path. NotFound when start or end has no surface within the default
    // search box; a path to an unreachable end is returned with partial = true.
    Result<NavPath> FindPath(const Vector3& start, const Vector3& end) const;
    // True when a full (not partial) path joins the surface points nearest to a and b.
    bool IsReachable(const Vector3& a, const Vector3& b) const;
    // Walks the surface from `start` towards `end` in a straight line. NotFound when the
    // start has no surface within the default search box.
    Result<NavRaycastHit> Raycast(const Vector3& start, const Vector3& end) const;
    // A point spread evenly over the surface's area. `random01` returns floats in [0, 1);
    // the caller's seeded source keeps runs repeatable. NotFound on an empty surface.
    Result<Vector3> RandomPoint(const std::function<float()>& random01) const;
    // Sum of the areas (projected on xz) of every walkable polygon, square units.
    float WalkableArea() const;
    NavMeshStats Stats() const;

    // --- Detour access for engine/nav (NavCrowd, debug drawing) ---------------------------
    // Owned by this NavMesh; null before the first Bake; replaced when meshGeneration()
    // changes.
    dtNavMesh* detourMesh() const { return navMesh_.get(); }
    const dtQueryFilter& queryFilter() const;

  private:
    struct WallPiece;
    struct TileGrid;
    struct DetourDeleter {
        void operator()(dtNavMesh* p) const;
        void operator()(dtNavMeshQuery* p) const;
        void operator()(dtTileCache* p) const;
    };
    class TileCacheHooks;

    Status BakeFrom(const NavGeometry& geometry);
    Status EnsureDetourMesh(const TileGrid& grid);
    Status TakeInPendingWalls();
    Status DrainTileCache();
    void SplitIntoPieces(const NavWallBox& wall, std::vector<WallPiece>& out) const;
    bool FindPoly(const Vector3& point, float halfExtent, std::uint32_t& ref,
                  Vector3& nearest) const;
    std::size_t PieceCount() const;

    NavBakeSettings settings_;
    NavGeometry geometry_;
    bool hasGeometry_ = false;
    std::vector<WallPiece> pieces_;
    std::size_t firstPendingPiece_ = 0;
    int wallCount_ = 0;
    bool fullRebuildNeeded_ = false;
    std::uint64_t revision_ = 0;
    std::uint64_t meshGeneration_ = 0;

    std::unique_ptr<TileGrid> grid_;
    std::unique_ptr<TileCacheHooks> hooks_;
    std::unique_ptr<dtNavMesh, DetourDeleter> navMesh_;
    std::unique_ptr<dtTileCache, DetourDeleter> tileCache_;
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query_;
    std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace engine
