// NavMesh queries: closest point, paths, reachability, raycast, random points, area.

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cfloat>
#include <cmath>

#include "engine/nav/nav_mesh.h"

namespace engine {
namespace {

// Longest polygon corridor a path or ray may return. A longer path is cut off there and reported
// as partial.
constexpr int MAX_PATH_POLYS = 1024;
constexpr int MAX_CORNERS = 256;

// Callers pass the point they were asked about, so the message shows the caller's own coordinates.
Status NoSurfaceNear(const char* what, const Vector3& p) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "NavMesh: no surface near the %s (%.2f, %.2f, %.2f)", what, p.x,
                  p.y, p.z);
    return Status::Error(StatusCode::NotFound, buf);
}

Status NotBakedQuery() {
    return Status::Error(StatusCode::Unavailable, "NavMesh query: call Bake first");
}

// Area of a convex polygon projected on xz.
float PolyArea(const dtMeshTile& tile, const dtPoly& poly) {
    // Fans the polygon into triangles from its first vertex. dtTriArea2D gives twice a triangle's
    // signed area, hence the abs and the final half: a 2 x 2 square sums 4 + 4 = 8 and returns 4.
    float area = 0;
    const float* a = &tile.verts[poly.verts[0] * 3];
    for (int i = 2; i < poly.vertCount; ++i) {
        const float* b = &tile.verts[poly.verts[i - 1] * 3];
        const float* c = &tile.verts[poly.verts[i] * 3];
        area += std::abs(dtTriArea2D(a, b, c));
    }
    return area * 0.5f;
}

// Calls fn with the tile, polygon and ref of each ground polygon, in slot order. fn must not add
// or remove tiles.
template <class Fn>
void ForEachGroundPoly(const dtNavMesh& mesh, Fn&& fn) {
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Skips off-mesh connections, which are links with two vertices and no area.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            // The base ref holds the salt and tile index with the polygon bits at zero, so or-ing
            // in the index completes it.
            fn(*tile, poly, mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(p));
        }
    }
}

}  // namespace

// Snaps a point to the nearest polygon the filter accepts. ref and nearest are written just on
// success. Passing &point.x relies on Vector3 being three consecutive floats.
bool NavMesh::FindPoly(const Vector3& point, float halfExtent, std::uint32_t& ref,
                       Vector3& nearest) const {
    if (!query_) return false;
    const float ext[3] = {halfExtent, halfExtent, halfExtent};
    dtPolyRef found = 0;
    float out[3];
    const dtStatus st = query_->findNearestPoly(&point.x, ext, filter_.get(), &found, out);
    // Detour reports success with a zero ref when the box holds no polygon, so both have to be
    // checked.
    if (dtStatusFailed(st) || !found) return false;
    ref = found;
    nearest = Vector3(out[0], out[1], out[2]);
    return true;
}

Result<Vector3> NavMesh::ClosestPoint(const Vector3& point, float searchHalfExtent) const {
    if (!IsBaked()) return NotBakedQuery();
    std::uint32_t ref = 0;
    Vector3 nearest;
    if (!FindPoly(point, searchHalfExtent, ref, nearest)) return NoSurfaceNear("point", point);
    return nearest;
}

// Snaps both ends to the mesh, finds a corridor of polygons between them, then pulls it straight
// into corner points.
Result<NavPath> NavMesh::FindPath(const Vector3& start, const Vector3& end) const {
    if (!IsBaked()) return NotBakedQuery();
    std::uint32_t startRef = 0, endRef = 0;
    Vector3 startPos, endPos;
    if (!FindPoly(start, DEFAULT_SEARCH_HALF_EXTENT, startRef, startPos))
        return NoSurfaceNear("path start", start);
    if (!FindPoly(end, DEFAULT_SEARCH_HALF_EXTENT, endRef, endPos))
        return NoSurfaceNear("path end", end);

    dtPolyRef polys[MAX_PATH_POLYS];
    int polyCount = 0;
    dtStatus st = query_->findPath(startRef, endRef, &startPos.x, &endPos.x, filter_.get(), polys,
                                   &polyCount, MAX_PATH_POLYS);
    if (dtStatusFailed(st) || polyCount == 0)
        return Status::Error(StatusCode::Invalid, "NavMesh::FindPath: Detour found no path");

    NavPath path;
    // Detour flags a search that missed the end or overran the buffer. Comparing the last polygon
    // with the end polygon checks the outcome directly.
    path.partial =
        (st & DT_PARTIAL_RESULT) || (st & DT_BUFFER_TOO_SMALL) || polys[polyCount - 1] != endRef;
    Vector3 target = endPos;
    if (path.partial) {
        float closest[3];
        // The asked end lies outside a partial corridor, so the path aims at the point of its last
        // polygon nearest to that end.
        if (dtStatusSucceed(
                query_->closestPointOnPoly(polys[polyCount - 1], &endPos.x, closest, nullptr)))
            target = Vector3(closest[0], closest[1], closest[2]);
    }
    float corners[MAX_CORNERS * 3];
    int cornerCount = 0;
    st = query_->findStraightPath(&startPos.x, &target.x, polys, polyCount, corners, nullptr,
                                  nullptr, &cornerCount, MAX_CORNERS);
    if (dtStatusFailed(st))
        return Status::Error(StatusCode::Invalid, "NavMesh::FindPath: straightening failed");
    // More than 256 corners do not fit either; the path then stops early and must not pass for
    // complete.
    if (st & DT_BUFFER_TOO_SMALL) path.partial = true;
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    return path;
}

