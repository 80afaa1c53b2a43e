#include "engine/platform/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
// Xlib last: its macros clash with other names.
#include <X11/Xlib.h>
#undef Status
#undef None
#undef Bool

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

int gXErrors = 0;
int CountXError(Display*, XErrorEvent*) {
    gXErrors++;
    return 0;
}

// Another X client destroys our window (the window manager's destroy, not a close
// request): the window says so, presents nothing, and closes without passing on the X
// errors about the gone window (Xlib's default handler would end the process on them;
// here a counting handler stands where the default would be).
TEST(Window, ADestroyFromOutsideIsNoticedAndClosesQuietly) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (make test brings one)";
    gXErrors = 0;
    const XErrorHandler before = XSetErrorHandler(CountXError);
    Result<std::unique_ptr<Window>> window =
        Window::Create("window test", 200, 320, {WindowMode::Hidden, false, false});
    ASSERT_TRUE(window.ok()) << window.status().message();
    Window& w = **window;
    ASSERT_NE(w.x11Window(), 0u) << "driver " << w.driver();
    EXPECT_FALSE(w.destroyedOutside());

    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XDestroyWindow(other, w.x11Window());
    XSync(other, False);
    XCloseDisplay(other);

    for (int i = 0; i < 100 && !w.destroyedOutside(); ++i) {
        SDL_Event e;
        while (w.PollEvent(e)) {
        }
        w.Swap();
        SDL_Delay(5);
    }
    EXPECT_TRUE(w.destroyedOutside());
    EXPECT_FALSE(w.IsBackgrounded());
    window->reset();
    EXPECT_EQ(gXErrors, 0) << "X errors about the gone window reached the default handler";
    XSetErrorHandler(before);
}

}  // namespace
}  // namespace engine
