/*
 * Checks generated triangle meshes by measuring them instead of comparing stored vertices.
 * ExpectWellFormed looks at structure and winding, Volume at size and outward facing, and
 * ComputeBounds at the extent. A table puts every built-in shape through these, and the later
 * tests apply them to appended copies and to walls built along a path. SmoothPath works on bare
 * points and is checked by where the original ones end up.
 */
#include "engine/geometry/mesh_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace engine {
namespace {

constexpr float PI = 3.14159265f;

// Faults a renderer shows as holes or black faces: bad indices, non-unit normals, and
// triangles wound against their normals (culled from the front).
void ExpectWellFormed(const MeshData& m, const std::string& name) {
    // A failed ASSERT leaves only this helper, and the calling test goes on; the name in each
    // message tells which mesh was at fault.
    ASSERT_FALSE(m.empty()) << name;
    ASSERT_EQ(m.normals.size(), m.positions.size()) << name;
    ASSERT_TRUE(m.uvs.empty() || m.uvs.size() == m.positions.size()) << name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << name;
    // Has to come before the triangle loop, which uses the indices to read positions and normals
    // without a check of its own.
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size()) << name;
    for (const Vector3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << name;
    int against = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                      c = m.positions[m.indices[t + 2]];
        // The sum of the corner normals stands for the side the face should show. Only the sign of
        // the dot product matters, so it is not normalised.
        const Vector3 n =
            m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        // Zero counts as a fault too, which also catches triangles without area, whose cross
        // product vanishes.
        if (glm::dot(glm::cross(b - a, c - a), n) <= 0) ++against;
    }
    EXPECT_EQ(against, 0) << name << ": triangles wound against their normals";
}

// Signed volume of a closed mesh; positive when faces wind outwards.
float Volume(const MeshData& m) {
    double v = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                      c = m.positions[m.indices[t + 2]];
        // The signed volume of the tetrahedron between the triangle and the origin; (1,0,0),
        // (0,1,0), (0,0,1) gives 1/6. Over a closed mesh the parts outside cancel, wherever the
        // origin lies.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

struct ShapeCase {
    const char* name;
    std::function<MeshData()> make;
    Vector3 min, max;
    float volume;  // 0: an open shape
};

TEST(MeshData, BuiltInShapesHaveTheirDocumentedSizeAndWindOutwards) {
    // 2 * pi^2 * R * r^2 with R = 0.5 and r = 0.1, about 0.0987. The same radii give the outer
    // bound of 0.5 + 0.1 = 0.6.
    const float torusVolume = 2 * PI * PI * 0.5f * 0.1f * 0.1f;
    // Expected volumes are those of the ideal round shapes. The capsule, for one, is a cylinder of
    // radius 0.5 and height 1 (pi * 0.25) plus a sphere of the same radius (pi / 6).
    const ShapeCase cases[] = {
        {"box", [] { return MakeBox(); }, Vector3(-0.5f), Vector3(0.5f), 1.0f},
        {"sphere", [] { return MakeSphere(48, 32); }, Vector3(-0.5f), Vector3(0.5f), PI / 6},
        {"cylinder",
         [] { return MakeCylinder(64); },
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f},
         PI * 0.25f * 2},
        {"capsule",
         [] { return MakeCapsule(48, 16); },
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f},
         PI * 0.25f + PI / 6},
        {"cone", [] { return MakeCone(64); }, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, PI * 0.25f / 3},
        {"torus",
         [] { return MakeTorus(0.2f, 64, 24); },
         {-0.6f, -0.1f, -0.6f},
         {0.6f, 0.1f, 0.6f},
         torusVolume},
        {"plane", [] { return MakePlane(3); }, {-5, 0, -5}, {5, 0, 5}, 0},
        {"quad", [] { return MakeQuad(); }, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 0},
        {"disc", [] { return MakeDisc(); }, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, 0},
        {"ring", [] { return MakeRing(0.15f); }, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, 0},
    };
    for (const ShapeCase& c : cases) {
        const MeshData m = c.make();
        ExpectWellFormed(m, c.name);
        const Bounds b = m.ComputeBounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.min()[axis], c.min[axis], 1e-3f) << c.name << " axis " << axis;
            EXPECT_NEAR(b.max()[axis], c.max[axis], 1e-3f) << c.name << " axis " << axis;
        }
        if (c.volume > 0) {
            // Flat facets cut a little off a round shape, about 0.16% for a 64-sided cylinder, so
            // 2% is allowed. A mesh wound inwards has a negative volume and fails.
            EXPECT_NEAR(Volume(m), c.volume, c.volume * 0.02f) << c.name;
        }
    }
    // Flat shapes face their documented way.
    EXPECT_GT(MakePlane().normals[0].y, 0.99f);
    EXPECT_GT(MakeDisc().normals[0].y, 0.99f);
    EXPECT_LT(MakeQuad().normals[0].z, -0.99f);
}

