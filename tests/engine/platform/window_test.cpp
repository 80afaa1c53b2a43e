#include "engine/platform/window.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct ModeCase {
    const char* name;
    WindowMode mode;
};

TEST(Window, HeadlessModesGiveAContextOfTheAskedSize) {
    for (const ModeCase& c :
         {ModeCase{"hidden", WindowMode::Hidden}, ModeCase{"offscreen", WindowMode::Offscreen}}) {
        Result<std::unique_ptr<Window>> window =
            Window::Create("window test", 200, 320, {c.mode, false, false});
        if (!window) {
            // No GL at all is a clear error, never a crash.
            EXPECT_EQ(window.status().code(), StatusCode::Unavailable) << c.name;
            EXPECT_NE(window.status().message().find("OpenGL 3.3"), std::string::npos) << c.name;
            continue;
        }
        Window& w = **window;
        EXPECT_TRUE(w.IsHeadless()) << c.name;
        EXPECT_EQ(w.DrawableSize(), Vector2(200, 320)) << c.name;
        EXPECT_FALSE(w.glDescription().empty()) << c.name;
        if (c.mode == WindowMode::Offscreen) {
            EXPECT_EQ(w.driver(), "offscreen");
        }
        // SDL's top-left window points become bottom-left screen pixels.
        EXPECT_EQ(w.WindowToScreen({0, 0}), Vector2(0, 320)) << c.name;
        EXPECT_EQ(w.WindowToScreen({50, 320}), Vector2(50, 0)) << c.name;
        w.Swap();  // harmless when nothing is shown
    }
}

}  // namespace
}  // namespace engine
