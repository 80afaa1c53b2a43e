// The interface of the level scene and the overlay shared by every scene. What the
// player sees and which control does what is decided here (see README.md, "Content
// decisions"). Sizes are canvas units of the 1080 x 1920 portrait reference.
//
// The level scene's canvases, back to front (later ones draw on top and take presses
// first; inside a canvas, later siblings do):
//   LevelCanvas (0)   FeverTint: warm bands at the top and bottom edges during a fever
//                     GuideHand: the drawing guide's hand over its 3D pointer
//                     Warmup: the caption "LEVEL n" and, in levels 1-3, the drawing hint
//                     Fever: the vertical gauge at the bottom right, the "FEVER!" banner
//   WinPanel (10)     dim, card with the level won and the coins it pays, NEXT, REPLAY
//   HudCanvas (20)    LevelBar: the chapter bar (over the dim: its dot pops on the win)
//                     Counters: gems top left, coins top right (where the burst lands)
// The loading overlay ("LoadingPanel", 100) covers them all.
// Only buttons (and the win panel's dim) catch presses: every other graphic lets the
// press through, so the player's first touch anywhere on the level both starts play
// (TouchToPlay) and starts a wall (FreeDraw).
#include "content/boot.h"
#include "content/palette.h"
#include "content/report_sections.h"
#include "content/scenes.h"
#include "content/ui_builder.h"
#include "engine/graphics/ui_overlay.h"
#include "engine/nav/nav_surface.h"
#include "engine/render/procedural_sprites.h"
#include "game/core/anti_double_click.h"
#include "game/core/game_state_listener.h"
#include "game/core/loading_panel.h"
#include "game/level/draw_guide.h"
#include "game/level/fever.h"
#include "game/level/fever_charge.h"
#include "game/level/fever_rush.h"
#include "game/level/gameplay.h"
#include "game/level/touch_to_play.h"
#include "game/ui/collect_animation.h"
#include "game/ui/global_coin.h"
#include "game/ui/level_bar.h"
#include "game/ui/level_flow.h"
#include "game/ui/level_reward.h"
#include "game/ui/level_ui.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {

// Coins a won level pays, credited when the burst's icons have reached the counter.
constexpr int32_t LEVEL_REWARD_COINS = 50;
// Fever filled per piece brought home during play: four pieces in quick succession
// (before the idle drain takes much back) start a fever.
constexpr float FEVER_PER_PIECE = 0.25f;
// Ant speed during a fever, times the normal speed.
constexpr float FEVER_SPEED = 1.7f;

// A decorative image: a sprite fitted into its box, catching no presses.
UiImage& Sprite(GameObject& go, const std::string& sprite, Color tint = pal::kUiWhite) {
    UiImage& img = go.AddComponent<UiImage>();
    img.sprite = sprite;
    img.color = tint;
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}

// A decorative procedural panel.
UiImage& Plate(GameObject& go, Color color, float radius,
               std::optional<Color> bottom = std::nullopt) {
    UiImage& img = ui::Panel(go, color, radius, bottom);
    img.raycastTarget = false;
    return img;
}

// White bold text with a soft plum shadow, readable over the sand and the sky.
Text& HeadLabel(GameObject& go, const std::string& text, float size) {
    Text& t = ui::Label(go, text, size, pal::kUiWhite);
    t.outline = true;
    t.outlineColor = pal::kUiInk;
    t.outlineWidth = size * 0.07f;
    t.shadow.enabled = true;
    t.shadow.offset = {0, -size * 0.06f};
    t.shadow.softness = size * 0.08f;
    t.shadow.color = Color{0.1f, 0.05f, 0.2f, 0.35f};
    return t;
}

void SetRect(GameObject& go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
             Vector2 size) {
    RectTransform::Of(go).Set(anchorMin, anchorMax, pivot, position, size);
}

// A child box anchored at the point `anchor` of its parent, with its centre `position`
// away from that point.
GameObject& Centered(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    GameObject& go = ui::Box(parent, name, anchor, position, size);
    SetRect(go, anchor, anchor, {0.5f, 0.5f}, position, size);
    return go;
}

// A button that takes presses and does nothing with them: laid over a screen part,
// it keeps the press from the level (the wall drawer leaves presses on buttons alone).
void SwallowPresses(GameObject& go) {
    Button& b = go.AddComponent<Button>();
    b.pressedScale = 1;
    b.pressedColor = b.normalColor;
}

// ---- The loading overlay -------------------------------------------------------------