// Costs a whole path search. Any error counts as unreachable, also a missing bake, and so does a
// path too long for the buffers.
bool NavMesh::IsReachable(const Vector3& a, const Vector3& b) const {
    Result<NavPath> path = FindPath(a, b);
    return path.ok() && !path->partial;
}

Result<NavRaycastHit> NavMesh::Raycast(const Vector3& start, const Vector3& end) const {
    if (!IsBaked()) return NotBakedQuery();
    std::uint32_t startRef = 0;
    Vector3 startPos;
    if (!FindPoly(start, DEFAULT_SEARCH_HALF_EXTENT, startRef, startPos))
        return NoSurfaceNear("ray start", start);
    float t = 0;
    float normal[3] = {0, 0, 0};
    dtPolyRef visited[MAX_PATH_POLYS];
    int visitedCount = 0;
    // The ray is cast in the xz plane, so the end takes the start's height and the asked end.y is
    // ignored.
    const Vector3 to(end.x, startPos.y, end.z);
    const dtStatus st = query_->raycast(startRef, &startPos.x, &to.x, filter_.get(), &t, normal,
                                        visited, &visitedCount, MAX_PATH_POLYS);
    if (dtStatusFailed(st))
        return Status::Error(StatusCode::Invalid, "NavMesh::Raycast: Detour raycast failed");
    NavRaycastHit hit;
    // Detour sets t to FLT_MAX when the ray reaches the end without meeting a wall.
    if (t == FLT_MAX || t >= 1.0f) {
        hit.position = to;
        if (visitedCount > 0) {
            float h = 0;
            // The end still carries the start's height; the last polygon visited gives the surface
            // height there. If that lookup fails, the start's height stays.
            if (dtStatusSucceed(query_->getPolyHeight(visited[visitedCount - 1], &to.x, &h)))
                hit.position.y = h;
        }
        return hit;
    }
    hit.hit = true;
    hit.fraction = t;
    // Both ends share one height, so the hit point has the start's height; compare it in xz.
    hit.position = startPos + (to - startPos) * t;
    hit.normal = Vector3(normal[0], normal[1], normal[2]);
    return hit;
}

// Picks a polygon with a chance proportional to its area in one pass, then a point within it.
// random01 is called once per polygon with area and twice more at the end, so repeatable runs also
// need the same polygon order.
Result<Vector3> NavMesh::RandomPoint(const std::function<float()>& random01) const {
    if (!IsBaked()) return NotBakedQuery();
    // Detour's own picker weighs every tile alike; walking the polygons by area keeps
    // points even where tiles are partly empty (the arena's edges, the hole).
    const dtMeshTile* chosenTile = nullptr;
    const dtPoly* chosenPoly = nullptr;
    dtPolyRef chosenRef = 0;
    float total = 0;
    ForEachGroundPoly(*navMesh_, [&](const dtMeshTile& tile, const dtPoly& poly, dtPolyRef ref) {
        const float area = PolyArea(tile, poly);
        // Without this skip, a polygon of no area could be picked when random01 returns 0.
        if (area <= 0) return;
        total += area;
        // Each polygon replaces the earlier choice with chance area / total so far. For areas 1
        // and 3, the first is taken at once and the second replaces it with chance 3/4, leaving
        // 1/4 for the first. The first polygon with area is taken whatever the number, so a
        // surface with any area yields a choice.
        if (random01() * total <= area) {
            chosenTile = &tile;
            chosenPoly = &poly;
            chosenRef = ref;
        }
    });
    if (!chosenPoly)
        return Status::Error(StatusCode::NotFound, "NavMesh::RandomPoint: the surface is empty");
    float verts[3 * DT_VERTS_PER_POLYGON];
    float areas[DT_VERTS_PER_POLYGON];
    for (int i = 0; i < chosenPoly->vertCount; ++i)
        dtVcopy(&verts[3 * i], &chosenTile->verts[chosenPoly->verts[i] * 3]);
    const float s = random01();
    const float t = random01();
    float pt[3];
    dtRandomPointInConvexPoly(verts, chosenPoly->vertCount, areas, s, t, pt);
    // The point was interpolated between the polygon's corners; the detail height replaces its y
    // when Detour can supply one.
    float h = pt[1];
    if (dtStatusSucceed(query_->getPolyHeight(chosenRef, pt, &h))) pt[1] = h;
    return Vector3(pt[0], pt[1], pt[2]);
}

float NavMesh::WalkableArea() const {
    if (!navMesh_) return 0;
    float area = 0;
    ForEachGroundPoly(*navMesh_, [&](const dtMeshTile& tile, const dtPoly& poly, dtPolyRef) {
        area += PolyArea(tile, poly);
    });
    return area;
}

NavMeshStats NavMesh::Stats() const {
    NavMeshStats stats;
    stats.wallPieces = static_cast<int>(PieceCount());
    // Cannot wrap below zero: the index never passes the size of the list, and ClearWalls resets
    // both. Before the first bake, every piece counts as pending.
    stats.pendingPieces = static_cast<int>(PieceCount() - firstPendingPiece_);
    if (!navMesh_) return stats;
    const dtNavMesh& mesh = *navMesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        ++stats.tiles;
        // Counts polygons of every type, whereas WalkableArea takes in ground polygons alone.
        stats.polygons += tile->header->polyCount;
        stats.vertices += tile->header->vertCount;
    }
    return stats;
}

}  // namespace engine
