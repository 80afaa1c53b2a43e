#pragma once
// DebugGui: the engine's immediate-mode debug interface, Dear ImGui on its SDL2 and
// OpenGL 3 back ends. A component builds its windows from OnGUI:
//
//     void GameDebug::OnGUI() {
//         engine::DebugGui& gui = engine::DebugGui::Of(world());
//         if (!gui.BeginFrame()) return;
//         ImGui::Begin("...");  ...  ImGui::End();
//         gui.EndFrame();
//     }
//
// One frame of windows per world frame (a second BeginFrame in the same frame refuses).
// What a frame built is drawn on top of everything the render system draws, in the next
// frame it renders (and in a screenshot taken after the run). A frame in which nobody
// builds windows draws nothing.
//
// Input. In a windowed run the runner hands the window to AttachWindow and passes SDL's
// events on (ProcessSdlEvent): the SDL2 back end reads the mouse and keys. Without a
// window (headless runs, tests) the pointer comes from the world's Input, so scripts
// press the debug interface's buttons like a finger. While the pointer is over one of
// its windows that takes input, the interface owns it: EventSystem reports the pointer
// over an interactable control, so a press there starts no wall in the level.
//
// GL. The OpenGL 3 back end starts with the first frame drawn with a renderer and stops
// when the renderer is detached (RenderSystem::Attach), before its GL context goes.
//
// Main thread only; one Dear ImGui context per DebugGui.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/math.h"

struct SDL_Window;
union SDL_Event;
struct ImGuiContext;
struct ImFont;

namespace engine {

class DebugGui final : public WorldSystem {
  public:
    // Pixel size of the font the interface is built with; windows scale it (SetWindowFontScale).
    static constexpr float FONT_PIXELS = 50.0f;

    explicit DebugGui(World& world);
    ~DebugGui() override;
    static DebugGui& Of(World& world);

    // Starts a frame of windows for the screen as it is now. False (nothing to build)
    // when a frame was already built in this world frame.
    bool BeginFrame();
    // Ends the frame begun by BeginFrame; what it built is drawn from now on.
    void EndFrame();
    // Frames built so far (a frame is built when BeginFrame returned true).
    int framesBuilt() const { return framesBuilt_; }
    // Whether the last frame built anything to draw, and whether a frame is drawn this
    // world frame (it is forgotten at the end of a world frame that built none).
    bool hasDrawData() const { return hasDrawData_; }

    // True when `screenPoint` (engine screen pixels, bottom-left origin) lies over a
    // window of the last frame that takes input.
    bool IsOverInput(Vector2 screenPoint) const;

    // Windowed runs: use the SDL2 back end for input from `window`.
    void AttachWindow(SDL_Window* window);
    void DetachWindow();
    void ProcessSdlEvent(const SDL_Event& event);

    // Called by the render system between the interface and the end of its frame.
    void Draw();
    // The renderer goes away: release the GL back end.
    void ReleaseGl();

    void EndOfFrame(World& world) override;

  private:
    void FeedInputFromWorld();

    World* world_;
    ImGuiContext* context_ = nullptr;
    SDL_Window* window_ = nullptr;
    bool glReady_ = false;
    bool inFrame_ = false;
    bool hasDrawData_ = false;
    bool builtThisFrame_ = false;
    int64_t lastFrame_ = -1;
    int framesBuilt_ = 0;
    std::vector<std::pair<Vector2, Vector2>> inputRects_;  // top-left origin: min, max
};

}  // namespace engine