// A veil from sky to sand with a "Loading..." badge while loading, or a clear shield
// that only swallows touches; a strip where a banner advert would sit. Both the veil
// and the shield keep every press from the level and the interface below.
void BuildLoadingPanel(GameObject& root) {
    root.layer = 5;
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = 100;
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    game::LoadingPanel& panel = root.AddComponent<game::LoadingPanel>();
    panel.fadeGroup = &group;

    GameObject& loading = ui::Fill(root, "Loading");
    UiImage& veil = loading.AddComponent<UiImage>();
    veil.color = pal::kSky;
    veil.gradientBottom = pal::kSkyBottom;
    SwallowPresses(loading);
    GameObject& badge = ui::Box(loading, "Badge", {0.5f, 0.5f}, {0, 0}, {560, 170});
    Plate(badge, pal::kUiWhite, 85);
    GameObject& icon = Centered(badge, "Icon", {0, 0.5f}, {95, 0}, {110, 110});
    Sprite(icon, "star");
    GameObject& text = ui::Box(badge, "Text", {0.5f, 0.5f}, {55, 0}, {380, 150});
    ui::Label(text, "Loading...", 64, pal::kUiInk);
    panel.loadingObject = &loading;

    GameObject& shield = ui::Fill(root, "Shield");
    UiImage& clear = shield.AddComponent<UiImage>();
    clear.color = Color{0, 0, 0, 0.001f};
    SwallowPresses(shield);
    panel.shieldObject = &shield;

    GameObject& banner = ui::Box(root, "BannerShield", {0.5f, 0}, {0, 0}, {1080, 100});
    SetRect(banner, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100});
    banner.AddComponent<UiImage>().color = Color::Rgb(0x2a2140);
    banner.SetActive(false);
    panel.bannerShield = &banner;

    loading.SetActive(false);
    shield.SetActive(false);
    root.SetActive(false);
}

// ---- Counters --------------------------------------------------------------------------

struct Counter {
    Text* text = nullptr;
    GameObject* icon = nullptr;
};

// A dark chip with an icon overlapping its left end and the amount in it.
Counter BuildCounter(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                     const std::string& sprite) {
    GameObject& chip = Centered(parent, name, anchor, position, {300, 96});
    Plate(chip, pal::kUiChip, 48).shadow.enabled = false;
    GameObject& icon = Centered(chip, "Icon", {0, 0.5f}, {30, 0}, {124, 124});
    Sprite(icon, sprite);
    GameObject& amount = ui::Box(chip, "Amount", {0.5f, 0.5f}, {40, 0}, {200, 96});
    Text& t = ui::Label(amount, "0", 58, pal::kUiWhite);
    t.shadow.enabled = true;
    t.shadow.offset = {0, -3};
    t.shadow.color = Color{0, 0, 0, 0.3f};
    return {&t, &icon};
}

// ---- Chapter bar -----------------------------------------------------------------------

constexpr int kDots = 5;
constexpr float kDotSpacing = 170;

// One dot: the three looks (ahead, passed, current) stacked, the level number under
// them, and a gold star in the number's place on the chapter's last level.
void BuildDot(GameObject& dots, int index) {
    const float x = (static_cast<float>(index) - (kDots - 1) / 2.0f) * kDotSpacing;
    GameObject& dot =
        ui::Box(dots, "Dot " + std::to_string(index + 1), {0.5f, 0.5f}, {x, 18}, {110, 110});
    GameObject& ahead = ui::Box(dot, "Ahead", {0.5f, 0.5f}, {0, 0}, {92, 92});
    Sprite(ahead, "dot_ahead");
    GameObject& passed = ui::Box(dot, "Passed", {0.5f, 0.5f}, {0, 0}, {100, 100});
    Sprite(passed, "dot_passed");
    GameObject& current = ui::Box(dot, "Current", {0.5f, 0.5f}, {0, 0}, {124, 124});
    Sprite(current, "dot_current");
    GameObject& number = ui::Box(dot, "Number", {0.5f, 0.5f}, {0, -88}, {150, 60});
    ui::Label(number, std::to_string(index + 1), 44, pal::kUiInk);
    GameObject& special = ui::Box(dot, "Special", {0.5f, 0.5f}, {0, -88}, {64, 64});
    Sprite(special, "star");
    passed.SetActive(false);
    current.SetActive(false);
    special.SetActive(false);
}

