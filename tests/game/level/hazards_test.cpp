// The moving hazards on their own: Patrol's tween loop, PatrolPhysic's counted steps,
// SpinPhysic's steady turn and the Ball pushed while the pointer is held.
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/tween/ease.h"
#include "game/level/ball.h"
#include "game/level/patrol.h"
#include "game/level/patrol_physic.h"
#include "game/level/spin_physic.h"
#include "support/game_fixture.h"

using namespace engine;
using namespace game;

namespace {

constexpr float kStep = 0.02f;  // one fixed step per frame in these tests

class HazardsTest : public testing_support::GameFixture {
  protected:
    HazardsTest() { level = &GameObject::Create("Level"); }
    // A frame of exactly one physics step.
    void FixedFrame(int n = 1) {
        for (int i = 0; i < n; ++i) world().Step(kStep, kStep);
    }
    // Built as a template builds it: every component is there before any wakes up.
    struct Building {
        World& w;
        explicit Building(World& world) : w(world) { w.BeginConstruction(&w.activeScene()); }
        ~Building() { w.EndConstruction(); }
    };
    GameObject& Body(const char* name, bool kinematic = true) {
        Building building(world());
        GameObject& go = GameObject::Create(name, &level->transform());
        go.AddComponent<BoxCollider>();
        Rigidbody& rb = go.AddComponent<Rigidbody>();
        rb.isKinematic = kinematic;
        rb.useGravity = false;
        return go;
    }
    float X(const GameObject& go) const { return go.transform().position().x; }

