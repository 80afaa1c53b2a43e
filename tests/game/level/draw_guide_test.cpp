// The drawing guide's loop (trace, shrink, pop back, pause), its stop when play starts,
// the tutorial element's levels, and the hand that shows the pointer on screen.
#include "game/level/draw_guide.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "game/core/profile.h"
#include "support/game_fixture.h"

using namespace game;
using engine::Vector3;
using testing_support::GameFixture;

namespace {

class DrawGuideTest : public GameFixture {
  protected:
    // A guide at (1, 0, 2) whose line turns a corner, its pointer 0.5 above the floor.
    DrawGuide& MakeGuide(std::vector<Vector3> offsets = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}},
                         bool pointer = true) {
        world().BeginConstruction(nullptr);
        engine::GameObject& go = engine::GameObject::Create("DrawGuide");
        go.transform().localPosition = {1, 0, 2};
        engine::LineRenderer& line = go.AddComponent<engine::LineRenderer>();
        // The points are offsets from the guide's object: with it at (1, 0, 2), the offset (2, 0,
        // 2) lies at (3, 0, 4) in the world.
        line.useWorldSpace = false;
        line.points = std::move(offsets);
        DrawGuide& guide = go.AddComponent<DrawGuide>();
        guide.duration = 1;
        if (pointer) {
            engine::GameObject& p = engine::GameObject::Create("Pointer", &go.transform());
            // Only the height of this offset reaches the trace: the points expected below have y
            // 0.5 but no trace of the 0.3 in x and z.
            p.transform().localPosition = {0.3f, 0.5f, 0.3f};
        }
        world().EndConstruction();
        return guide;
    }
    // Needs a guide built with a pointer, its only child.
    engine::Transform& Pointer(DrawGuide& g) { return *g.transform().GetChild(0); }
    void ExpectAt(DrawGuide& g, Vector3 p, float tol = 1e-3f) {
        EXPECT_NEAR(glm::distance(Pointer(g).position(), p), 0, tol)
            << Pointer(g).position().x << ", " << Pointer(g).position().z;
    }
    void PlayStarts() { EventManager::Instance()->PostNotification(GameEvent::OnLevelStart); }
};

TEST_F(DrawGuideTest, TracesTheLineShrinksPopsBackAndTracesAgain) {
    DrawGuide& g = MakeGuide();
    Step();
    ASSERT_EQ(g.tracePoints(), (std::vector<Vector3>{{1, 0.5f, 2}, {3, 0.5f, 2}, {3, 0.5f, 4}}));
    // A frame has already run and the pointer may have left the start, so the tolerance is wide.
    ExpectAt(g, {1, 0.5f, 2}, 0.2f);
    EXPECT_FLOAT_EQ(Pointer(g).localScale.x, 1);  // the first trace keeps the template's scale
    StepSeconds(0.99);
    ExpectAt(g, {3, 0.5f, 4}, 0.05f);
    // About 1.14 s in all: the one second trace is over and the shrink is under way.
    StepSeconds(0.15);
    EXPECT_LT(Pointer(g).localScale.x, 1);  // shrinking where it arrived
    ExpectAt(g, {3, 0.5f, 4});
    StepSeconds(0.2);  // 1.34 s: shrunk, and popped back at the start
    ExpectAt(g, {1, 0.5f, 2});
    EXPECT_EQ(g.traces(), 1);
    StepSeconds(0.25);  // 1.59 s: grown
    // The pop back grows to 1.35, not to the template's 1, and the second trace below keeps that
    // size.
    EXPECT_FLOAT_EQ(Pointer(g).localScale.x, 1.35f);
    ExpectAt(g, {1, 0.5f, 2});
    StepSeconds(0.25);  // 1.84 s: still pausing
    ExpectAt(g, {1, 0.5f, 2});
    // About 2.89 s in all. A trace lasts one second, so the pause must have ended soon after 1.84
    // s.
    StepSeconds(1.05);  // the second trace has arrived
    ExpectAt(g, {3, 0.5f, 4}, 0.05f);
    EXPECT_FLOAT_EQ(Pointer(g).localScale.x, 1.35f);
    StepSeconds(0.35);
    EXPECT_EQ(g.traces(), 2);
}

