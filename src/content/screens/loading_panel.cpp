/*
 * Builds the overlay that covers scene changes and reports how those changes went. The template
 * makes one root with a veil, a clear shield and a banner strip, hands each to game::LoadingPanel
 * and leaves them all switched off, so showing them is up to the panel. The report section starts
 * from the scene master and reaches the overlay's state through its loadingPanel reference.
 */
#include "content/screens/loading_panel.h"

#include "content/layers.h"
#include "content/palette.h"
#include "content/screens/platform_overlays.h"
#include "content/ui_builder.h"
#include "engine/platform/run_report.h"
#include "game/core/loading_panel.h"
#include "game/core/scene_master.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {

void BuildLoadingPanel(GameObject& root) {
    root.layer = LAYER_UI;
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = 100;
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    game::LoadingPanel& panel = root.AddComponent<game::LoadingPanel>();
    // One group on the root, so a fade takes the veil, badge and strip together.
    panel.fadeGroup = &group;

    GameObject& loading = ui::Fill(root, "Loading");
    UiImage& veil = loading.AddComponent<UiImage>();
    veil.color = pal::kSky;
    veil.gradientBottom = pal::kSkyBottom;
    ui::SwallowPresses(loading);
    GameObject& badge = ui::Box(loading, "Badge", {0.5f, 0.5f}, {0, 0}, {560, 170});
    ui::Plate(badge, pal::kUiWhite, 85);
    GameObject& icon = ui::Centered(badge, "Icon", {0, 0.5f}, {95, 0}, {110, 110});
    ui::Sprite(icon, "star");
    GameObject& text = ui::Box(badge, "Text", {0.5f, 0.5f}, {55, 0}, {380, 150});
    ui::Label(text, "Loading...", 64, pal::kUiInk);
    panel.loadingObject = &loading;

    GameObject& shield = ui::Fill(root, "Shield");
    UiImage& clear = shield.AddComponent<UiImage>();
    clear.color = Color{0, 0, 0, 0.001f};
    ui::SwallowPresses(shield);
    panel.shieldObject = &shield;

    GameObject& banner =
        ui::Box(root, "BannerShield", {0.5f, 0}, {0, 0}, {1080, BANNER_STRIP_HEIGHT});
    // Replaces the fixed width of 1080 with anchors at both sides, so the strip spans the canvas
    // even when it is wider than the reference.
    ui::SetRect(banner, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, BANNER_STRIP_HEIGHT});
    banner.AddComponent<UiImage>().color = Color::Rgb(0x2a2140);
    banner.SetActive(false);
    panel.bannerShield = &banner;

    // The parts are switched off as well as the root, so switching on the root alone shows
    // nothing.
    loading.SetActive(false);
    shield.SetActive(false);
    root.SetActive(false);
}

nlohmann::ordered_json SceneFlowSection(World& world) {
    nlohmann::ordered_json flow;
    game::SceneMaster* director = world.FindObjectOfType<game::SceneMaster>(true);
    // Without a scene master both lists are still written, as empty ones.
    flow["requests"] = director ? director->requestsDone() : std::vector<std::string>{};
    flow["scenesAfterRequests"] =
        director ? director->ScenesAfterRequests() : std::vector<std::vector<std::string>>{};
    game::LoadingPanel* panel = director ? director->loadingPanel.Get() : nullptr;
    flow["overlay"] = panel ? game::LoadingPanel::StateName(panel->CurrentState()) : nullptr;
    return flow;
}

}  // namespace

void RegisterLoadingPanel(World& world) {
    world.RegisterTemplate("LoadingPanel", BuildLoadingPanel);
    RunReport::Of(world).Register("sceneFlow", SceneFlowSection);
}

}  // namespace content
