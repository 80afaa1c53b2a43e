#pragma once
// Internal to engine/nav: the pieces NavMesh plugs into Recast and DetourTileCache.
// - NavTileGrid: where the tiles of a bake lie.
// - NavCellConfig: the bake settings converted to whole cells, as Recast rounds them.
// - NavTileRasterizer: rasterises the geometry of one tile into tile-cache layers.
// - the tile cache's compressor, allocator and mesh process.
// Not for use outside engine/nav.

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/status.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"

namespace engine::nav_internal {

// Area and flag of every walkable polygon we bake.
inline constexpr unsigned char AREA_GROUND = 0;
inline constexpr unsigned short POLY_FLAG_WALK = 0x01;

struct NavTileGrid {
    float origin[3] = {0, 0, 0};  // min corner of the baked bounds
    float extentMax[3] = {0, 0, 0};
    float tileWorldSize = 0;  // tileSize * cellSize
    int tilesX = 0;
    int tilesZ = 0;
    bool SameLayout(const NavTileGrid& o) const;
};
NavTileGrid MakeTileGrid(const Bounds& bounds, const NavBakeSettings& settings);

struct NavCellConfig {
    int walkableHeight = 0;  // cells of cellHeight
    int walkableClimb = 0;   // cells of cellHeight
    int walkableRadius = 0;  // cells of cellSize
    int borderSize = 0;      // cells rasterised around each tile so erosion sees across edges
    float heightWorld = 0;   // the same values back in world units
    float climbWorld = 0;
    float radiusWorld = 0;
};
NavCellConfig MakeCellConfig(const NavBakeSettings& settings);

class NavTileRasterizer {
  public:
    // `geometry` and `grid` must outlive the rasterizer.
    NavTileRasterizer(const NavBakeSettings& settings, const NavGeometry& geometry,
                      const NavTileGrid& grid);
    ~NavTileRasterizer();

    // Calls `emit` once per walkable layer of tile (tx, tz); the layer's arrays live only
    // during the call (emit may change its areas). Stops at the first failing emit.
    using EmitLayer = std::function<Status(rcHeightfieldLayer& layer, int layerIndex)>;
    Status Rasterize(int tx, int tz, const EmitLayer& emit);

  private:
    const NavBakeSettings& settings_;
    const NavGeometry& geometry_;
    const NavTileGrid& grid_;
    NavCellConfig cells_;
    std::vector<std::vector<int>> trianglesOfTile_;  // triangle indices per tile
    std::vector<unsigned char> walkable_;            // area id per triangle
    std::unique_ptr<rcContext> context_;
};

// The layers are small (a tile is at most 255 cells a side), so they are kept as they
// are: copying is faster than any compression and the memory is a few kilobytes a tile.
class NavCopyCompressor : public dtTileCacheCompressor {
  public:
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) override;
};

// Scratch memory of one tile build: bump allocation, released whole by reset(). Blocks
// are added when a build needs more and merged into one on the next reset.
class NavScratchAllocator : public dtTileCacheAlloc {
  public:
    NavScratchAllocator();
    ~NavScratchAllocator() override;
    void reset() override;
    void* alloc(const size_t size) override;
    void free(void*) override {}

  private:
    std::vector<std::vector<unsigned char>> blocks_;
    std::size_t used_ = 0;   // bytes used in blocks_.back()
    std::size_t total_ = 0;  // bytes asked for since the last reset
};

// Gives every walkable polygon our area and walk flag, so the default filter passes it.
class NavMeshProcess : public dtTileCacheMeshProcess {
  public:
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
};

}  // namespace engine::nav_internal
