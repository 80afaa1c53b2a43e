// Rigidbody on a collider component: a kinematic body sent by MovePosition/MoveRotation
// is where its transform says after the step that moves it.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

using namespace engine;

namespace {

class RigidbodyTest : public ::testing::Test {
  protected:
    World& world() { return world_; }
    Rigidbody& Kinematic() {
        world().BeginConstruction(&world().activeScene());
        GameObject& go = GameObject::Create("Mover");
        go.AddComponent<BoxCollider>();
        Rigidbody& rb = go.AddComponent<Rigidbody>();
        rb.isKinematic = true;
        world().EndConstruction();
        return rb;
    }
    void FixedStep() { world().Step(0.02f, 0.02f); }

    World world_;
};

TEST_F(RigidbodyTest, KinematicMovesCarryTheTransformAlong) {
    Rigidbody& rb = Kinematic();
    FixedStep();
    rb.MovePosition({1, 0, 0});
    EXPECT_EQ(rb.transform().position(), Vector3(0));  // until the step
    FixedStep();
    EXPECT_EQ(rb.transform().position(), Vector3(1, 0, 0));
    const Quaternion turn = glm::angleAxis(glm::radians(30.0f), kUp);
    rb.MovePosition({2, 0, 0});
    rb.MoveRotation(turn);
    FixedStep();
    EXPECT_NEAR(glm::distance(rb.transform().position(), Vector3(2, 0, 0)), 0, 1e-6f);
    EXPECT_NEAR(std::abs(glm::dot(rb.transform().rotation(), turn)), 1, 1e-6f);
    // Queries agree with the transform.
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast({{2, 5, 0}, {0, -1, 0}}, hit, 10));
    EXPECT_EQ(hit.collider, rb.GetComponent<Collider>());
    // And nothing drifts back on a later step.
    FixedStep();
    EXPECT_NEAR(glm::distance(rb.transform().position(), Vector3(2, 0, 0)), 0, 1e-6f);
}

}  // namespace
