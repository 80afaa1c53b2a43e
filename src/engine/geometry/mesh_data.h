#pragma once
// Triangle meshes on the CPU and the generators of the built-in shapes and of walls
// laid along a path. Pure data, shared by rendering (Renderer::CreateMesh uploads a
// MeshData), physics (mesh colliders) and whatever builds on the scene's solids.
//
// Winding: for every triangle (a, b, c), cross(b - a, c - a) points out of its front
// face, i.e. along the outward normal. The Renderer culls back faces by that rule.
//
// Built-in shape sizes (object space, matching the primitives the game's data was made
// with): Box 1×1×1 centred; Sphere diameter 1 centred; Cylinder and Capsule diameter 1,
// height 2, centred, axis +Y; Plane 10×10 in XZ facing +Y; Quad 1×1 in XY facing -Z
// (towards a camera looking along +Z); Disc diameter 1 in XZ facing +Y; Ring: flat
// annulus in XZ facing +Y, outer diameter 1, inner diameter 1 - 2·thickness (a holder
// of holes); Cone: base diameter 1 at y = 0, tip at y = 1; Torus: in XZ, ring diameter
// 1 (centre of the tube), tube diameter `thickness`.

#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;   // one per position, unit length
    std::vector<Vector2> uvs;       // empty, or one per position
    std::vector<uint32_t> indices;  // triangles, 3 per face

    size_t TriangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
    Bounds ComputeBounds() const;
    // Appends `other` transformed by `transform` (normals by its inverse transpose).
    void Append(const MeshData& other, const Matrix4& transform = Matrix4(1));
};

MeshData MakeBox();
MeshData MakeSphere(int segments = 24, int rings = 16);
MeshData MakeCylinder(int segments = 24);
MeshData MakeCapsule(int segments = 20, int capRings = 6);
MeshData MakeCone(int segments = 24);
MeshData MakePlane(int subdivisions = 1);
MeshData MakeQuad();
MeshData MakeDisc(int segments = 32);
MeshData MakeRing(float thickness = 0.15f, int segments = 48);
MeshData MakeTorus(float thickness = 0.2f, int segments = 40, int tubeSegments = 12);

// A wall laid along `path` (points on the ground, any y): a strip `width` wide and
// `height` tall whose top is rounded into a half-round arch (`roundSegments` steps), with
// rounded ends, so a wall drawn with the finger reads as a soft bead of material. The
// wall's bottom sits at each point's y. Points closer than 1e-4 to the previous one are
// skipped; fewer than 2 distinct points give a single rounded blob at the point (or an
// empty mesh for an empty path). uv.x runs along the path in world units, uv.y across.
struct WallStripShape {
    float width = 0.3f;
    float height = 0.3f;
    int roundSegments = 6;
};
MeshData BuildWallStrip(const std::vector<Vector3>& path, const WallStripShape& shape = {});

// Catmull-Rom resampling of a polyline through its points, `samplesPerSegment` points
// per original segment (>= 1). Keeps the first and last point exactly.
std::vector<Vector3> SmoothPath(const std::vector<Vector3>& points, int samplesPerSegment);

}  // namespace engine
