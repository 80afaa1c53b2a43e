// AntiDoubleClick on a button: taps in its window after a tap are ignored, by the
// finger and by a script's tap alike.
#include "game/core/anti_double_click.h"

#include "engine/ui/ui_fixture.h"

using namespace engine;

namespace {

class AntiDoubleClickTest : public test::UiFixture {
  protected:
    AntiDoubleClickTest() {
        SetScreen(1080, 1920);
        GameObject& canvas = MakeCanvas();
        world.BeginConstruction(&world.activeScene());
        Button& b = ButtonBox(canvas, "Next", {0, 0}, {400, 200}, clicks);
        guard = &b.gameObject().AddComponent<game::AntiDoubleClick>();
        world.EndConstruction();
        Frame();
    }
    // Taps at the given game times (seconds from now), one frame each.
    void TapsAt(std::initializer_list<float> times) {
        const double start = world.time().time;
        for (float t : times) {
            while (world.time().time - start < t - 1e-6) Frame();
            Tap({540, 960});
        }
    }

    int clicks = 0;
    game::AntiDoubleClick* guard = nullptr;
};

TEST_F(AntiDoubleClickTest, SecondTapWithinTheWindowIsIgnored) {
    struct Case {
        std::initializer_list<float> taps;
        int clicks;
    } cases[] = {
        {{0.0f, 0.5f}, 1},        // half a second later: ignored
        {{0.0f, 1.1f}, 2},        // after the window: accepted again
        {{0.0f, 0.5f, 1.2f}, 2},  // the ignored tap does not restart the window
    };
    for (const Case& c : cases) {
        clicks = 0;
        Frames(90);  // any earlier window is over
        TapsAt(c.taps);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(AntiDoubleClickTest, TheWindowFollowsAntiTimeAndScriptedTapsAreIgnoredToo) {
    guard->antiTime = 0.25f;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(EventSystem::ClickByPath(world, "Canvas/Next").ok());
    Frames(13);  // 0.217 s
    EXPECT_FALSE(guard->tapGraphic->raycastTarget);
    Frames(3);
    EXPECT_TRUE(guard->tapGraphic->raycastTarget);  // on again once 0.25 s are over
    EXPECT_TRUE(EventSystem::ClickByPath(world, "Canvas/Next").ok());
    EXPECT_EQ(clicks, 2);
}

}  // namespace
