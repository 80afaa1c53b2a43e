/*
 * Steps a physics world in fixed time slices and checks which trigger and collision events a step
 * gives back. The trigger tests share a static food box and a kinematic ant: Walk moves the ant,
 * steps the world and adds to running totals of enters and exits, which the tests then compare.
 * The contact rule tests place their own colliders to cover body types, layers, ordering and a
 * falling ball. An event list describes one step, so it is read before the next step is taken.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

// Seconds per step. Moving 0.05 units a step gives the ant its 2.5 units per second, and 150 steps
// make three simulated seconds.
constexpr float DT = 0.02f;

// An ant walking along +X at 2.5 units/s towards a food trigger standing at x = 2.
class TriggerTest : public PhysicsFixture {
  protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // The ant's capsule reaches down to y = 0, so it touches this floor throughout a walk.
        // That gives the collision check in Walk something to prove.
        Floor();
        food = Box({2, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, FOOD, true, BodyType::Static, 100);
        ant = Ant({0, 0.2f, 0}, 200);
    }

    // Moves the ant by `dx` per step for `steps` steps; counts the food/ant pair's events.
    void Walk(float dx, int steps) {
        for (int i = 0; i < steps; ++i) {
            // The pose is read anew for each step, so walks add up: 20 steps to x = 1.0 and 20
            // more to x = 2.0.
            const Pose p = world.GetPose(ant);
            MoveTo(ant, p.position + Vector3(dx, 0, 0));
            const PhysicsEvents& e = world.Step(DT);
            for (const ContactEvent& c : e.triggerEnters) {
                if (IsPair(c)) ++enters;
            }
            for (const ContactEvent& c : e.triggerExits) {
                if (IsPair(c)) ++exits;
            }
            // A kinematic ant on a static floor must not count as a collision, even while they
            // touch.
            EXPECT_TRUE(e.collisionEnters.empty());
        }
    }
    bool IsPair(const ContactEvent& c) const {
        // Events put the smaller id first, so the ant may be on either side, depending on the ids
        // handed out.
        return (c.a == food && c.b == ant) || (c.a == ant && c.b == food);
    }

    ColliderId food, ant;
    int enters = 0, exits = 0;
};

TEST_F(TriggerTest, EnterOnceExitOnceAndEnterAgain) {
    Walk(0.05f, 20);  // to x = 1.0: still outside (box starts at 1.5, ant radius 0.1)
    EXPECT_EQ(enters, 0);
    // Contact starts near x = 1.4, where the ant's radius of 0.1 reaches the box side at 1.5. The
    // later steps inside must add no further enter.
    Walk(0.05f, 20);  // to x = 2.0: inside
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);
    // The box ends at x = 2.5, so the ant is clear of it from about x = 2.6.
    Walk(0.05f, 30);  // to x = 3.5: out the far side
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    Walk(-0.05f, 30);  // back in
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(exits, 1);
}

TEST_F(TriggerTest, EventCarriesOrderedIdsAndUsers) {
    MoveTo(ant, {2, 0.2f, 0});
    const PhysicsEvents& e = world.Step(DT);
    ASSERT_EQ(e.triggerEnters.size(), 1u);
    const ContactEvent& c = e.triggerEnters[0];
    EXPECT_LT(c.a, c.b);
    // The expected user value follows the id found on that side, so the test holds whichever
    // collider has the smaller id.
    EXPECT_EQ(c.userA, c.a == food ? 100u : 200u);
    EXPECT_EQ(c.userB, c.b == food ? 100u : 200u);
    // Events() must give the same list that the last Step returned.
    EXPECT_EQ(world.Events().triggerEnters, e.triggerEnters);
}

TEST_F(TriggerTest, NothingWhenThePairCannotTouch) {
    enum class Block { IgnoredLayers, TriggerDisabled, AntDisabled };
    for (Block block : {Block::IgnoredLayers, Block::TriggerDisabled, Block::AntDisabled}) {
        SCOPED_TRACE(int(block));
        // Undoes the previous case, whose walk ended at x = 2.0 inside the box. The ant has to be
        // moved out before the step, or the restored pair would already overlap when the next walk
        // begins.
        world.SetCollisionMatrix(LayerCollisionMatrix());
        world.SetEnabled(food, true);
        world.SetEnabled(ant, true);
        MoveTo(ant, {0, 0.2f, 0});
        world.Step(DT);
        enters = exits = 0;
        switch (block) {
            case Block::IgnoredLayers:
                world.IgnoreLayerCollision(CHARACTER, FOOD);
                break;
            case Block::TriggerDisabled:
                world.SetEnabled(food, false);
                break;
            case Block::AntDisabled:
                world.SetEnabled(ant, false);
                break;
        }
        // The same distance gives one enter in the first test, so a zero here comes from the
        // block.
        Walk(0.05f, 40);
        EXPECT_EQ(enters, 0);
        EXPECT_EQ(exits, 0);
    }
}

TEST_F(TriggerTest, ReenablingWhileInsideEntersAgainWithoutAnExit) {
    Walk(0.05f, 40);
    ASSERT_EQ(enters, 1);
    // Disabling either side drops the pair silently, and enabling it again counts as a new
    // contact. Enters go from 1 to 2 for the food and to 3 for the ant.
    for (ColliderId toggled : {food, ant}) {
        world.SetEnabled(toggled, false);
        // With dx = 0 the ant stays where it is, and Walk just steps the world and counts.
        Walk(0, 2);
        EXPECT_EQ(exits, 0);
        world.SetEnabled(toggled, true);
        Walk(0, 2);
    }
    EXPECT_EQ(enters, 3);
    EXPECT_EQ(exits, 0);
}

TEST_F(TriggerTest, DestroyingWhileInsideGivesNoExitAndReusedSlotIsANewCollider) {
    Walk(0.05f, 40);
    ASSERT_EQ(enters, 1);
    world.DestroyCollider(ant);
    EXPECT_FALSE(world.IsAlive(ant));
    const PhysicsEvents& e = world.Step(DT);
    EXPECT_TRUE(e.triggerExits.empty());

    const ColliderId again = Ant({2, 0.2f, 0});
    // The freed slot is used again, so the index matches, but the generation differs and keeps the
    // old id dead.
    EXPECT_EQ(again.index, ant.index);
    EXPECT_NE(again, ant);
    EXPECT_FALSE(world.IsAlive(ant));
    // Walk and IsPair work on the member, so it must name the new collider before they are used.
    ant = again;
    Walk(0, 1);
    EXPECT_EQ(enters, 2);
    world.DestroyCollider(ColliderId{});  // none and stale ids are ignored
    // Right slot but an older generation: this must not destroy the collider living there now.
    world.DestroyCollider(ColliderId{again.index, again.generation - 1});
    EXPECT_TRUE(world.IsAlive(again));
}

TEST_F(TriggerTest, MatrixChangeWhileInsideEndsThePair) {
    Walk(0.05f, 40);
    ASSERT_EQ(enters, 1);
    // Ignoring the layers ends the pair with an exit, unlike disabling or destroying a collider.
    // The layers are also named in the opposite order to the earlier test, which must make no
    // difference.
    world.IgnoreLayerCollision(FOOD, CHARACTER);
    Walk(0, 1);
    EXPECT_EQ(exits, 1);
    // False lifts the ignore. The ant has not moved, so the overlap is reported as a new enter.
    world.IgnoreLayerCollision(FOOD, CHARACTER, false);
    Walk(0, 1);
    EXPECT_EQ(enters, 2);
}

using ContactRulesTest = PhysicsFixture;

// Which body kinds and flags make an overlapping pair report anything.
TEST_F(ContactRulesTest, WhoTriggersWhom) {
    struct Side {
        BodyType type;
        bool trigger;
        int layer;
    };
    // Together the rows say that an overlap is reported when at least one side is a trigger, at
    // least one side is not static and their layers are not ignored.
    struct Case {
        const char* name;
        Side first, second;
        bool ignoreCharacters;
        size_t triggerEnters;
    } cases[] = {
        {"kinematic into static trigger",
         {BodyType::Kinematic, false, CHARACTER},
         {BodyType::Static, true, FOOD},
         false,
         1},
        {"kinematic trigger onto static solid",
         {BodyType::Kinematic, true, CHARACTER},
         {BodyType::Static, false, WALL},
         false,
         1},
        {"kinematic trigger and kinematic",
         {BodyType::Kinematic, true, CHARACTER},
         {BodyType::Kinematic, false, CHARACTER},
         false,
         1},
        {"kinematic pair on an ignored layer",
         {BodyType::Kinematic, true, CHARACTER},
         {BodyType::Kinematic, false, CHARACTER},
         true,
         0},
        {"two solid kinematics",
         {BodyType::Kinematic, false, CHARACTER},
         {BodyType::Kinematic, false, CHARACTER},
         false,
         0},
        {"dynamic body into static trigger",
         {BodyType::Dynamic, false, DEFAULT_LAYER},
         {BodyType::Static, true, FOOD},
         false,
         1},
        {"static trigger and static solid",
         {BodyType::Static, true, FOOD},
         {BodyType::Static, false, WALL},
         false,
         0},
        {"solid kinematic on static solid",
         {BodyType::Kinematic, false, CHARACTER},
         {BodyType::Static, false, WALL},
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case keeps colliders and ignored layers from leaking into the next one.
        PhysicsWorld w;
        if (c.ignoreCharacters) w.IgnoreLayerCollision(CHARACTER, CHARACTER);
        std::vector<ColliderId> ids;
        for (const Side& s : {c.first, c.second}) {
            ColliderDesc d;
            d.shape = SphereShape{0.5f};
            // Centres 0.5 apart with radii of 0.5 each, so the two spheres overlap from the first
            // step.
            d.pose = At({ids.empty() ? 0.0f : 0.5f, 0, 0});
            d.body.type = s.type;
            d.isTrigger = s.trigger;
            d.layer = s.layer;
            ids.push_back(*w.CreateCollider(d));
        }
        const PhysicsEvents& e = w.Step(DT);
        EXPECT_EQ(e.triggerEnters.size(), c.triggerEnters);
        EXPECT_TRUE(e.collisionEnters.empty());
        // An overlap that goes on is not a new enter.
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(w.Step(DT).triggerEnters.empty());
    }
}

TEST_F(ContactRulesTest, ManyEntersInOneStepAreSortedById) {
    world.IgnoreLayerCollision(CHARACTER, CHARACTER);
    const ColliderId trigger = Box({0, 0, 0}, {5, 1, 5}, FOOD, true);
    std::vector<ColliderId> ants;
    // Starts at x = 20 to 25, well outside the trigger's half width of 5, so the first step has no
    // contact to report.
    for (int i = 0; i < 6; ++i) ants.push_back(Ant({20.0f + i, 0, 0}));
    world.Step(DT);
    // The shuffled order shows that sorting comes from the ids and not from the order of the
    // moves. The targets, x = -3 to 2, lie inside the trigger.
    for (int i : {4, 1, 5, 0, 3, 2}) MoveTo(ants[i], {float(i) - 3, 0, 0});
    const PhysicsEvents& e = world.Step(DT);
    ASSERT_EQ(e.triggerEnters.size(), ants.size());
    for (size_t i = 0; i + 1 < e.triggerEnters.size(); ++i) {
        const ContactEvent& x = e.triggerEnters[i];
        const ContactEvent& y = e.triggerEnters[i + 1];
        // Ordered by the first id, then by the second. The strict comparison also rules out a pair
        // listed twice.
        EXPECT_TRUE(x.a < y.a || (x.a == y.a && x.b < y.b));
    }
    for (const ContactEvent& c : e.triggerEnters) {
        EXPECT_TRUE(c.a == trigger || c.b == trigger);
    }
}

TEST_F(ContactRulesTest, DynamicBodyLandingGivesOneCollisionEnter) {
    const ColliderId floor = Floor();
    const ColliderId ball = Sphere({0, 1, 0}, 0.25f, DEFAULT_LAYER, false, BodyType::Dynamic);
    int enters = 0, exits = 0;
    // Long enough for the ball to fall the 0.75 units to the floor and rest there. Resting contact
    // must not flicker into further enters or exits.
    for (int i = 0; i < 150; ++i) {
        const PhysicsEvents& e = world.Step(DT);
        for (const ContactEvent& c : e.collisionEnters) {
            EXPECT_TRUE((c.a == floor && c.b == ball) || (c.a == ball && c.b == floor));
            ++enters;
        }
        exits += int(e.collisionExits.size());
        EXPECT_TRUE(e.triggerEnters.empty());
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);

    // Lifting the ball by hand breaks the contact, and the exit comes with the next step.
    MoveTo(ball, {0, 3, 0});
    world.Step(DT);
    EXPECT_EQ(world.Events().collisionExits.size(), 1u);
}

}  // namespace
}  // namespace engine::test
