// The way out of a spoiled level: the restart control (and R) reloads the same level
// with progress unchanged; the undo control (and Ctrl+Z) takes back the last wall whole,
// leaving the surface a full bake of the walls that remain. Both are there in play
// only, and neither catches presses beyond its own rectangle.
#include <gtest/gtest.h>

#include "content/screens/level_screen.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/collider.h"
#include "engine/platform/run_report.h"
#include "engine/spline/spline.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/loading_panel.h"
#include "game/core/profile.h"
#include "game/level/free_draw.h"
#include "game/level/ground.h"
#include "support/boot_fixture.h"

using namespace game;
using content::LevelScreenTaps;
using engine::Vector2;
using engine::Vector3;
using testing_support::BootFixture;

namespace {

// Drives the game through simulated input and frame steps, then reads the outcome from the scene,
// the wall drawing and the navigation surface. The accessors dereference what gameplay returns
// without a check, so a test must boot a level before it uses them.
class LevelControlsTest : public BootFixture {
  protected:
    // Projects through the current main camera and drops the depth, so it only works once a level
    // with a camera is up.
    Vector2 ScreenOf(Vector3 ground) {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(ground);
        return {s.x, s.y};
    }
    // Press at (x, z), drag along +x by `length` in 0.2 steps, release.
    void Stroke(float x, float z, float length = 2.4f) {
        // Each pointer event gets a Step of its own, so the drawing sees every position in a
        // separate frame.
        world().input().PointerDown(ScreenOf({x, 0, z}));
        Step();
        // The slack of 1e-3 keeps rounding in the repeated additions from losing the last move: a
        // length of 2.4 gives twelve moves, 1.6 gives eight.
        for (float d = 0.2f; d <= length + 1e-3f; d += 0.2f) {
            world().input().PointerMove(ScreenOf({x + d, 0, z}));
            Step();
        }
        // Releases where the pointer already is, so letting go adds no new position to the stroke.
        world().input().PointerUp(world().input().pointerPosition());
        Step();
    }
    // Held keys go down before the pressed one and come up after it, so a modifier covers the
    // whole press. The press lasts one frame, and the second Step lets the releases through.
    void Keys(std::initializer_list<const char*> held, const char* pressed) {
        for (const char* k : held) world().input().KeyDown(k);
        world().input().KeyDown(pressed);
        Step();
        world().input().KeyUp(pressed);
        for (const char* k : held) world().input().KeyUp(k);
        Step();
    }
    FreeDraw& draw() { return *gameplay().GetFreeDraw(); }
    engine::NavSurface& surface() { return *gameplay().surface(); }
    // The walkable area of a fresh full bake of what the surface holds now.
    float FullBakeArea() {
        // Built with the live surface's own settings, boxes and geometry, so a difference in area
        // can only come from how the live mesh was updated. Boxes go in before the bake that has
        // to carve them out.
        engine::NavMesh fresh(surface().settings);
        for (const engine::NavWallBox& b : surface().GatherBoxes())
            EXPECT_TRUE(fresh.AddWallBox(b).ok());
        EXPECT_TRUE(fresh.Bake(surface().GatherGeometry()).ok());
        return fresh.WalkableArea();
    }
    bool Shown(const char* path) { return world().Find(path) != nullptr; }
    // The level number goes into the profile before Boot, so the boot starts on that level. Play
    // and one Step then take it out of warm-up, which is when the controls appear.
    void PlayLevel(int number) {
        Profile::Instance()->SetLevelNumber(number);
        Boot();
        gameplay().Play();
        Step();
    }
};

TEST_F(LevelControlsTest, TheControlsShowInPlayOnlyAndKeysWorkOnlyWhileTheyShow) {
    Boot();
    EXPECT_FALSE(Shown(LevelScreenTaps::RESTART));
    EXPECT_FALSE(Shown(LevelScreenTaps::UNDO));
    Keys({}, "R");  // in warm-up: nothing to restart
    // A restart would queue a scene action, so an empty list shows that the key was ignored.
    EXPECT_TRUE(director().sceneActions.empty());
    gameplay().Play();
    Step();
    EXPECT_TRUE(Shown(LevelScreenTaps::RESTART));
    EXPECT_TRUE(Shown(LevelScreenTaps::UNDO));
    EXPECT_EQ(engine::RunReport::Of(world()).Collect(world())["controls"]["shown"], true);
    // Jumps straight to the end state, so the test needs no played-out win.
    gameplay().ChangeState(Gameplay::GameState::End);
    Step();
    EXPECT_FALSE(Shown(LevelScreenTaps::RESTART));
    Keys({}, "R");
    EXPECT_TRUE(director().sceneActions.empty()) << "R after the win does nothing";
}

TEST_F(LevelControlsTest, RestartReloadsTheSameLevelUnderTheOverlayWithProgressUnchanged) {
    struct Case {
        const char* how;
        bool key;
    };
    for (const Case& c : {Case{"the control", false}, Case{"the R key", true}}) {
        SCOPED_TRACE(c.how);
        // This Restart belongs to the test support, not to the control being tested; it gives each
        // way of restarting a fresh start.
        Restart();
        PlayLevel(4);
        Stroke(-3, 1);
        // Without a wall on the ground first, the zero count after the reload would prove nothing.
        ASSERT_EQ(draw().WallCount(), 1);
        // The reference turns false once its object is destroyed, which tells below whether the
        // old level is still there.
        const engine::Ref<Gameplay> before(&gameplay());
        if (c.key)
            Keys({}, "R");
        else
            ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), LevelScreenTaps::RESTART).ok());
        EXPECT_EQ(director().loadingPanel->CurrentState(), LoadingPanel::State::Showing);
        // Waits only while the old gameplay lives; if it is already gone, the new level has come
        // and there is nothing to wait for.
        ASSERT_TRUE(before ? StepUntilNewLevel() : true);
        EXPECT_EQ(gameplay().playedLevelNumber(), 4);
        EXPECT_EQ(Profile::Instance()->LevelNumber(), 4);
        EXPECT_EQ(draw().WallCount(), 0);
        EXPECT_EQ(gameplay().State(), Gameplay::GameState::WarmUp);
    }
}

