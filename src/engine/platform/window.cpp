#include "engine/platform/window.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
// Xlib's macros that clash with our names.
#undef Status
#undef None
#undef Bool
#include <link.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Attempt {
    const char* driver;  // nullptr: SDL's own choice
    WindowMode mode;
};

std::vector<Attempt> AttemptsFor(WindowMode requested) {
    const bool display = HasDisplay();
    switch (requested) {
        case WindowMode::Visible:
            return {{nullptr, WindowMode::Visible}};
        case WindowMode::Hidden:
            if (display)
                return {{nullptr, WindowMode::Hidden}, {"offscreen", WindowMode::Offscreen}};
            return {{"offscreen", WindowMode::Offscreen}};
        case WindowMode::Offscreen:
            return {{"offscreen", WindowMode::Offscreen}};
        case WindowMode::Auto:
            break;
    }
    if (display) return {{nullptr, WindowMode::Visible}, {"offscreen", WindowMode::Offscreen}};
    return {{"offscreen", WindowMode::Offscreen}};
}

// GLEW built for GLX reports "no GLX display" under an EGL context even though it has
// loaded every entry point; what matters is that the GL 3.3 entry points are there.
std::string LoadGl() {
    glewExperimental = GL_TRUE;
    const GLenum err = glewInit();
    if (err != GLEW_OK && err != GLEW_ERROR_NO_GLX_DISPLAY) {
        return std::string("GLEW: ") + reinterpret_cast<const char*>(glewGetErrorString(err));
    }
    while (glGetError() != GL_NO_ERROR) {
    }  // glewInit may leave GL_INVALID_ENUM behind on core profiles
    if (glGenFramebuffers == nullptr || glGenVertexArrays == nullptr ||
        glVertexAttribDivisor == nullptr) {
        return "OpenGL 3.3 entry points are missing";
    }
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major * 10 + minor < 33) {
        return "OpenGL " + std::to_string(major) + "." + std::to_string(minor) +
               " is older than 3.3";
    }
    return {};
}

// Keeps every library loaded so far (the GL driver and what it pulled in) mapped until the
// process ends. A window made later reuses the loaded driver, and the driver's own
// allocations stay reachable from its globals instead of turning into reported leaks
// when SDL closes the display and the driver is unloaded.
void PinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0') {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

// ---- A window destroyed from outside ----------------------------------------------------
// Xlib reports errors through one process-wide handler whose default prints the error and
// exits. While our window lives, errors about it (BadWindow, BadDrawable: the window is
// gone) mark it lost and are otherwise ignored; every other error goes to the handler that
// was there before. One Window at a time, so one window id to watch.
std::atomic<unsigned long> gWatchedWindow{0};
std::atomic<bool> gWindowLost{false};
XErrorHandler gPreviousHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    const unsigned long watched = gWatchedWindow.load();
    if (watched != 0 && error->resourceid == watched &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        gWindowLost.store(true);
        return 0;
    }
    return gPreviousHandler ? gPreviousHandler(display, error) : 0;
}

unsigned long WatchX11Window(SDL_Window* window, void*& display) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    display = info.info.x11.display;
    gWindowLost.store(false);
    gWatchedWindow.store(info.info.x11.window);
    gPreviousHandler = XSetErrorHandler(OnXError);
    // The destroy notification reaches us as a window-manager event.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return info.info.x11.window;
}

}  // namespace

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (w != nullptr && *w != '\0');
}

Result<std::unique_ptr<Window>> Window::Create(const std::string& title, int width, int height,
                                               const WindowOptions& options) {
    ANTLINE_ASSERT(width > 0 && height > 0, "Window::Create: pass a positive width and height");
    std::string failures;
    for (const Attempt& attempt : AttemptsFor(options.mode)) {
        const std::string driverName = attempt.driver ? attempt.driver : "default";
        auto fail = [&](const std::string& why) {
            failures += (failures.empty() ? "" : "; ") + driverName + ": " + why;
        };
        if (attempt.driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, attempt.driver);
        const int initResult = SDL_InitSubSystem(SDL_INIT_VIDEO);
        if (attempt.driver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (initResult != 0) {
            fail(SDL_GetError());
            continue;
        }
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        flags |= attempt.mode == WindowMode::Visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        SDL_Window* sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                                 SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!sdlWindow) {
            fail(std::string("window: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
        if (!context) {
            fail(std::string("OpenGL 3.3 core context: ") + SDL_GetError());
            SDL_DestroyWindow(sdlWindow);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            continue;
        }
        SDL_GL_MakeCurrent(sdlWindow, context);
        if (std::string why = LoadGl(); !why.empty()) {
            fail(why);
            SDL_GL_DeleteContext(context);
            SDL_DestroyWindow(sdlWindow);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            continue;
        }
        PinLoadedLibraries();
        if (attempt.mode == WindowMode::Visible && options.vsync) {
            if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
        } else {
            SDL_GL_SetSwapInterval(0);
        }
        std::unique_ptr<Window> window(new Window());
        window->window_ = sdlWindow;
        window->context_ = context;
        window->mode_ = attempt.mode;
        window->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        window->glDescription_ =
            std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " / " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        window->x11Window_ = WatchX11Window(sdlWindow, window->x11Display_);
        return window;
    }
    return Status::Error(StatusCode::Unavailable,
                         "no OpenGL 3.3 context could be created (" + failures +
                             "); run under a display or xvfb-run, with Mesa's EGL/GL drivers");
}

Window::~Window() {
    PinLoadedLibraries();  // SDL may have loaded more since creation (D-Bus, input methods)
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (x11Window_) {
        // Errors about the gone window may still be on their way: let them arrive (and be
        // swallowed) before the handler goes.
        if (x11Display_) XSync(static_cast<Display*>(x11Display_), False);
        if (gWindowLost.load()) Log::Warning("The game window was destroyed from outside");
        gWatchedWindow.store(0);
        XSetErrorHandler(gPreviousHandler);
        gPreviousHandler = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 Window::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::Swap() {
    if (mode_ == WindowMode::Visible && !destroyedOutside()) SDL_GL_SwapWindow(window_);
}

bool Window::destroyedOutside() const {
    return x11Window_ != 0 && gWindowLost.load();
}

bool Window::IsBackgrounded() const {
    if (mode_ != WindowMode::Visible || destroyedOutside()) return false;
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

bool Window::PollEvent(SDL_Event& event) {
    if (SDL_PollEvent(&event) == 0) return false;
    Notice(event);
    return true;
}

bool Window::WaitEvent(SDL_Event& event, int timeoutMs) {
    if (SDL_WaitEventTimeout(&event, timeoutMs) == 0) return false;
    Notice(event);
    return true;
}

void Window::Notice(const SDL_Event& event) {
    if (event.type == SDL_SYSWMEVENT && x11Window_ != 0 && event.syswm.msg &&
        event.syswm.msg->subsystem == SDL_SYSWM_X11) {
        const XEvent& x = event.syswm.msg->msg.x11.event;
        if (x.type == DestroyNotify && x.xdestroywindow.window == x11Window_)
            gWindowLost.store(true);
    }
}

Vector2 Window::WindowToScreen(Vector2 windowPoint) const {
    const Vector2 points = WindowSize();
    const Vector2 pixels = DrawableSize();
    const Vector2 scale{points.x > 0 ? pixels.x / points.x : 1.0f,
                        points.y > 0 ? pixels.y / points.y : 1.0f};
    return {windowPoint.x * scale.x, pixels.y - windowPoint.y * scale.y};
}

}  // namespace engine
