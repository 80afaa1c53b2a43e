// The developer's overlay in the booted game: off until F1 or --debug, its buttons step
// the saved level and reload it (by a script's tap and by a press on the drawn button),
// and a press on them belongs to the overlay, not to the level.
#include "content/screens/debug_overlay.h"

#include "engine/debug/debug_gui.h"
#include "engine/ui/event_system.h"
#include "game/core/game_debug.h"
#include "game/core/profile.h"
#include "game/level/free_draw.h"
#include "support/boot_fixture.h"

using testing_support::BootFixture;

namespace {

class DebugOverlayTest : public BootFixture {
  protected:
    game::GameDebug& overlay() { return *world().FindObjectOfType<game::GameDebug>(true); }
    engine::DebugGui& gui() { return engine::DebugGui::Of(world()); }
    void PressKey(const std::string& key) {
        world().input().KeyDown(key);
        Step();
        world().input().KeyUp(key);
        Step();
    }
    int32_t Level() { return game::Profile::Instance()->LevelNumber(); }
    // The centre of a debug button, in engine screen pixels (bottom-left origin).
    engine::Vector2 NextButton() const { return {1080 - 75, 35}; }
    engine::Vector2 PrevButton() const { return {75, 35}; }
};

TEST_F(DebugOverlayTest, OffUntilF1AndThenItsButtonsAreThere) {
    Boot();
    EXPECT_FALSE(overlay().debug);
    EXPECT_EQ(world().Find(content::DebugOverlayTaps::NEXT), nullptr);
    Step(3);
    EXPECT_EQ(gui().framesBuilt(), 0);
    EXPECT_FALSE(gui().hasDrawData());

    PressKey("F1");
    EXPECT_TRUE(overlay().debug);
    EXPECT_NE(world().Find(content::DebugOverlayTaps::NEXT), nullptr);
    EXPECT_NE(world().Find(content::DebugOverlayTaps::PREV), nullptr);
    const int built = gui().framesBuilt();
    Step(2);
    EXPECT_EQ(gui().framesBuilt(), built + 2);
    EXPECT_TRUE(gui().hasDrawData());

    PressKey("F1");
    EXPECT_FALSE(overlay().debug);
    EXPECT_EQ(world().Find(content::DebugOverlayTaps::NEXT), nullptr);
    EXPECT_FALSE(gui().hasDrawData());  // nothing left to draw
    EXPECT_FALSE(engine::EventSystem::ClickByPath(world(), content::DebugOverlayTaps::NEXT).ok());
}

TEST_F(DebugOverlayTest, ScriptedTapsStepTheLevelAndReload) {
    struct Case {
        int32_t from;
        const char* tap;
        int32_t to;
    } cases[] = {
        {3, content::DebugOverlayTaps::NEXT, 4},
        {3, content::DebugOverlayTaps::PREV, 2},
        {1, content::DebugOverlayTaps::PREV, 0},  // no lower bound
    };
    for (const Case& c : cases) {
        Restart();
        Boot();
        game::Profile::Instance()->SetLevelNumber(c.from);
        content::SetDebugOverlay(world(), true);
        Step();
        ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), c.tap).ok()) << c.tap;
        EXPECT_EQ(Level(), c.to) << c.tap;
        EXPECT_TRUE(game::Profile::Instance()->needSave);
        ASSERT_TRUE(StepUntilNewLevel()) << c.tap;
        EXPECT_EQ(gameplay().playedLevelNumber(), c.to);
    }
}

TEST_F(DebugOverlayTest, PressingTheDrawnButtonsStepsTheLevelAndDrawsNoWall) {
    Boot();
    game::Profile::Instance()->SetLevelNumber(5);
    content::SetDebugOverlay(world(), true);
    Step(2);  // one frame of windows, so the overlay knows where its buttons are
    world().input().PointerMove(NextButton());
    Step();
    EXPECT_TRUE(engine::EventSystem::Of(world()).IsPointerOverInteractable());
    world().input().PointerDown(NextButton());
    Step();
    world().input().PointerUp(NextButton());
    Step();  // the release clicks
    EXPECT_EQ(Level(), 6);
    EXPECT_EQ(gameplay().GetFreeDraw()->stats.walls, 0);
    ASSERT_TRUE(StepUntilNewLevel());
    // A tap in one frame (down and up together) works too.
    Step(2);
    world().input().PointerDown(PrevButton());
    world().input().PointerUp(PrevButton());
    Step(2);
    EXPECT_EQ(Level(), 5);
    // Away from the buttons the overlay takes nothing: the level gets the press.
    EXPECT_FALSE(gui().IsOverInput({540, 900}));
}

TEST_F(DebugOverlayTest, FrameTimeIsSmoothedTowardsTheFrameLength) {
    Boot();
    game::GameDebug& d = overlay();
    d.deltaTime = 0;
    EXPECT_EQ(d.FrameText(), "0.0 ms (0 fps)");
    Step();
    EXPECT_NEAR(d.deltaTime, 0.1f / 60, 1e-6f);  // a tenth of the way per frame
    Step(120);
    EXPECT_EQ(d.FrameText(), "16.7 ms (60 fps)");
}

}  // namespace