TEST_F(LevelControlsTest, UndoTakesBackTheLastWallWholeAndTheSurfaceMatchesAFullBake) {
    struct Case {
        const char* how;
        bool key, quick;
    };
    for (const Case& c : {Case{"the control", false, false}, Case{"Ctrl+Z", true, false},
                          Case{"a quick Ctrl+Z within a frame", false, true}}) {
        SCOPED_TRACE(c.how);
        Restart();
        PlayLevel(4);
        // A failed ASSERT in this lambda leaves only the lambda, not the test. The closing Step
        // gives the click and the quick keys the frame in which they take effect.
        auto undo = [&] {
            if (c.key)
                Keys({"LeftControl"}, "Z");
            else if (c.quick) {
                // Both keys down and up again between two frames.
                world().input().KeyDown("RightControl");
                // By the next frame neither key is held, so undo has to go by the presses that
                // happened, not by the keys' state at that moment. This case also covers the right
                // Control key, the other one the left.
                world().input().KeyDown("Z");
                world().input().KeyUp("Z");
                world().input().KeyUp("RightControl");
            } else
                ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), LevelScreenTaps::UNDO).ok());
            Step();
        };
        const float bare = surface().mesh()->WalkableArea();
        Stroke(-3, 1);
        const float oneWall = surface().mesh()->WalkableArea();
        // The wall must cost walkable area, or the comparisons after the undo would hold even if
        // nothing were undone.
        ASSERT_LT(oneWall, bare);
        // A tap after the wall, then a second wall drawn with a collider.
        world().input().PointerDown(ScreenOf({3, 0, 3}));
        world().input().PointerUp(ScreenOf({3, 0, 3}));
        Step();
        // Switched on only now, so the first wall is drawn before the setting changes and the
        // second one gets the collider.
        draw().GenerateCollider = true;
        Stroke(1, -1.5f);
        ASSERT_EQ(draw().WallCount(), 2);
        engine::Spline* last = nullptr;
        for (engine::Spline* s :
             gameplay().ground()->gameObject().GetComponentsInChildren<engine::Spline>())
            last = s;
        ASSERT_NE(last, nullptr);
        // Watches the object's lifetime; the plain pointer `last` must not be used after the undo
        // destroys the wall.
        const engine::Ref<engine::GameObject> lastWall(&last->gameObject());
        ASSERT_NE(last->GetComponent<engine::MeshCollider>(), nullptr);
        // The second stroke runs from x = 1 to 3.4 at z = -1.5, so a ray falling at x = 2 from a
        // height of 2 meets it.
        const engine::Ray down{Vector3(2, 2, -1.5f), Vector3(0, -1, 0)};
        engine::RayHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(down, hit, 5, 1u << last->gameObject().layer));
        Keys({}, "Z");  // Z alone is no undo
        ASSERT_EQ(draw().WallCount(), 2);

        undo();
        EXPECT_FALSE(lastWall) << "the wall's object is gone";
        EXPECT_FALSE(engine::Physics::Raycast(down, hit, 5, 1u << 12)) << "and its collider";
        EXPECT_EQ(draw().WallCount(), 1);
        EXPECT_NEAR(surface().mesh()->WalkableArea(), oneWall, 1e-3f);
        EXPECT_NEAR(surface().mesh()->WalkableArea(), FullBakeArea(), 1e-3f);
        // Counts only lines that have points, so the empty one left by the tap does not show up in
        // the number.
        auto drawnLines = [&] {
            int n = 0;
            for (auto* l : draw().gameObject().GetComponentsInChildren<engine::LineRenderer>())
                n += l->positionCount() > 0;
            return n;
        };
        EXPECT_EQ(drawnLines(), 1) << "its polyline went with it";

        undo();
        EXPECT_EQ(draw().WallCount(), 0);
        EXPECT_EQ(draw().gameObject().GetComponentsInChildren<engine::LineRenderer>().size(), 0u)
            << "the tap's empty polyline went with the first wall";
        EXPECT_NEAR(surface().mesh()->WalkableArea(), bare, 1e-3f);
        // An undo with no wall left must not rebuild the surface either, nor add to the undone
        // count, which stays at 2.
        const int rebuilds = gameplay().navUpdates();
        undo();  // nothing left: nothing happens
        EXPECT_EQ(gameplay().navUpdates(), rebuilds);
        EXPECT_EQ(draw().stats.undone, 2);
    }
}