    GameObject* level = nullptr;
};

// ---- Patrol -------------------------------------------------------------------------

Vector3 PatrolAt(float seconds, Ease ease, float delay = 0) {
    GameObject& go = GameObject::Create("Patrol");
    Patrol& p = go.AddComponent<Patrol>();
    p.end = {2, 0, 0};
    p.ease = ease;
    p.delay = delay;
    p.move = &go.transform();
    const double end = World::Current().time().time + seconds;
    // Small frames: the loop starts with the first tween update, a frame after Start.
    while (World::Current().time().time < end - 1e-6)
        World::Current().Step(1.0f / 1200, 1.0f / 1200);
    const Vector3 at = go.transform().localPosition;
    World::Current().DestroyImmediate(&go);
    return at;
}

TEST_F(HazardsTest, PatrolLoopsOutAndBackInTwiceSleepPlusTime) {
    // Defaults: sleep 0.25, time 1, so a loop is 2.5 s: still, out, still, back.
    struct Case {
        float t;
        float x;
    } cases[] = {{0.2f, 0}, {0.75f, 1}, {1.25f, 2}, {1.45f, 2}, {2.0f, 1},
                 {2.5f, 0}, {2.7f, 0},  {3.25f, 1}, {5.0f, 0},  {6.25f, 2}};
    for (const Case& c : cases)
        EXPECT_NEAR(PatrolAt(c.t, Ease::Linear).x, c.x, 0.02f) << "at " << c.t << " s";
}

TEST_F(HazardsTest, PatrolDelayHoldsItAtHomeBeforeTheFirstSleep) {
    EXPECT_NEAR(PatrolAt(1.2f, Ease::Linear, 1).x, 0, 1e-4f);  // delay, then sleep
    EXPECT_NEAR(PatrolAt(1.75f, Ease::Linear, 1).x, 1, 0.02f);
    EXPECT_NEAR(PatrolAt(3.5f, Ease::Linear, 1).x, 0, 0.02f);
}

TEST_F(HazardsTest, PatrolEaseBendsEachLegAndTheWholeLoop) {
    // InQuad at loop time 1.5 s of 2.5: the loop's ease puts the playhead at
    // 2.5 × 0.6² = 0.9 s, 0.65 of the way through the out leg, whose own ease gives
    // 0.65² of the distance.
    const float expected = 2 * EvaluateEase(Ease::InQuad, 0.65f);
    EXPECT_NEAR(PatrolAt(1.5f, Ease::InQuad).x, expected, 0.02f);
    EXPECT_NEAR(PatrolAt(1.5f, Ease::Linear).x, 2, 0.02f);
    // Both eases end where linear does.
    EXPECT_NEAR(PatrolAt(2.5f, Ease::InQuad).x, 0, 0.02f);
}

TEST_F(HazardsTest, PatrolStopsWhenItsMovingObjectIsDestroyed) {
    GameObject& go = GameObject::Create("Patrol");
    GameObject& block = GameObject::Create("Block");
    Patrol& p = go.AddComponent<Patrol>();
    p.end = {2, 0, 0};
    p.move = &block.transform();
    Step(30);
    ASSERT_TRUE(p.mySequence.IsActive());
    world().Destroy(&block);
    Step(2);
    EXPECT_FALSE(p.mySequence.IsActive());
}

// ---- PatrolPhysic ---------------------------------------------------------------------

TEST_F(HazardsTest, PatrolPhysicArrivesOnTheTwentiethStepAndTurnsAroundThere) {
    GameObject& block = Body("Block");
    PatrolPhysic& p = block.AddComponent<PatrolPhysic>();
    p.end = {2, 0, 0};
    // 2 units at speed 5: 0.1 a step, a leg of 0.4 s that the counted time first exceeds
    // on the 20th step, the one that arrives.
    std::vector<float> xs;
    for (int i = 1; i <= 20; ++i) {
        EXPECT_TRUE(p.forward()) << "step " << i;
        FixedFrame();
        xs.push_back(X(block));
    }
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(xs[i], 0.1f * (i + 1), 1e-4f) << "step " << i + 1;
    EXPECT_FALSE(p.forward());  // turned at once on arrival
    EXPECT_EQ(p.target(), Vector3(0));
    // Then it waits out the sleep (0.25 s, and one step more) at the end.
    int still = 0;
    while (X(block) > 2 - 1e-4f && still < 100) {
        FixedFrame();
        still++;
    }
    EXPECT_GE(still * kStep, 0.25f);
    EXPECT_LE(still * kStep, 0.25f + 2 * kStep + 1e-4f);
    EXPECT_NEAR(X(block), 1.9f, 1e-4f);
}

TEST_F(HazardsTest, PatrolPhysicStandsAtTheTargetUntilTheLegsTimeIsUp) {
    GameObject& block = Body("Block");
    PatrolPhysic& p = block.AddComponent<PatrolPhysic>();
    p.end = {2, 0, 0};
    p.sleep = 0;
    // A body pushed ahead arrives early and stands there until the counted time is up.
    FixedFrame(5);
    block.transform().SetPosition({1.95f, 0, 0});  // pushed nearly all the way
    FixedFrame(2);  // the push takes a step, the move to the end one more
    EXPECT_NEAR(X(block), 2, 1e-4f);
    EXPECT_TRUE(p.forward());
    int standing = 0;
    while (p.forward() && standing < 50) {
        FixedFrame();
        EXPECT_NEAR(X(block), 2, 1e-4f);
        standing++;
    }
    EXPECT_EQ(standing, 13);  // 20 steps in all: 7 on the way, 13 standing
}

TEST_F(HazardsTest, PatrolPhysicWithoutBodyOrParentStaysWithAWarning) {
    GameObject& lone = GameObject::Create("Lone");  // no parent
    lone.AddComponent<BoxCollider>();
    lone.AddComponent<Rigidbody>().isKinematic = true;
    lone.AddComponent<PatrolPhysic>().end = {2, 0, 0};
    GameObject& bodiless = GameObject::Create("Bodiless", &level->transform());
    bodiless.AddComponent<BoxCollider>();
    bodiless.AddComponent<PatrolPhysic>().end = {2, 0, 0};
    FixedFrame(30);
    EXPECT_EQ(X(lone), 0);
    EXPECT_EQ(X(bodiless), 0);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "on 'Lone' has no parent"));
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "on 'Bodiless' has no Rigidbody"));
}