void BuildLevelBar(GameObject& canvas) {
    GameObject& root = ui::Box(canvas, "LevelBar", {0.5f, 1}, {0, -215}, {860, 210});
    game::LevelBar& bar = root.AddComponent<game::LevelBar>();
    GameObject& groupObject = ui::Fill(root, "Group");
    bar.barGroup = &groupObject.AddComponent<CanvasGroup>();
    Plate(groupObject, Color::Rgb(0xffffff, 0.85f), 60).shadow.enabled = false;

    const float span = kDotSpacing * (kDots - 1);
    GameObject& track = ui::Box(groupObject, "Track", {0.5f, 0.5f}, {0, 18}, {span, 20});
    Plate(track, Color::Rgb(0xd9cfe8), 10).shadow.enabled = false;
    GameObject& fillObject = ui::Box(groupObject, "Fill", {0.5f, 0.5f}, {0, 18}, {span, 20});
    UiImage& fill = Plate(fillObject, pal::kUiGreenTop, 10, pal::kUiGreenBottom);
    fill.shadow.enabled = false;
    fill.type = ImageType::Filled;
    fill.fillMethod = ImageFillMethod::Horizontal;
    bar.fill = &fill;

    GameObject& dots = ui::Fill(groupObject, "Dots");
    for (int i = 0; i < kDots; ++i) BuildDot(dots, i);
    bar.dotGroup = &dots;
}

// ---- Warm-up: caption and hint -----------------------------------------------------------

void BuildWarmup(GameObject& canvas, GameObject*& warmupOut) {
    GameObject& warmup = ui::Fill(canvas, "Warmup");
    warmupOut = &warmup;
    GameObject& caption = ui::Box(warmup, "Caption", {0.5f, 1}, {0, -430}, {900, 150});
    HeadLabel(caption, "LEVEL 1", 118);
    caption.AddComponent<game::LevelUI>();

    // The hint of the first levels: what to do, at the foot of the screen.
    GameObject& tutorial = Centered(warmup, "Tutorial", {0.5f, 0}, {0, 300}, {860, 190});
    tutorial.AddComponent<game::TutorialUI>();
    Plate(tutorial, pal::kUiChip, 60).shadow.enabled = false;
    GameObject& hint = ui::Box(tutorial, "Text", {0.5f, 0.5f}, {0, 0}, {780, 170});
    Text& hintText =
        ui::Label(hint, "Draw a wall to lead the ants to the food!", 50, pal::kUiWhite);
    hintText.wrap = true;
}

// ---- Drawing guide's hand ------------------------------------------------------------------

GameObject& BuildGuideHand(GameObject& canvas) {
    GameObject& follower = ui::Box(canvas, "GuideHand", {0.5f, 0.5f}, {0, 0}, {0, 0});
    game::GuideHand& hand = follower.AddComponent<game::GuideHand>();
    GameObject& visual = GameObject::Create("Hand", &follower.transform());
    visual.layer = 5;
    // The sprite's fingertip (0.36 from the left, 0.06 from the top) sits on the point.
    SetRect(visual, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.36f, 0.94f}, {0, 0}, {190, 190});
    Sprite(visual, "hand");
    visual.SetActive(false);
    hand.visual = &visual;
    return follower;
}

// ---- Fever ---------------------------------------------------------------------------------

game::Fever& BuildFever(GameObject& canvas, game::FeverRush& rush) {
    GameObject& root = ui::Fill(canvas, "Fever");
    game::Fever& fever = root.AddComponent<game::Fever>();

    // At the bottom right, below the arena (the warm-up's hint, which sits there too,
    // is gone by the time the gauge shows).
    constexpr float kGaugeHeight = 280;
    GameObject& panel = ui::Box(root, "Gauge", {1, 0}, {-70, 60}, {74, kGaugeHeight});
    fever.panel = &panel;
    GameObject& glow = ui::Box(panel, "Glow", {0.5f, 0.5f}, {0, 20}, {560, kGaugeHeight + 640});
    UiImage& glowImage = glow.AddComponent<UiImage>();
    glowImage.sprite = "glow";
    glowImage.color = Color::Rgb(0xfff6c8, 0);  // a pale halo, bright against the warm tint
    glowImage.raycastTarget = false;
    fever.glow = &glowImage;
    // The glow first, so that it lights up around the track rather than over it.
    GameObject& track = ui::Fill(panel, "Track");
    Plate(track, pal::kUiChip, 37).shadow.enabled = false;
    GameObject& fillObject = GameObject::Create("Fill", &panel.transform());
    fillObject.layer = 5;
    SetRect(fillObject, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 12}, {50, 0});
    UiImage& fill = Plate(fillObject, pal::kUiFeverTop, 25, pal::kUiFeverBottom);
    fill.shadow.enabled = false;
    fever.fill = &fill;
    fever.minHeight = 0;
    fever.maxHeight = kGaugeHeight - 24;
    GameObject& icon = ui::Box(panel, "Icon", {0.5f, 1}, {0, 18}, {104, 104});
    Sprite(icon, "star");
    panel.SetActive(false);

    GameObject& banner = ui::Box(root, "Banner", {0.5f, 1}, {0, -430}, {800, 150});
    Text& t = HeadLabel(banner, "FEVER!", 124);
    t.color = pal::kUiGold;
    t.outlineColor = Color::Rgb(0xb8431f);
    banner.SetActive(false);
    rush.banner = &banner;
    return fever;
}

