// The level camera keeps the whole floor in view, between the interface's strips, on
// every floor size the level files allow and every window shape, and follows a resize.
#include "game/level/level_camera.h"

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "support/level_fixture.h"

using engine::Vector2;
using engine::Vector3;
using testing_support::LevelFixture;

namespace {

class LevelCameraTest : public LevelFixture {
  protected:
    // The floor's corners (and its rim) on screen, pixels.
    void FloorOnScreen(Vector2 floor, Vector2& lo, Vector2& hi) {
        // Projects the eight corners of a box 0.1 wider than the floor on each side and from 0.2
        // below to 0.6 above it. A 10 x 14 floor gives x = ±5.1 and z = ±7.1. The bounds start
        // inverted, so the first corner replaces both.
        engine::Camera* cam = engine::Camera::main();
        lo = Vector2(1e30f);
        hi = Vector2(-1e30f);
        for (float x : {-floor.x / 2 - 0.1f, floor.x / 2 + 0.1f})
            for (float z : {-floor.y / 2 - 0.1f, floor.y / 2 + 0.1f})
                for (float y : {-0.2f, 0.6f}) {
                    const Vector3 s = cam->WorldToScreenPoint({x, y, z});
                    lo = glm::min(lo, Vector2(s.x, s.y));
                    hi = glm::max(hi, Vector2(s.x, s.y));
                }
    }
};

TEST_F(LevelCameraTest, TheWholeFloorIsInViewBetweenTheStripsForEveryFloorAndWindow) {
    const Vector2 floors[] = {{4, 4}, {10, 10}, {10, 14}, {14, 10}, {40, 40}, {40, 4}, {4, 40}};
    const Vector2 screens[] = {{540, 960}, {1080, 1920}, {300, 900}, {1280, 720}};
    for (Vector2 screen : screens)
        for (Vector2 floor : floors) {
            SCOPED_TRACE(testing::Message() << "floor " << floor.x << " x " << floor.y << " on "
                                            << screen.x << " x " << screen.y);
            // Sized before Load, so the level is framed for this window from the start; a later
            // resize is the next test's case.
            world().screen().width = static_cast<int>(screen.x);
            world().screen().height = static_cast<int>(screen.y);
            content::LevelDesign design = testing_support::OneHoleLevel();
            design.floorSize = floor;
            design.holes[0].position = {0, 0};
            // Exit and food follow the floor's edges so that they fit the smallest one: on 4 x 4
            // the exit spans z -1.5 to -0.5 and the food stands at z 1.
            design.exitPosition = {0, -floor.y / 2 + 1};
            design.exitHalfSize = {0.5f, 0.5f};
            design.foodPosition = {0, floor.y / 2 - 1};
            Load(design);
            Step();
            // The strips are given for 1080 x 1920 and shrink with the tighter side. 1280 x 720
            // gives min(1.19, 0.375) = 0.375: margins of 7.5 pixels at the sides, 157.5 at low y
            // and 225 at high y. The checks allow one pixel more.
            const float scale = std::min(screen.x / 1080, screen.y / 1920);
            Vector2 lo, hi;
            FloorOnScreen(floor, lo, hi);
            EXPECT_GE(lo.x, 20 * scale - 1) << "cut off on the left";
            EXPECT_LE(hi.x, screen.x - 20 * scale + 1) << "cut off on the right";
            EXPECT_GE(lo.y, 420 * scale - 1) << "under the hint and the gauge";
            EXPECT_LE(hi.y, screen.y - 600 * scale + 1) << "under the bar or the caption";
            // And not lost in the middle: it fills the free part one way or the other.
            const Vector2 freeSize(screen.x - 40 * scale, screen.y - 1020 * scale);
            const Vector2 size = hi - lo;
            // One direction is enough, because the floor's shape decides which limit is met first:
            // a 40 x 4 floor can fill the width while leaving much of the height free.
            EXPECT_GT(std::max(size.x / freeSize.x, size.y / freeSize.y), 0.9f);
        }
}

TEST_F(LevelCameraTest, AResizedWindowIsFramedAgainBeforeTheNextFrameIsDrawn) {
    world().screen().width = 540;
    world().screen().height = 960;
    Load(testing_support::OneHoleLevel());
    Step();
    const Vector3 before = engine::Camera::main()->transform().position();
    world().screen().width = 300;
    world().screen().height = 900;
    // A single step: the new framing has to come within the frame that first sees the new size.
    // The window goes from 0.56 to 0.33 wide per unit of height, so the old position cannot serve.
    Step();
    EXPECT_GT(glm::distance(engine::Camera::main()->transform().position(), before), 1.0f);
    Vector2 lo, hi;
    FloorOnScreen({10, 10}, lo, hi);
    EXPECT_GE(lo.x, 0);
    EXPECT_LE(hi.x, 300);
}

}  // namespace
