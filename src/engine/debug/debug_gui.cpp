#include "engine/debug/debug_gui.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/graphics/render_system.h"
#include "engine/render/text_rasterizer.h"
#include "engine/ui/event_system.h"

namespace engine {

DebugGui::DebugGui(World& world) : world_(&world) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the overlay is written to disk
    io.LogFilename = nullptr;
    // One large face, scaled down per window: text stays crisp at every size asked for.
    const FontFiles fonts;
    ImFont* font = nullptr;
    if (std::filesystem::exists(fonts.bold))
        font = io.Fonts->AddFontFromFileTTF(fonts.bold.c_str(), FONT_PIXELS);
    if (!font) {
        Log::Warning("Debug overlay: '" + fonts.bold + "' not found; using the built-in font");
        ImFontConfig config;
        config.SizePixels = FONT_PIXELS;
        io.Fonts->AddFontDefault(&config);
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // built now, so frames work without GL
    ImGui::GetStyle().WindowBorderSize = 0;
    ImGui::SetCurrentContext(previous);
    world.GetOrAddSystem<RenderSystem>().AddRawOverlay(
        {[this] { Draw(); }, [this] { ReleaseGl(); }});
    EventSystem::Of(world).SetOverlayHitTest([this](Vector2 p) { return IsOverInput(p); });
}

DebugGui::~DebugGui() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    DetachWindow();
    if (glReady_) ReleaseGl();
    ImGui::DestroyContext(context_);
    ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

DebugGui& DebugGui::Of(World& world) {
    if (DebugGui* gui = world.GetSystem<DebugGui>()) return *gui;
    return world.GetOrAddSystem<DebugGui>(world);
}

void DebugGui::AttachWindow(SDL_Window* window) {
    ImGui::SetCurrentContext(context_);
    DetachWindow();
    if (window && ImGui_ImplSDL2_InitForOpenGL(window, nullptr)) window_ = window;
}

void DebugGui::DetachWindow() {
    if (!window_) return;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_Shutdown();
    window_ = nullptr;
}

void DebugGui::ProcessSdlEvent(const SDL_Event& event) {
    if (!window_) return;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void DebugGui::FeedInputFromWorld() {
    ImGuiIO& io = ImGui::GetIO();
    const ScreenInfo& screen = world_->screen();
    io.DisplaySize = ImVec2(static_cast<float>(screen.width), static_cast<float>(screen.height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    const Input& in = world_->input();
    const Vector2 p = in.pointerPosition();
    io.MousePos = ImVec2(p.x, static_cast<float>(screen.height) - p.y);
    // A tap is pressed and released in one frame: the press shows this frame, the
    // release the next, as a quick click would.
    io.MouseDown[0] = in.GetPointer() || in.GetPointerDown();
}

bool DebugGui::BeginFrame() {
    const int64_t frame = world_->time().frameCount;
    if (inFrame_ || frame == lastFrame_) return false;
    lastFrame_ = frame;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    const float dt = world_->time().unscaledDeltaTime;
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    if (window_) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        FeedInputFromWorld();
    }
    // The world's screen is drawable pixels; the window back end measures in points.
    io.DisplaySize = ImVec2(static_cast<float>(world_->screen().width),
                            static_cast<float>(world_->screen().height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
    inFrame_ = true;
    return true;
}

void DebugGui::EndFrame() {
    if (!inFrame_) return;
    ImGui::SetCurrentContext(context_);
    inputRects_.clear();
    for (ImGuiWindow* w : context_->Windows)
        if (w->Active && !w->Hidden && !(w->Flags & ImGuiWindowFlags_NoInputs))
            inputRects_.push_back(
                {{w->Pos.x, w->Pos.y}, {w->Pos.x + w->Size.x, w->Pos.y + w->Size.y}});
    ImGui::Render();
    inFrame_ = false;
    hasDrawData_ = true;
    builtThisFrame_ = true;
    framesBuilt_++;
}

bool DebugGui::IsOverInput(Vector2 screenPoint) const {
    const float y = static_cast<float>(world_->screen().height) - screenPoint.y;
    for (const auto& [lo, hi] : inputRects_)
        if (screenPoint.x >= lo.x && screenPoint.x < hi.x && y >= lo.y && y < hi.y) return true;
    return false;
}

void DebugGui::EndOfFrame(World&) {
    // A world frame that built no windows (the overlay switched off) draws none.
    if (!builtThisFrame_) {
        hasDrawData_ = false;
        inputRects_.clear();
    }
    builtThisFrame_ = false;
}

void DebugGui::Draw() {
    if (!hasDrawData_) return;
    ImGui::SetCurrentContext(context_);
    if (!glReady_) {
        if (!ImGui_ImplOpenGL3_Init("#version 330")) {
            Log::Warning("Debug overlay: the OpenGL 3 back end did not start; nothing is drawn");
            hasDrawData_ = false;
            return;
        }
        glReady_ = true;
    }
    ImGui_ImplOpenGL3_NewFrame();  // makes the font texture on first use
    ImDrawData* data = ImGui::GetDrawData();
    if (!data) return;
    // A frame built before there was GL (a screenshot after a headless run) names no
    // font texture yet: it is the one texture the overlay draws with.
    const ImTextureID font = ImGui::GetIO().Fonts->TexID;
    for (int i = 0; i < data->CmdListsCount; ++i)
        for (ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer)
            if (!cmd.TextureId) cmd.TextureId = font;
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

void DebugGui::ReleaseGl() {
    if (!glReady_) return;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    glReady_ = false;
}

}  // namespace engine
