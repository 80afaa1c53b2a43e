/*
 * Builds insect figures into lists of instances and checks where the parts land, without drawing
 * anything. Append() adds to the lists it is given, so several figures can share one set, and the
 * tests compare list sizes and part positions before and after.
 */
#include "engine/render/insect_figure.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// The fourth column of the matrix holds the translation, which is the part's centre whatever its
// rotation and scale.
Vector3 Position(const Instance& i) {
    return Vector3(i.model[3]);
}

TEST(InsectFigure, StaysWithinItsLengthAroundThePose) {
    InsectLook look;
    look.length = 0.5f;
    const InsectFigure figure(look);
    InsectInstances parts;
    const Vector3 at{3, 0, -2};
    const Matrix4 pose = glm::rotate(glm::translate(Matrix4(1), at), 1.0f, Vector3(0, 1, 0));
    figure.Append(pose, 0.7f, parts);
    ASSERT_FALSE(parts.spheres.empty());
    ASSERT_FALSE(parts.limbs.empty());
    ASSERT_EQ(parts.shadows.size(), 1u);
    for (const auto* list : {&parts.spheres, &parts.beads, &parts.limbs}) {
        for (const Instance& i : *list) {
            const Vector3 p = Position(i);
            // Height is dropped from the distance; the pose stands at y = 0, so the difference is
            // purely horizontal.
            EXPECT_LT(glm::length(Vector3(p.x, 0, p.z) - at), 0.5f);
            // The small negative margin allows for rounding in parts that touch the ground.
            EXPECT_GE(p.y, -1e-4f);
            EXPECT_LT(p.y, 0.5f);
        }
    }
    // Another figure doubles the parts; the head end points along the pose's forward.
    const size_t spheres = parts.spheres.size();
    figure.Append(glm::translate(Matrix4(1), Vector3(0)), 0, parts, 0);
    EXPECT_EQ(parts.spheres.size(), spheres * 2);
    EXPECT_EQ(parts.shadows.size(), 1u) << "no shadow asked for the second";
    // The second figure starts at index spheres. This relies on the order in which Append() adds
    // parts: gaster first, head third. Its pose is not rotated, so forward is +Z.
    const Vector3 head = Position(parts.spheres[spheres + 2]);
    const Vector3 gaster = Position(parts.spheres[spheres]);
    EXPECT_GT(head.z, gaster.z);
}

TEST(InsectFigure, LegsMoveWithThePhase) {
    const InsectFigure figure;
    InsectInstances a, b;
    figure.Append(Matrix4(1), 0, a);
    figure.Append(Matrix4(1), 1.5f, b);
    // Parts are compared pair by pair, so both phases must give the same number of limbs in the
    // same order.
    ASSERT_EQ(a.limbs.size(), b.limbs.size());
    float moved = 0;
    for (size_t i = 0; i < a.limbs.size(); ++i)
        moved += glm::length(Position(a.limbs[i]) - Position(b.limbs[i]));
    EXPECT_GT(moved, 0.05f);
    EXPECT_NEAR(figure.PhaseForDistance(0), 0, 1e-6f);
    EXPECT_GT(figure.PhaseForDistance(1), figure.PhaseForDistance(0.5f));
}

}  // namespace
}  // namespace engine