// Presses beside a control go to the arena: the control takes only its own rectangle.
TEST_F(LevelControlsTest, NeitherControlCatchesPressesBeyondItsRectangle) {
    PlayLevel(4);
    engine::EventSystem& events = engine::EventSystem::Of(world());
    for (const char* path : {LevelScreenTaps::RESTART, LevelScreenTaps::UNDO}) {
        SCOPED_TRACE(path);
        const engine::UiRect r = engine::RectTransform::Of(*world().Find(path)).GetWorldRect();
        struct Probe {
            Vector2 at;
            bool caught;
        };
        // The probes bracket the edges: the centre and a point 2 units inside a corner are caught,
        // while points 3 units past the right, yMax and left edges are not.
        const Probe probes[] = {
            {{r.x + r.width / 2, r.y + r.height / 2}, true},
            {{r.x + 2, r.y + 2}, true},
            {{r.xMax() + 3, r.y + r.height / 2}, false},
            {{r.x + r.width / 2, r.yMax() + 3}, false},
            {{r.x - 3, r.y + r.height / 2}, false},
        };
        for (const Probe& p : probes) {
            world().input().PointerMove(p.at);
            Step();
            EXPECT_EQ(events.IsPointerOverInteractable(), p.caught) << p.at.x << ", " << p.at.y;
        }
    }
    // The arena above the controls still takes a stroke.
    const int walls = draw().stats.walls;
    // Compared as a difference from the count before; the stroke runs from x = -4.5 to -2.9.
    Stroke(-4.5f, -4.6f, 1.6f);
    EXPECT_EQ(draw().stats.walls, walls + 1);
}

}  // namespace