// Warm bands along the top and the bottom of the screen; their group alpha pulses.
CanvasGroup& BuildFeverTint(GameObject& canvas) {
    GameObject& tint = ui::Fill(canvas, "FeverTint");
    CanvasGroup& group = tint.AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    GameObject& top = GameObject::Create("Top", &tint.transform());
    top.layer = 5;
    SetRect(top, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 640});
    UiImage& topImage = top.AddComponent<UiImage>();
    topImage.color = pal::kUiFeverTint;
    topImage.gradientBottom = Color::Rgb(0xff8a3d, 0);
    topImage.raycastTarget = false;
    GameObject& bottom = GameObject::Create("Bottom", &tint.transform());
    bottom.layer = 5;
    SetRect(bottom, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 640});
    UiImage& bottomImage = bottom.AddComponent<UiImage>();
    bottomImage.color = Color::Rgb(0xff8a3d, 0);
    bottomImage.gradientBottom = pal::kUiFeverTint;
    bottomImage.raycastTarget = false;
    tint.SetActive(false);
    return group;
}

// ---- Win panel -------------------------------------------------------------------------------

// The card: three stars, "LEVEL n" and "COMPLETE!", the coins it pays (their icon is
// where the burst starts), NEXT and REPLAY. Both buttons cover the scene change with the
// loading overlay, then reload the level scene (the level number has already risen, so
// either plays the next level).
void BuildWinPanel(game::Gameplay& gp, game::LevelFlow& flow, const Counter& coins) {
    // Its own canvas, so that scripts reach the buttons as "WinPanel/Next" and
    // "WinPanel/Replay".
    GameObject& win = ui::MakeCanvas("WinPanel", 10);
    UiImage& dim = win.AddComponent<UiImage>();
    dim.color = pal::kUiDim;
    SwallowPresses(win);

    // Laid out from the top of the card down.
    GameObject& card = ui::Box(win, "Card", {0.5f, 0.5f}, {0, -70}, {860, 1060});
    ui::Panel(card, pal::kUiCard, 64, pal::kUiCardBottom);
    for (int i = 0; i < 3; ++i) {
        const bool middle = i == 1;
        GameObject& star = ui::Box(card, "Star " + std::to_string(i + 1), {0.5f, 1},
                                   {(i - 1) * 190.0f, middle ? 20.0f : -30.0f},
                                   middle ? Vector2(230, 230) : Vector2(170, 170));
        Sprite(star, "star");
    }
    GameObject& title = ui::Box(card, "Title", {0.5f, 1}, {0, -245}, {800, 140});
    Text& titleText = ui::Label(title, "LEVEL 1", 112, pal::kUiInk);
    GameObject& subtitle = ui::Box(card, "Subtitle", {0.5f, 1}, {0, -375}, {800, 90});
    ui::Label(subtitle, "COMPLETE!", 68, pal::kUiGreenBottom);

    GameObject& reward = ui::Box(card, "Reward", {0.5f, 1}, {0, -505}, {420, 130});
    Plate(reward, Color::Rgb(0xfff1cc), 65, Color::Rgb(0xffe3a3)).shadow.enabled = false;
    GameObject& burstObject = Centered(reward, "Burst", {0, 0.5f}, {80, 0}, {120, 120});
    Sprite(burstObject, "coin");
    GameObject& iconTemplate = ui::Box(burstObject, "Icon", {0.5f, 0.5f}, {0, 0}, {84, 84});
    Sprite(iconTemplate, "coin");
    game::CollectAnimation& burst = burstObject.AddComponent<game::CollectAnimation>();
    burst.amount = 10;
    burst.radius = 170;
    burst.moveSpeed = 1000;
    burst.target = &coins.icon->transform();
    GameObject& amount = ui::Box(reward, "Amount", {0.5f, 0.5f}, {60, 0}, {260, 120});
    Text& amountText = ui::Label(amount, "+50", 80, pal::kUiGoldInk);

    game::LevelReward& pay = win.AddComponent<game::LevelReward>();
    pay.coins = LEVEL_REWARD_COINS;
    pay.burst = &burst;
    pay.title = &titleText;
    pay.amountText = &amountText;
    pay.bump = &coins.icon->transform();

    // The buttons sit on the card's lower part (the card spans 460 to -600 from the
    // screen's centre).
    Button& next = ui::PillButton(win, "Next", "NEXT", {0.5f, 0.5f}, {0, -320}, {560, 170},
                                  pal::kUiGreenTop, pal::kUiGreenBottom);
    next.onClick.AddListener(flow, &game::LevelFlow::CoverSceneChange);
    next.onClick.AddListener(gp, &game::Gameplay::NextLevel);
    Button& replay = ui::PillButton(win, "Replay", "REPLAY", {0.5f, 0.5f}, {0, -493}, {400, 116},
                                    pal::kUiBlueTop, pal::kUiBlueBottom);
    replay.onClick.AddListener(flow, &game::LevelFlow::CoverSceneChange);
    replay.onClick.AddListener(gp, &game::Gameplay::Replay);
    // A second quick tap must not ask for a second scene change.
    next.gameObject().AddComponent<game::AntiDoubleClick>();
    replay.gameObject().AddComponent<game::AntiDoubleClick>();
    pay.popIn = {&card.transform(), &next.transform(), &replay.transform()};

    win.SetActive(false);
    gp.winPanel = &win;
}

}  // namespace

