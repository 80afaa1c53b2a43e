#pragma once
// A physics world with the game's named layers and shorthands for common colliders. The
// layer names live in the run, so the fixture has an engine World of its own for them.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"

namespace engine::test {

inline constexpr int GROUND = 8;
inline constexpr int FOOD = 9;
inline constexpr int CHARACTER = 10;
inline constexpr int WALL = 11;

class PhysicsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Layers::SetName(GROUND, "Ground"));
        ASSERT_TRUE(Layers::SetName(FOOD, "Food"));
        ASSERT_TRUE(Layers::SetName(CHARACTER, "Character"));
        ASSERT_TRUE(Layers::SetName(WALL, "Wall"));
    }

    static Pose At(const Vector3& position) {
        return Pose{position, Quaternion(1, 0, 0, 0), Vector3(1)};
    }

    ColliderId Make(ColliderDesc desc) {
        Result<ColliderId> id = world.CreateCollider(desc);
        EXPECT_TRUE(id.ok()) << id.status().message();
        return id.ok() ? *id : ColliderId{};
    }
    ColliderId Box(const Vector3& position, const Vector3& halfExtents, int layer,
                   bool trigger = false, BodyType type = BodyType::Static, uint64_t user = 0) {
        ColliderDesc d;
        d.shape = BoxShape{halfExtents};
        d.pose = At(position);
        d.layer = layer;
        d.isTrigger = trigger;
        d.body.type = type;
        d.user = user;
        return Make(d);
    }
    ColliderId Sphere(const Vector3& position, float radius, int layer, bool trigger = false,
                      BodyType type = BodyType::Static, uint64_t user = 0) {
        ColliderDesc d;
        d.shape = SphereShape{radius};
        d.pose = At(position);
        d.layer = layer;
        d.isTrigger = trigger;
        d.body.type = type;
        d.user = user;
        return Make(d);
    }
    // An ant: a small kinematic capsule on the character layer.
    ColliderId Ant(const Vector3& position, uint64_t user = 0) {
        ColliderDesc d;
        d.shape = CapsuleShape{0.1f, 0.4f, 1};
        d.pose = At(position);
        d.layer = CHARACTER;
        d.body.type = BodyType::Kinematic;
        d.user = user;
        return Make(d);
    }
    // The floor: a 20 × 1 × 20 box whose top is at y = 0.
    ColliderId Floor() { return Box({0, -0.5f, 0}, {10, 0.5f, 10}, GROUND); }

    void MoveTo(ColliderId id, const Vector3& position) {
        Pose p = world.GetPose(id);
        p.position = position;
        world.SetPose(id, p);
    }

    World run;
    PhysicsWorld world;
};

}  // namespace engine::test
