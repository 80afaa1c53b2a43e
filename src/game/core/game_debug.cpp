/*
 * Smooths the frame time on each update and, while the overlay is on, draws it together with two
 * level-stepping buttons. Awake and the toggle key both go through SetDebug, which changes the
 * flag and the button objects together. Next and Prev share Step, which writes the saved level
 * number before it asks for the reload.
 */
#include "game/core/game_debug.h"

#include <imgui.h>

#include <cstdio>

#include "engine/debug/debug_gui.h"
#include "game/core/profile.h"
#include "game/core/scene_master.h"

namespace game {
namespace {

constexpr ImGuiWindowFlags kFixedWindow =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoBringToFrontOnFocus;

// A button in a window of its own at a fixed place, the window exactly its size.
bool CornerButton(const char* label, float x, float y, float w, float h) {
    ImGui::SetNextWindowPos(ImVec2(x, y));
    ImGui::SetNextWindowSize(ImVec2(w, h));
    // Zero padding lets the button fill its window from corner to corner; padding would push it
    // inwards and clip it.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    bool pressed = false;
    if (ImGui::Begin(label, nullptr, kFixedWindow)) {
        ImGui::SetWindowFontScale(50.0f / engine::DebugGui::FONT_PIXELS);
        pressed = ImGui::Button(label, ImVec2(w, h));
    }
    // ImGui needs End after every Begin, even one that returned false, so this and the style pop
    // stay outside the if.
    ImGui::End();
    ImGui::PopStyleVar();
    return pressed;
}

}  // namespace

void GameDebug::Awake() {
    // Applies the flag's starting value to the button objects, which would otherwise keep the
    // active state they were built with.
    SetDebug(debug);
}

void GameDebug::SetDebug(bool on) {
    debug = on;
    if (engine::GameObject* b = nextButton.Get()) b->SetActive(on);
    if (engine::GameObject* b = prevButton.Get()) b->SetActive(on);
}

void GameDebug::Update() {
    // Moves a tenth of the way towards the newest frame time: from 0, steady frames of 0.016 s
    // give 0.0016, then 0.00304. Unscaled time keeps the reading right while game time is slowed
    // or stopped.
    deltaTime += (world().time().unscaledDeltaTime - deltaTime) * 0.1f;
    if (world().input().GetKeyDown(TOGGLE_KEY)) SetDebug(!debug);
}

void GameDebug::Step(int by) {
    if (Profile* p = Profile::Instance()) p->SetLevelNumber(p->LevelNumber() + by);
    if (SceneMaster* director = SceneMaster::Instance()) director->ReloadScene(SceneID::Gameplay);
}

void GameDebug::Next() {
    Step(1);
}

void GameDebug::Prev() {
    Step(-1);
}

std::string GameDebug::FrameText() const {
    char text[64];
    // Before the first frame there is no rate to show.
    const float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, fps);
    return text;
}

void GameDebug::OnGUI() {
    if (!debug) return;
    engine::DebugGui& gui = engine::DebugGui::Of(world());
    // When no frame can be begun, nothing is drawn or counted and EndFrame is not called.
    if (!gui.BeginFrame()) return;
    framesShown_++;
    const float w = static_cast<float>(world().screen().width);
    const float h = static_cast<float>(world().screen().height);
    // Two percent of the screen height in whole pixels: 1920 gives 38.
    const int labelSize = world().screen().height * 2 / 100;

    const std::string text = FrameText();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(w, static_cast<float>(labelSize)));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    // The label's window spans the full screen width, so it takes no input and does not block what
    // lies under it.
    if (ImGui::Begin("Frame time", nullptr, kFixedWindow | ImGuiWindowFlags_NoInputs)) {
        ImGui::SetWindowFontScale(static_cast<float>(labelSize) / engine::DebugGui::FONT_PIXELS);
        ImGui::TextColored(ImVec4(0, 0, 0.5f, 1), "%s", text.c_str());
    }
    ImGui::End();
    ImGui::PopStyleVar();

    if (CornerButton("Next", w - 150, h - 70, 150, 70)) Next();
    if (CornerButton("Prev", 0, h - 70, 150, 70)) Prev();
    gui.EndFrame();
}

}  // namespace game