void RegisterInterfaceTemplates() {
    World::RegisterTemplate("LoadingPanel", BuildLoadingPanel);
}

void BuildLevelInterface(Scene& scene, game::Gameplay& gp) {
    GameObject& canvas = ui::MakeCanvas("LevelCanvas", 0);
    // The level's phases, listened to before anything else of the interface: the bus
    // walks its lists by position, so a listener that removes itself while an event is
    // delivered (the caption, hiding itself at play start) makes the bus pass over the
    // listener after it. Hiding the whole warm-up group from here first means the
    // caption never has to.
    game::GameStateListener& phases = canvas.AddComponent<game::GameStateListener>();
    canvas.AddComponent<game::TouchToPlay>();
    game::LevelFlow& flow = canvas.AddComponent<game::LevelFlow>();
    game::FeverCharge& charge = canvas.AddComponent<game::FeverCharge>();
    charge.amountPerPiece = FEVER_PER_PIECE;
    game::FeverRush& rush = canvas.AddComponent<game::FeverRush>();
    rush.speedFactor = FEVER_SPEED;
    rush.tintAlpha = 0.85f;
    if (auto* antAgent = scene.world().LoadTemplate<NavAgent>("Ant"))
        rush.baseSpeed = antAgent->speed;

    rush.tint = &BuildFeverTint(canvas);
    GameObject& guideHand = BuildGuideHand(canvas);
    GameObject* warmup = nullptr;
    BuildWarmup(canvas, warmup);
    game::Fever& fever = BuildFever(canvas, rush);

    // Over the win panel's dim: the chapter bar (its dot pops on the win) and the
    // counters (the burst lands there).
    GameObject& hud = ui::MakeCanvas("HudCanvas", 20);
    BuildLevelBar(hud);
    GameObject& counters = ui::Fill(hud, "Counters");
    game::GlobalCoin& coin = counters.AddComponent<game::GlobalCoin>();
    const Counter gems = BuildCounter(counters, "Gems", {0, 1}, {230, -105}, "gem");
    const Counter coins = BuildCounter(counters, "Coins", {1, 1}, {-210, -105}, "coin");
    coin.gemText = gems.text;
    coin.coinText = coins.text;

    BuildWinPanel(gp, flow, coins);

    // The gauge shows when play starts and goes with the win. The warm-up's caption and
    // hint go when play starts, or with the win (a level can be won before the first
    // touch, and then the guide's hand goes too).
    Ref<game::Fever> feverRef(&fever);
    Ref<GameObject> warmupRef(warmup);
    Ref<GameObject> handRef(&guideHand);
    phases.onLevelStart = [feverRef, warmupRef] {
        if (game::Fever* f = feverRef.Get()) f->TurnOn();
        if (GameObject* w = warmupRef.Get()) w->SetActive(false);
    };
    phases.onLeveComplete = [feverRef, warmupRef, handRef] {
        if (game::Fever* f = feverRef.Get()) f->TurnOff();
        if (GameObject* w = warmupRef.Get()) w->SetActive(false);
        if (GameObject* h = handRef.Get()) h->SetActive(false);  // a guide still demonstrating
    };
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