TEST_F(HazardsTest, PatrolPhysicEndIsInTheParentsSpaceAndDelayWaits) {
    level->transform().localPosition = {10, 0, 0};
    level->transform().SetEulerAngles({0, 90, 0});  // the parent's +x is the world's -z
    GameObject& block = Body("Block");
    PatrolPhysic& p = block.AddComponent<PatrolPhysic>();
    p.end = {1, 0, 0};
    p.delay = 0.5f;
    FixedFrame(20);
    EXPECT_NEAR(glm::distance(block.transform().position(), Vector3(10, 0, 0)), 0, 1e-4f);
    FixedFrame(30);
    EXPECT_NEAR(glm::distance(block.transform().position(), Vector3(10, 0, -1)), 0, 1e-3f);
}

// ---- SpinPhysic -----------------------------------------------------------------------

float Yaw(const Transform& t) {
    const Vector3 f = t.forward();
    float y = glm::degrees(std::atan2(f.x, f.z));
    return y < 0 ? y + 360 : y;
}

TEST_F(HazardsTest, SpinPhysicTurnsAtAConstantRateAfterItsDelay) {
    GameObject& bar = Body("Bar");
    SpinPhysic& s = bar.AddComponent<SpinPhysic>();
    s.speed = 90;
    s.delay = 0.2f;
    FixedFrame(10);  // the delay
    EXPECT_NEAR(Yaw(bar.transform()), 0, 1e-3f);
    FixedFrame();
    const float start = Yaw(bar.transform());
    std::vector<float> seen;
    for (int second = 1; second <= 3; ++second) {
        FixedFrame(50);
        seen.push_back(std::fmod(Yaw(bar.transform()) - start + 360.0f, 360.0f));
    }
    EXPECT_NEAR(seen[0], 90, 0.05f);
    EXPECT_NEAR(seen[1], 180, 0.05f);
    EXPECT_NEAR(seen[2], 270, 0.05f);
    EXPECT_NEAR(glm::length(bar.transform().up() - kUp), 0, 1e-4f);  // only about up
}

TEST_F(HazardsTest, SpinPhysicWithoutBodyStaysStill) {
    GameObject& bar = GameObject::Create("Bar", &level->transform());
    bar.AddComponent<SpinPhysic>().speed = 90;
    FixedFrame(50);
    EXPECT_NEAR(Yaw(bar.transform()), 0, 1e-5f);
}

// ---- Ball -----------------------------------------------------------------------------

TEST_F(HazardsTest, BallIsPushedAlongXOnlyWhileThePointerIsHeld) {
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().localPosition = {0, -0.5f, 0};
    floor.transform().localScale = {40, 1, 40};
    floor.AddComponent<BoxCollider>();
    GameObject& ballObject = GameObject::Create("Ball");
    ballObject.transform().localPosition = {0, 0.5f, 0};
    ballObject.AddComponent<SphereCollider>();
    Rigidbody& rb = ballObject.AddComponent<Rigidbody>();
    rb.mass = 100;
    Ball& ball = ballObject.AddComponent<Ball>();
    ball.rb = &rb;
    ball.rightForce = 1000;
    StepSeconds(0.5);  // settles on the floor
    const float x0 = X(ballObject);
    EXPECT_NEAR(rb.velocity().x, 0, 1e-3f);

    world().input().PointerDown({100, 100});
    StepSeconds(1);
    const float vHeld = rb.velocity().x;
    EXPECT_GT(vHeld, 3);  // 10 units/s² for a second, less what rolling takes
    EXPECT_GT(X(ballObject), x0 + 1);
    EXPECT_NEAR(rb.velocity().z, 0, 1e-3f);

    world().input().PointerUp({100, 100});
    Step();
    const float vReleased = rb.velocity().x;
    StepSeconds(1);
    // Nothing pushes any more: held, a second would have added several units/s.
    EXPECT_LT(rb.velocity().x, vReleased + 0.2f);
}

}  // namespace
