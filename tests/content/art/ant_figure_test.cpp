/*
 * Checks the mesh instances that `AntFigure` appends for an ant: where they lie, how they move
 * with the walking phase and which colours they wear. The tests need no renderer: they append ants
 * to a `FigureParts` and read the instances back, one list per mesh. Body parts are found among
 * the spheres and limbs among the cylinders. Some checks rest on the order of the spheres within
 * an ant, where the gaster comes first, the head third and accessories last, so a new order in the
 * figure means new indices here.
 */
#include "content/art/ant_figure.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace content {
namespace {

using engine::BuiltinMesh;
using engine::Color;
using engine::FigureParts;
using engine::Instance;
using engine::Matrix4;
using engine::Vector3;

// Column 3 of a glm matrix holds the translation, so this is the centre of the part without its
// size.
Vector3 Position(const Instance& i) {
    return Vector3(i.model[3]);
}

// `Find` gives null for a mesh that has no list, so this may be called only after something of
// that mesh was appended.
const std::vector<Instance>& Spheres(const FigureParts& p) {
    return *p.Find(BuiltinMesh::Sphere);
}
const std::vector<Instance>& Limbs(const FigureParts& p) {
    return *p.Find(BuiltinMesh::Cylinder);
}

TEST(AntFigure, StaysWithinItsLengthAroundThePose) {
    AntLook look;
    look.length = 0.5f;
    const AntFigure figure(look);
    FigureParts parts;
    const Vector3 at{3, 0, -2};
    // glm applies the last factor first: the ant turns about its own origin and is then moved to
    // `at`. Distances can thus be measured from `at` whatever the turn.
    const Matrix4 pose = glm::rotate(glm::translate(Matrix4(1), at), 1.0f, Vector3(0, 1, 0));
    figure.Append(pose, 0.7f, parts);
    ASSERT_FALSE(Spheres(parts).empty());
    ASSERT_FALSE(Limbs(parts).empty());
    ASSERT_NE(parts.Find(BuiltinMesh::LowSphere), nullptr);
    ASSERT_EQ(parts.shadows.size(), 1u);
    for (BuiltinMesh mesh : {BuiltinMesh::Sphere, BuiltinMesh::LowSphere, BuiltinMesh::Cylinder}) {
        for (const Instance& i : *parts.Find(mesh)) {
            const Vector3 p = Position(i);
            // The height is set to 0 to measure along the ground only. Centres are compared, not
            // the outer edges of the parts.
            EXPECT_LT(glm::length(Vector3(p.x, 0, p.z) - at), 0.5f);
            EXPECT_GE(p.y, -1e-4f);
            EXPECT_LT(p.y, 0.5f);
        }
    }
    // Another figure doubles the parts; the head end points along the pose's forward.
    const size_t spheres = Spheres(parts).size();
    // The last argument is the shadow, and 0 leaves it out. The first call did not pass it and got
    // one.
    figure.Append(glm::translate(Matrix4(1), Vector3(0)), 0, parts, 0);
    EXPECT_EQ(Spheres(parts).size(), spheres * 2);
    EXPECT_EQ(parts.shadows.size(), 1u) << "no shadow asked for the second";
    // The spheres of the second ant start at index `spheres`: its gaster is there and its head two
    // further on. Its pose is not turned, so forward is +z.
    const Vector3 head = Position(Spheres(parts)[spheres + 2]);
    const Vector3 gaster = Position(Spheres(parts)[spheres]);
    EXPECT_GT(head.z, gaster.z);
}

TEST(AntFigure, LegsMoveWithThePhase) {
    const AntFigure figure;
    FigureParts a, b;
    figure.Append(Matrix4(1), 0, a);
    figure.Append(Matrix4(1), 1.5f, b);
    ASSERT_EQ(Limbs(a).size(), Limbs(b).size());
    float moved = 0;
    // Distances are summed over all the limbs, so those that stay still do no harm as long as
    // others move.
    for (size_t i = 0; i < Limbs(a).size(); ++i)
        moved += glm::length(Position(Limbs(a)[i]) - Position(Limbs(b)[i]));
    EXPECT_GT(moved, 0.05f);
    EXPECT_NEAR(figure.PhaseForDistance(0), 0, 1e-6f);
    EXPECT_GT(figure.PhaseForDistance(1), figure.PhaseForDistance(0.5f));
}

// A skin dresses the ant part by part: each colour reaches its own parts only, and an
// accessory is one more part of its own mesh, on the body, scaled with the ant.
TEST(AntFigure, EachPartWearsItsOwnColourAndAccessoriesRideTheBody) {
    const Color red = Color::Rgb(0xff0000), blue = Color::Rgb(0x0000ff);
    const Color gold = Color::Rgb(0xffc83d), green = Color::Rgb(0x00ff00);
    AntLook look;
    look.length = 2.0f;
    look.head = red;
    look.antennae = blue;
    look.accessories.push_back({BuiltinMesh::Cone, gold, {0, 0.3f, 0.27f}, Vector3(0.1f), {}});
    look.accessories.push_back({BuiltinMesh::Sphere, green, {0, 0.3f, -0.27f}, Vector3(0.2f), {}});
    FigureParts parts;
    AntFigure(look).Append(Matrix4(1), 0, parts, 0);

    const auto count = [&](BuiltinMesh mesh, Color c) {
        int n = 0;
        for (const Instance& i : *parts.Find(mesh)) n += i.color == c;
        return n;
    };
    EXPECT_EQ(count(BuiltinMesh::Sphere, red), 1) << "the head alone";
    EXPECT_EQ(count(BuiltinMesh::Cylinder, blue), 4) << "two antennae of two segments";
    EXPECT_EQ(count(BuiltinMesh::Cylinder, look.legs), 12) << "six legs of two segments";
    EXPECT_EQ(count(BuiltinMesh::Sphere, look.gaster), 2) << "gaster and thorax keep theirs";

    ASSERT_NE(parts.Find(BuiltinMesh::Cone), nullptr);
    ASSERT_EQ(parts.Find(BuiltinMesh::Cone)->size(), 1u);
    const Instance& hat = parts.Find(BuiltinMesh::Cone)->front();
    EXPECT_EQ(hat.color, gold);
    // Offsets are in body lengths: with a length of 2, {0, 0.3, 0.27} lands at (0, 0.6, 0.54).
    EXPECT_NEAR(glm::distance(Position(hat), Vector3(0, 0.6f, 0.54f)), 0, 1e-4f);
    // The length of the first column is the scale along x: 0.1 times the length of 2.
    EXPECT_NEAR(glm::length(Vector3(hat.model[0])), 0.2f, 1e-4f) << "0.1 body lengths";
    // This accessory shares the sphere mesh with the body, so it goes into the same list. Being
    // last keeps the indices of the body parts as they are.
    EXPECT_EQ(Spheres(parts).back().color, green) << "after the ant's own parts";
}

}  // namespace
}  // namespace content
