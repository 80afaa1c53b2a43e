// The interface of the level scene and the overlay shared by every scene. What the
// player sees and which control does what is decided here (see README.md, content).
#include "content/boot.h"
#include "content/report_sections.h"
#include "content/scenes.h"
#include "content/ui_builder.h"
#include "engine/graphics/ui_overlay.h"
#include "engine/render/procedural_sprites.h"
#include "game/core/loading_panel.h"
#include "game/level/gameplay.h"

namespace content {

using namespace engine;

namespace {

const Color kWhite = Color::Rgb(0xffffff);
const Color kInk = Color::Rgb(0x3d2c5e);
const Color kGreenTop = Color::Rgb(0x7ee08a);
const Color kGreenBottom = Color::Rgb(0x34b05a);
const Color kBlueTop = Color::Rgb(0x7cc8ff);
const Color kBlueBottom = Color::Rgb(0x3d8ff0);

// The overlay: a dimmed veil with a spinner-like badge while loading, or a clear shield
// that only swallows touches; a strip where a banner advert would sit.
void BuildLoadingPanel(GameObject& root) {
    root.layer = 5;
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = 100;
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    game::LoadingPanel& panel = root.AddComponent<game::LoadingPanel>();
    panel.fadeGroup = &group;

    GameObject& loading = ui::Fill(root, "Loading");
    UiImage& veil = loading.AddComponent<UiImage>();
    veil.color = Color::Rgb(0x9fd6ee);
    veil.gradientBottom = Color::Rgb(0xfbeed3);
    GameObject& badge = ui::Box(loading, "Badge", {0.5f, 0.5f}, {0, 0}, {520, 160});
    ui::Panel(badge, kWhite, 80);
    ui::Label(ui::Fill(badge, "Text"), "Loading...", 64, kInk);
    panel.loadingObject = &loading;

    GameObject& shield = ui::Fill(root, "Shield");
    UiImage& clear = shield.AddComponent<UiImage>();
    clear.color = Color{0, 0, 0, 0.001f};
    panel.shieldObject = &shield;

    GameObject& banner = ui::Box(root, "BannerShield", {0.5f, 0}, {0, 0}, {1080, 100});
    RectTransform::Of(banner).Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100});
    banner.AddComponent<UiImage>().color = Color::Rgb(0x2a2140);
    banner.SetActive(false);
    panel.bannerShield = &banner;

    loading.SetActive(false);
    shield.SetActive(false);
    root.SetActive(false);
}

}  // namespace

void RegisterInterfaceTemplates() { World::RegisterTemplate("LoadingPanel", BuildLoadingPanel); }

void BuildLevelInterface(Scene&, game::Gameplay& gp) {
    GameObject& canvas = ui::MakeCanvas("LevelCanvas", 0);

    // The win panel: a card with the level just won and the two ways on.
    GameObject& win = ui::Fill(canvas, "WinPanel");
    UiImage& dim = win.AddComponent<UiImage>();
    dim.color = Color{0.12f, 0.08f, 0.22f, 0.45f};
    GameObject& card = ui::Box(win, "Card", {0.5f, 0.5f}, {0, 60}, {860, 760});
    ui::Panel(card, Color::Rgb(0xfffaf0), 64, Color::Rgb(0xffe9c7));
    GameObject& title = ui::Box(card, "Title", {0.5f, 1}, {0, -130}, {800, 120});
    ui::Label(title, "Level Complete!", 84, kInk);
    engine::Button& next = ui::PillButton(win, "Next", "NEXT", {0.5f, 0.5f}, {0, -80}, {560, 170}, kGreenTop,
                                      kGreenBottom);
    next.onClick.AddListener(gp, &game::Gameplay::NextLevel);
    engine::Button& replay = ui::PillButton(win, "Replay", "REPLAY", {0.5f, 0.5f}, {0, -280}, {420, 130},
                                        kBlueTop, kBlueBottom);
    replay.onClick.AddListener(gp, &game::Gameplay::Replay);
    win.SetActive(false);
    gp.winPanel = &win;
}

void InstallRenderer(World& world, Renderer& renderer) {
    RegisterProceduralSprites(renderer);
    // Soft floor tiles: two close tones in a checker.
    engine::Image tiles(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint8_t v = ((x / 32) + (y / 32)) % 2 ? 238 : 255;
            tiles.Set(x, y, {v, v, v, 255});
        }
    renderer.AddSprite("floor_tiles", tiles, {true, true, true});
    InstallUiOverlay(world, renderer);
}

}  // namespace content