TEST(MeshData, AppendKeepsFacesOutwardUnderAMirror) {
    MeshData m;
    // A negative scale on one axis mirrors the box and reverses its winding, which Append has to
    // undo. The volumes then add up to 2 + 1 = 3; left reversed, they would give -2 + 1 = -1.
    m.Append(MakeBox(), glm::scale(Matrix4(1), Vector3(-2, 1, 1)));
    m.Append(MakeBox(), glm::translate(Matrix4(1), Vector3(5, 0, 0)));
    ExpectWellFormed(m, "mirrored box");
    EXPECT_NEAR(Volume(m), 3.0f, 1e-3f);
}

TEST(WallStrip, FollowsThePathWithItsWidthHeightAndRoundEnds) {
    const WallStripShape shape{0.4f, 0.3f, 6};
    const MeshData wall = BuildWallStrip({{0, 0, 0}, {2, 0, 0}}, shape);
    ExpectWellFormed(wall, "straight wall");
    // The path runs from x = 0 to 2 and the width is 0.4, so the round caps reach 0.2 past both
    // ends: -0.2 to 2.2.
    const Bounds b = wall.ComputeBounds();
    EXPECT_NEAR(b.min().x, -0.2f, 1e-3f) << "rounded start cap reaches half the width back";
    EXPECT_NEAR(b.max().x, 2.2f, 1e-3f);
    EXPECT_NEAR(b.min().z, -0.2f, 1e-3f);
    EXPECT_NEAR(b.max().z, 0.2f, 1e-3f);
    EXPECT_NEAR(b.min().y, 0.0f, 1e-4f);
    EXPECT_NEAR(b.max().y, 0.3f, 1e-3f);
}

TEST(WallStrip, HandlesShortRepeatedAndTurningPaths) {
    const WallStripShape shape{0.3f, 0.3f, 5};
    // No points give an empty mesh, while a single point still gives a solid one.
    EXPECT_TRUE(BuildWallStrip({}, shape).empty());
    const MeshData blob = BuildWallStrip({{1, 0.5f, 1}}, shape);
    ExpectWellFormed(blob, "one point");
    EXPECT_NEAR(blob.ComputeBounds().center.x, 1.0f, 1e-3f);
    EXPECT_NEAR(blob.ComputeBounds().min().y, 0.5f, 1e-4f)
        << "the wall stands on the point's height";
    // Repeated points (a finger that stops) and a hairpin turn stay well formed.
    ExpectWellFormed(BuildWallStrip({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 1}}, shape),
                     "repeats");
    // The path returns to within 0.05 of its start, much less than the width of 0.3, so the two
    // arms overlap and the turn is almost a full reversal.
    ExpectWellFormed(BuildWallStrip({{0, 0, 0}, {1, 0, 0}, {0, 0, 0.05f}}, shape), "hairpin");
    // A flat bead: height below half the width.
    ExpectWellFormed(BuildWallStrip({{0, 0, 0}, {1, 0, 1}}, {0.6f, 0.1f, 4}), "flat bead");
}

TEST(SmoothPath, PassesThroughEveryOriginalPoint) {
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {3, 0, 2}};
    const std::vector<Vector3> smooth = SmoothPath(points, 4);
    // Three segments of 4 steps plus the last point make 13, which puts original point i at index
    // 4 * i.
    ASSERT_EQ(smooth.size(), (points.size() - 1) * 4 + 1);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_LT(glm::length(smooth[i * 4] - points[i]), 1e-5f) << "point " << i;
    }
    // Two points come back as they are; the formula above would have given 5.
    EXPECT_EQ(SmoothPath({{0, 0, 0}, {1, 0, 0}}, 4).size(), 2u) << "two points are already smooth";
}

}  // namespace
}  // namespace engine
