/*
 * Tests how bodies move in the physics world: gravity, forces, kinematic moves, changes of body
 * type, refused input and repeatable results. The fixture-based tests create colliders, advance
 * the world with fixed steps and read poses and velocities back. Forces and kinematic moves are
 * queued and show their effect at the next step, while SetPose acts as a teleport and drops a
 * queued move. The last test drives two separate worlds with the same calls and compares a hash of
 * their events and poses.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

// Seconds per step. Step counts and expected values below are worked out from it, so 25 steps are
// 0.5 s.
constexpr float DT = 0.02f;

class BodyTest : public PhysicsFixture {
  protected:
    // Half extents of 0.5 make a unit cube, which rests on a floor at y = 0 with its centre at
    // 0.5.
    ColliderId DynamicBox(const Vector3& position, float mass = 1.0f, bool gravity = true) {
        ColliderDesc d;
        d.shape = BoxShape{Vector3(0.5f)};
        d.pose = At(position);
        d.body = BodySettings{BodyType::Dynamic, mass, gravity};
        return Make(d);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(DT);
    }
};

TEST_F(BodyTest, FallsUnderGravityAndRestsOnTheFloor) {
    Floor();
    const ColliderId box = DynamicBox({0, 5, 0});
    Steps(25);  // 0.5 s of free fall: about g t² / 2 = 1.23 units
    // Expected height is 5 - 1.226 = 3.774. An integrator that updates velocity before position
    // falls g * DT * t / 2 = 0.049 further, which just fits the 0.05 tolerance; a longer DT would
    // not.
    EXPECT_NEAR(world.GetPose(box).position.y, 5 - 0.5f * 9.81f * 0.25f, 0.05f);
    EXPECT_NEAR(world.GetVelocity(box).y, -9.81f * 0.5f, 0.05f);

    // Reaching the floor takes about 0.96 s in total, so these 3 s leave ample time to settle.
    Steps(150);
    const Pose rest = world.GetPose(box);
    EXPECT_NEAR(rest.position.y, 0.5f, 0.02f);
    EXPECT_NEAR(rest.position.x, 0, 0.01f);
    EXPECT_LT(glm::length(world.GetVelocity(box)), 0.05f);
}

TEST_F(BodyTest, QueriesSeeWhereTheStepLeftABody) {
    const ColliderId box = DynamicBox({0, 0, 0}, 1, false);
    // 150 * 0.02 moves the box 3 units in one step. The ray down at x = 3 meets its top at y = 0.5
    // after 4.5 units; a query still using the old place, x from -0.5 to 0.5, would miss.
    world.SetVelocity(box, {150, 0, 0});
    world.Step(DT);
    const float x = world.GetPose(box).position.x;
    EXPECT_NEAR(x, 3, 1e-4f);
    std::optional<RaycastHit> hit = world.Raycast({x, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, box);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(BodyTest, WithoutGravityItFloatsAndChangingGravityLaterApplies) {
    const ColliderId floating = DynamicBox({0, 5, 0}, 1, false);
    const ColliderId falling = DynamicBox({5, 5, 0});
    // The falling box stays at rest for ten steps before gravity returns, so the change must reach
    // a body that is not moving. Exact equality is fine because neither box should move at all.
    world.SetGravity({0, 0, 0});
    Steps(10);
    EXPECT_EQ(world.GetPose(falling).position.y, 5.0f);
    world.SetGravity({0, -10, 0});
    Steps(10);
    EXPECT_EQ(world.GetPose(floating).position.y, 5.0f);
    EXPECT_LT(world.GetPose(falling).position.y, 5.0f);
}

// Force and Impulse are divided by mass, Force and Acceleration are multiplied by the step time.
// The cases therefore expect 0.1, 0.2, 5 and 10.
TEST_F(BodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float expectedVelocity;  // after one step with mass 2 and a push of 10 along +X
    } cases[] = {
        {ForceMode::Force, 10.0f / 2 * DT},
        {ForceMode::Acceleration, 10.0f * DT},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        const ColliderId body = DynamicBox({0, 0, 0}, 2, false);
        world.AddForce(body, {10, 0, 0}, c.mode);
        world.Step(DT);
        EXPECT_NEAR(world.GetVelocity(body).x, c.expectedVelocity, 1e-4f);
        EXPECT_GT(world.GetPose(body).position.x, 0.0f);
        // A force lasts one step only.
        world.Step(DT);
        EXPECT_NEAR(world.GetVelocity(body).x, c.expectedVelocity, 1e-4f);
        // The next case starts at the same place, so a body left behind would collide with it.
        world.DestroyCollider(body);
    }
}

TEST_F(BodyTest, ForcesAndVelocitiesDoNothingToNonDynamicColliders) {
    const ColliderId wall = Box({0, 0, 0}, Vector3(1), WALL);
    const ColliderId ant = Ant({3, 0, 0});
    for (ColliderId id : {wall, ant}) {
        world.AddForce(id, {100, 0, 0}, ForceMode::VelocityChange);
        world.SetVelocity(id, {5, 0, 0});
    }
    // MovePosition does not move the wall either, unlike the kinematic bodies in the next test.
    world.MovePosition(wall, {0, 9, 0});
    Steps(3);
    EXPECT_EQ(world.GetPose(wall).position, Vector3(0, 0, 0));
    EXPECT_EQ(world.GetPose(ant).position, Vector3(3, 0, 0));
    EXPECT_EQ(world.GetVelocity(wall), Vector3(0));
}

TEST_F(BodyTest, KinematicMoveAppliesAtTheStepAndPushesDynamicBodies) {
    Floor();
    ColliderDesc d;
    d.shape = BoxShape{{0.5f, 0.5f, 2}};
    d.pose = At({-3, 0.5f, 0});
    d.body.type = BodyType::Kinematic;
    const ColliderId pusher = Make(d);
    const ColliderId crate = DynamicBox({0, 0.5f, 0});
    // Lets the crate settle first, so that its later motion comes from the pusher.
    Steps(20);

    world.MovePosition(pusher, {-2.9f, 0.5f, 0});
    // The move is only queued, so the pose still reads -3 until the step.
    EXPECT_EQ(world.GetPose(pusher).position.x, -3.0f);
    world.Step(DT);
    EXPECT_NEAR(world.GetPose(pusher).position.x, -2.9f, 1e-6f);
    // The step derives a velocity from the move, 0.1 / 0.02 = 5 units per second, and that is what
    // lets the pusher carry dynamic bodies along.
    EXPECT_NEAR(world.GetVelocity(pusher).x, 0.1f / DT, 1e-3f);

    // The first move was i = 1, so 40 moves of 0.1 end at x = 1. The pusher's face is then at 1.5
    // and the crate's centre should be near 2; the 1.9 below allows for slight overlap.
    for (int i = 2; i <= 40; ++i) {
        world.MovePosition(pusher, {-3 + 0.1f * i, 0.5f, 0});
        world.Step(DT);
    }
    EXPECT_NEAR(world.GetPose(pusher).position.x, 1.0f, 1e-5f);
    EXPECT_GT(world.GetPose(crate).position.x, 1.9f);  // pushed ahead of the pusher's face

    // A teleport is not a move: no velocity, nothing pushed.
    world.SetPose(pusher, At({-8, 0.5f, 0}));
    world.Step(DT);
    EXPECT_EQ(world.GetVelocity(pusher), Vector3(0));
}

TEST_F(BodyTest, MoveRotationTurnsAtTheStepAndSetPoseCancelsPendingMoves) {
    const ColliderId spinner = Box({0, 0, 0}, {2, 0.5f, 0.2f}, WALL, false, BodyType::Kinematic);
    const Quaternion quarter = glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0));
    world.MoveRotation(spinner, quarter);
    world.Step(DT);
    // A quaternion and its negative are the same rotation, hence the absolute value. The ray below
    // starts at z = 5 and ends at z = 1.5: it meets the turned box at z = 2, but would stop short
    // of the unturned one at z = 0.2.
    EXPECT_NEAR(glm::abs(glm::dot(world.GetPose(spinner).rotation, quarter)), 1.0f, 1e-6f);
    // Turned: the long side now lies along Z.
    EXPECT_TRUE(world.Raycast({0, 0, 5}, {0, 0, -1}, 3.5f).has_value());

    // If the queued move survived SetPose, the step would carry the body to (9, 9, 9).
    world.MovePosition(spinner, {9, 9, 9});
    world.SetPose(spinner, At({1, 0, 0}));
    world.Step(DT);
    EXPECT_EQ(world.GetPose(spinner).position, Vector3(1, 0, 0));
}

TEST_F(BodyTest, CentreOffsetIsKeptWhenReadingTheBodyBack) {
    Floor();
    ColliderDesc d;
    d.shape = SphereShape{0.5f};
    // The shape sits 1 unit above its owner. GetPose must take this offset off again when it reads
    // the simulated body, while GetBounds reports the shape itself.
    d.center = {0, 1, 0};
    d.pose = At({0, 3, 0});
    d.body.type = BodyType::Dynamic;
    const ColliderId ball = Make(d);
    Steps(150);
    // The sphere rests on the floor, so its owner sits 1 unit below the sphere's centre.
    EXPECT_NEAR(world.GetPose(ball).position.y, 0.5f - 1.0f, 0.02f);
    EXPECT_NEAR(world.GetBounds(ball).center.y, 0.5f, 0.02f);
}

TEST_F(BodyTest, BodyTypeChangesKeepVelocityAndTheDynamicList) {
    const ColliderId box = Box({0, 0, 0}, Vector3(0.5f), DEFAULT_LAYER);
    EXPECT_TRUE(world.DynamicColliders().empty());
    ASSERT_TRUE(world.SetBody(box, {BodyType::Dynamic, 1, false}));
    ASSERT_EQ(world.DynamicColliders().size(), 1u);
    EXPECT_EQ(world.DynamicColliders()[0], box);
    world.SetVelocity(box, {1, 0, 0});
    // Only the mass changes here, and the velocity must carry over.
    ASSERT_TRUE(world.SetBody(box, {BodyType::Dynamic, 5, false}));
    EXPECT_EQ(world.GetVelocity(box), Vector3(1, 0, 0));
    world.Step(DT);
    EXPECT_NEAR(world.GetPose(box).position.x, DT, 1e-6f);

    // Becoming kinematic takes the box off the dynamic list and stops it: the position stays at
    // the 0.02 it had reached.
    ASSERT_TRUE(world.SetBody(box, {BodyType::Kinematic}));
    EXPECT_TRUE(world.DynamicColliders().empty());
    world.Step(DT);
    EXPECT_NEAR(world.GetPose(box).position.x, DT, 1e-6f);
    world.DestroyCollider(box);
    EXPECT_TRUE(world.DynamicColliders().empty());
}

TEST_F(BodyTest, BadDescriptionsAreRefusedAndLoseNothing) {
    const ColliderId box = DynamicBox({0, 0, 0}, 3);
    struct Case {
        const char* name;
        ColliderDesc desc;
        const char* mentions;
    };
    // Starts from a default description and applies one change, so each refusal can be traced to
    // the value named in the case.
    auto with = [](auto change) {
        ColliderDesc d;
        change(d);
        return d;
    };
    const Case cases[] = {
        {"negative box", with([](ColliderDesc& d) {
             d.shape = BoxShape{{1, -1, 1}};
         }),
         "box"},
        {"NaN radius", with([](ColliderDesc& d) { d.shape = SphereShape{std::nanf("")}; }),
         "radius"},
        {"capsule axis", with([](ColliderDesc& d) {
             // The axis is an index from 0 to 2, so 3 is the first value past the end.
             d.shape = CapsuleShape{0.5f, 2, 3};
         }),
         "axis"},
        {"mesh index count", with([](ColliderDesc& d) {
             d.shape = MeshShape{{{0, 0, 0}, {1, 0, 0}}, {0, 1}};
         }),
         "multiple of 3"},
        {"mesh index range", with([](ColliderDesc& d) {
             // There is a single vertex, so the value 4 is out of range. The expected "index 2" is
             // its position in the index list, not the value.
             d.shape = MeshShape{{{0, 0, 0}}, {0, 0, 4}};
         }),
         "index 2"},
        {"dynamic mesh", with([](ColliderDesc& d) {
             d.shape = MeshShape{};
             d.body.type = BodyType::Dynamic;
         }),
         "mesh collider"},
        {"zero mass", with([](ColliderDesc& d) {
             d.body.type = BodyType::Dynamic;
             d.body.mass = 0;
         }),
         "mass"},
        {"damping", with([](ColliderDesc& d) { d.body.linearDamping = 2; }), "damping"},
        {"friction", with([](ColliderDesc& d) { d.friction = -1; }), "friction"},
        {"restitution", with([](ColliderDesc& d) { d.restitution = 1.5f; }), "restitution"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result<ColliderId> r = world.CreateCollider(c.desc);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.status().code(), StatusCode::Invalid);
        EXPECT_NE(r.status().message().find(c.mentions), std::string::npos) << r.status().message();
    }
    // Just the first box remains: the refused descriptions created nothing.
    EXPECT_EQ(world.ColliderCount(), 1u);

    // Refused changes must not be half applied. The mass stays 3, and the box still falls as a
    // dynamic body in the step below.
    EXPECT_FALSE(world.SetBody(box, {BodyType::Dynamic, -1}));
    EXPECT_FALSE(world.SetShape(box, MeshShape{}));
    EXPECT_FALSE(world.SetMaterial(box, 0.5f, 2));
    EXPECT_EQ(world.GetBody(box).mass, 3.0f);
    world.Step(DT);
    EXPECT_LT(world.GetPose(box).position.y, 0.0f);  // still a falling box
}

// Misuse by the caller stops the program with a message, whereas the bad shapes and settings above
// come back as a status. The threadsafe style runs the test binary afresh for each death check,
// which avoids forking a process that may have running threads.
TEST(PhysicsDeathTest, MisusedIdsAndPosesStopWithAMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PhysicsWorld world;
    const ColliderId id = *world.CreateCollider(ColliderDesc{});
    world.DestroyCollider(id);
    EXPECT_DEATH(world.GetPose(id), "check IsAlive first");
    ColliderDesc nan;
    nan.pose.position.x = std::nanf("");
    EXPECT_DEATH((void)world.CreateCollider(nan), "finite position");
    ColliderDesc layer;
    layer.layer = 32;
    EXPECT_DEATH((void)world.CreateCollider(layer), "NameToLayer");
    EXPECT_DEATH(world.Step(0), "time step");
}

// Two worlds fed the same calls end bit-identical, events included.
TEST(PhysicsDeterminismTest, SameCallsGiveTheSameWorld) {
    // Builds its own world and returns a hash of what happened there, so nothing is shared between
    // two runs.
    auto run = [] {
        PhysicsWorld world;
        world.IgnoreLayerCollision(CHARACTER, CHARACTER);
        ColliderDesc floor;
        floor.shape = BoxShape{{10, 0.5f, 10}};
        floor.pose.position = {0, -0.5f, 0};
        (void)world.CreateCollider(floor);
        ColliderDesc food;
        food.shape = SphereShape{1};
        food.isTrigger = true;
        food.layer = FOOD;
        (void)world.CreateCollider(food);
        std::vector<ColliderId> bodies, ants;
        for (int i = 0; i < 8; ++i) {
            ColliderDesc d;
            // Odd bodies are spheres and even ones boxes. Their offsets are smaller than their
            // widths, so they overlap from above and can strike one another as they fall.
            d.shape =
                i % 2 ? ColliderShape(SphereShape{0.3f}) : ColliderShape(BoxShape{Vector3(0.3f)});
            d.pose.position = {0.37f * i - 1.5f, 1.0f + 0.7f * i, 0.11f * i};
            d.pose.rotation = glm::angleAxis(0.3f * i, glm::normalize(Vector3(1, 2, 3)));
            d.body.type = BodyType::Dynamic;
            bodies.push_back(*world.CreateCollider(d));
        }
        for (int i = 0; i < 20; ++i) {
            ColliderDesc d;
            d.shape = CapsuleShape{0.1f, 0.4f, 1};
            d.layer = CHARACTER;
            d.body.type = BodyType::Kinematic;
            d.pose.position = {-4.0f + 0.4f * i, 0.2f, -3};
            ants.push_back(*world.CreateCollider(d));
        }
        uint64_t hash = 1469598103934665603ull;
        // Mixes raw bytes, so a difference in a float's last bit changes the input, and the
        // multiplication after each byte makes the order count as well.
        auto mix = [&hash](const void* data, size_t size) {
            const auto* bytes = static_cast<const unsigned char*>(data);
            for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
        };
        for (int step = 0; step < 200; ++step) {
            for (size_t i = 0; i < ants.size(); ++i) {
                // Ants are teleported by 0.03 per step along z, from -3 to about 3 after 200
                // steps. Those near x = 0 pass through the food sphere, which exercises trigger
                // enters and exits.
                Pose p = world.GetPose(ants[i]);
                p.position.z += 0.03f;
                p.position.x += 0.01f * std::sin(0.1f * step + float(i));
                world.SetPose(ants[i], p);
            }
            if (step == 50) world.AddForce(bodies[3], {0, 0, 40}, ForceMode::Impulse);
            const PhysicsEvents& e = world.Step(DT);
            for (const auto* list :
                 {&e.triggerEnters, &e.triggerExits, &e.collisionEnters, &e.collisionExits}) {
                // Hashes just the leading bytes of an event, as many as two ids take, so the field
                // order of ContactEvent matters here.
                for (const ContactEvent& c : *list) mix(&c, sizeof(ColliderId) * 2);
                // The separator marks the end of a list, so an event that moves from one list to
                // another changes the hash.
                mix("|", 1);
            }
            for (ColliderId id : bodies) {
                const Pose p = world.GetPose(id);
                mix(&p.position, sizeof(p.position));
                mix(&p.rotation, sizeof(p.rotation));
            }
        }
        return hash;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace engine::test