TEST_F(DrawGuideTest, PlayStartShrinksThePointerForGoodWhileItTraces) {
    DrawGuide& g = MakeGuide();
    StepSeconds(0.5);
    PlayStarts();
    EXPECT_TRUE(g.started);
    StepSeconds(0.26);
    EXPECT_FLOAT_EQ(Pointer(g).localScale.x, 0);
    // Longer than a whole round of trace, shrink, pop back and pause, so a repeat still waiting to
    // start would show up here.
    StepSeconds(4);
    // The trace under way may finish underneath; no new one starts.
    EXPECT_FLOAT_EQ(Pointer(g).localScale.x, 0);
    // Zero and one are both accepted, since the interrupted trace may or may not be counted.
    EXPECT_LE(g.traces(), 1);
    ExpectAt(g, {3, 0.5f, 4});
    // Nothing is left running that could grow or move the pointer again.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}

TEST_F(DrawGuideTest, WithoutTwoPointsOrAPointerNothingMoves) {
    DrawGuide& one = MakeGuide({{0, 0, 0}});
    // One point makes no path, so the pointer must stay at its own offset, (1.3, 0.5, 2.3) in the
    // world, and not be pulled onto the line's point.
    const Vector3 before = Pointer(one).position();
    DrawGuide& none = MakeGuide({}, true);
    // Has a usable line but no pointer. It is still there when play starts, so the notification
    // must cope with it too.
    MakeGuide({{0, 0, 0}, {1, 0, 0}}, false);
    StepSeconds(2);
    EXPECT_EQ(Pointer(one).position(), before);
    EXPECT_FLOAT_EQ(Pointer(one).localScale.x, 1);
    EXPECT_TRUE(none.tracePoints().empty());
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
    PlayStarts();  // still shrinks the pointers it has
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Pointer(one).localScale.x, 0);
}

TEST_F(DrawGuideTest, TutorialShowsUpToItsLevel) {
    for (int level : {1, 2, 3, 4, 9}) {
        // Set before the element exists, so it finds this level however early it reads it.
        Profile::Instance()->SetLevelNumber(level);
        engine::GameObject& go = engine::GameObject::Create("Tutorial");
        go.AddComponent<TutorialUI>();
        Step();
        // Levels 1, 2 and 3 keep the element shown; 4 and 9 hide it.
        EXPECT_EQ(go.activeSelf(), level <= 3) << level;
        world().Destroy(&go);
    }
}

TEST_F(DrawGuideTest, HandSitsOnThePointersScreenPointAndHidesWithIt) {
    world().screen() = {1080, 1920, 160};
    engine::GameObject& cam = engine::GameObject::Create("Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {2, 12, -2};
    cam.transform().SetEulerAngles({70, 0, 0});
    cam.AddComponent<engine::Camera>();
    DrawGuide& g = MakeGuide();
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& handObject = engine::GameObject::Create("GuideHand", &canvas.transform());
    GuideHand& hand = handObject.AddComponent<GuideHand>();
    engine::GameObject& visual = engine::GameObject::Create("Hand", &handObject.transform());
    // The visual is a child of its own, so it can be hidden without switching off the object that
    // carries GuideHand.
    hand.visual = &visual;
    // Halfway through the first trace, so the hand is checked against a moving pointer.
    StepSeconds(0.5);
    const Vector3 screen =
        cam.GetComponent<engine::Camera>()->WorldToScreenPoint(Pointer(g).position());
    EXPECT_TRUE(visual.activeSelf());
    // Placed in LateUpdate, after the tweens moved the pointer: on the spot.
    EXPECT_NEAR(hand.transform().position().x, screen.x, 0.01f);
    EXPECT_NEAR(hand.transform().position().y, screen.y, 0.01f);
    // The hand's scale is the pointer's relative to its full size of 1.35. The first trace still
    // has the template's scale of 1, which gives 1 / 1.35, about 0.74.
    EXPECT_NEAR(hand.transform().localScale.x, 1 / 1.35f, 1e-4);
    PlayStarts();
    // Long enough for the pointer to shrink to 0, which is when the hand must be hidden.
    StepSeconds(0.3);
    EXPECT_FALSE(visual.activeSelf());
}

}  // namespace
