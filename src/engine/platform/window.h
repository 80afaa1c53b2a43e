#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (GLEW loaded), or,
// when there is no display, an invisible surface from SDL's "offscreen" video driver
// (EGL on Mesa) so that headless runs can still draw a frame for a screenshot.
//
// One Window at a time. Its GL context is current on the creating thread from Create()
// until the Window is destroyed; every GL call (the Renderer's included) must happen on
// that thread while the Window lives. Event pumping is the caller's: PollEvent() hands
// out SDL events one by one.
//
// A window can be taken away from outside: the window manager or another X client may
// destroy it (not the close request, which arrives as SDL_QUIT). The Window notices it
// by the destroy notification or by the X error that a draw to the gone window raises,
// swallows that error instead of letting Xlib end the process, presents nothing more and
// reports destroyedOutside(); the frame loop then ends the run as a quit.
//
// Screen coordinates: SDL reports pointer positions in window points with the origin at
// the top-left. The engine's screen space is drawable pixels with the origin at the
// bottom-left (see engine/render/camera_math.h); WindowToScreen() converts.

#include <memory>
#include <string>

#include "engine/core/status.h"
#include "engine/math/math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

enum class WindowMode {
    Visible,    // a normal, resizable window on the display
    Hidden,     // a real window that is never shown (needs a display)
    Offscreen,  // no display at all: SDL's offscreen driver
    Auto,       // Visible when a display is there, else Offscreen
};

struct WindowOptions {
    WindowMode mode = WindowMode::Auto;
    bool vsync = true;
    bool resizable = true;
};

inline constexpr int DEFAULT_WINDOW_WIDTH = 540;  // portrait, like the phone it stands for
inline constexpr int DEFAULT_WINDOW_HEIGHT = 960;

class Window {
  public:
    // Opens the window and makes its GL context current. Fails with
    // StatusCode::Unavailable (and a message naming every attempt) when no OpenGL 3.3
    // context can be had; nothing is left initialised then.
    static Result<std::unique_ptr<Window>> Create(const std::string& title,
                                                  int width = DEFAULT_WINDOW_WIDTH,
                                                  int height = DEFAULT_WINDOW_HEIGHT,
                                                  const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the GL drawable in pixels (may exceed the window size on HiDPI screens).
    Vector2 DrawableSize() const;
    // Size of the window in SDL points, the unit of SDL's pointer events.
    Vector2 WindowSize() const;
    // True when there is no visible window (Hidden or Offscreen): nothing is presented,
    // frames are only useful for read-back.
    bool IsHeadless() const { return mode_ != WindowMode::Visible; }
    WindowMode mode() const { return mode_; }
    // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    const std::string& driver() const { return driver_; }
    // "<GL_VERSION> / <GL_RENDERER>", for logs.
    const std::string& glDescription() const { return glDescription_; }

    // Presents the default framebuffer. Harmless when headless or destroyed outside.
    void Swap();
    // The window was destroyed from outside (see above); sticky.
    bool destroyedOutside() const;
    // Hidden or minimised: not on screen at all, like a phone app sent to the background.
    bool IsBackgrounded() const;
    // The X11 window id (0 on other drivers), for tests that act as another client.
    unsigned long x11Window() const { return x11Window_; }
    // Next pending SDL event, if any (SDL_PollEvent).
    bool PollEvent(SDL_Event& event);
    // Waits up to `timeoutMs` for the next event (SDL_WaitEventTimeout); false on none.
    bool WaitEvent(SDL_Event& event, int timeoutMs);
    // SDL pointer position (window points, top-left origin) to engine screen pixels
    // (drawable pixels, bottom-left origin).
    Vector2 WindowToScreen(Vector2 windowPoint) const;

    SDL_Window* sdl() const { return window_; }

  private:
    Window() = default;
    void Notice(const SDL_Event& event);  // the destroy notification among the events
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    WindowMode mode_ = WindowMode::Visible;
    std::string driver_;
    std::string glDescription_;
    unsigned long x11Window_ = 0;
    void* x11Display_ = nullptr;  // Display*
};

// True when the environment names a display (DISPLAY or WAYLAND_DISPLAY).
bool HasDisplay();

}  // namespace engine
