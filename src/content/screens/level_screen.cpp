// The level screen's interface (see level_screen.h for the canvases). What the player
// sees and which control does what is decided here (README.md, "Content decisions").
// Sizes are canvas units of the 1080 x 1920 portrait reference.
#include "content/screens/level_screen.h"

#include "content/layers.h"
#include "content/level_builder.h"
#include "content/level_stage.h"
#include "content/palette.h"
#include "content/screens/level_select.h"
#include "content/screens/missions_screen.h"
#include "content/screens/settings_screen.h"
#include "content/screens/shop_screen.h"
#include "content/screens/upgrade_panel_screen.h"
#include "content/screens/win_panel.h"
#include "content/tap_paths.h"
#include "content/ui_builder.h"
#include "engine/nav/nav_surface.h"
#include "engine/platform/run_report.h"
#include "engine/ui/animator.h"
#include "engine/ui/keep_size.h"
#include "game/core/anti_double_click.h"
#include "game/core/background_music.h"
#include "game/core/game_state_listener.h"
#include "game/core/music_zone.h"
#include "game/level/draw_guide.h"
#include "game/level/fever.h"
#include "game/level/fever_charge.h"
#include "game/level/fever_rush.h"
#include "game/level/free_draw.h"
#include "game/level/gameplay.h"
#include "game/level/level_hint.h"
#include "game/level/level_keys.h"
#include "game/level/level_stars.h"
#include "game/level/touch_to_play.h"
#include "game/progression/arena_stage.h"
#include "game/ui/collect_key_ui.h"
#include "game/ui/global_coin.h"
#include "game/ui/level_bar.h"
#include "game/ui/level_flow.h"
#include "game/ui/level_ui.h"
#include "game/ui/show_from_level.h"

namespace content {

using namespace engine;
using engine::Button;
using ui::Centered;
using ui::HeadLabel;
using ui::Plate;
using ui::SetRect;
using ui::Sprite;
namespace pal = palette;

namespace {

// Fever filled per piece brought home during play. Three pieces in a row (a second or
// so apart, as carriers arrive once a wall leads them) reach 0.95 and start a fever;
// the gauge's own idle drain (0.05 a second) and fever time (10 s) stay as they are.
// Why three: the piece that wins charges nothing (the level has ended), and with 0.25
// a piece the fever came a fraction of a second before the win or not at all. With
// 0.34 the reference solutions of the levels with eight pieces or more start their
// fever at the third or fourth piece, 2.4 to 13 s before the win; the five- and
// six-piece levels get a short one near their end.
constexpr float FEVER_PER_PIECE = 0.34f;
// Ant speed during a fever, times the normal speed.
constexpr float FEVER_SPEED = 1.7f;
// The levels whose guide shows without asking (the tutorial levels); every later level
// shows it after a rewarded video (the Hint button), or at once once bought.
constexpr int32_t HINT_FREE_UP_TO_LEVEL = 3;
// The warm-up's foot (the missions button and the upgrades) from this level on; the
// first levels keep it for the drawing hint.
constexpr int32_t FOOT_FROM_LEVEL = 4;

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
    // Large amounts (1234567 coins) draw smaller rather than run over the icon.
    t.bestFit = true;
    t.minFontSize = 26;
    t.shadow.enabled = true;
    t.shadow.offset = {0, -3};
    t.shadow.color = Color{0, 0, 0, 0.3f};
    return {&t, &icon};
}

// ---- The key icon ------------------------------------------------------------------------

// Where the taken key rests for the rest of the level: between the two counters.
constexpr Vector2 kKeySlot{0, -105};

// The key an ant takes: it pops up big in the upper middle of the screen, flies to its
// slot between the counters, settles with a little bounce and stays there.
ClipRef KeyFlight() {
    static const ClipRef clip = [] {
        auto c = std::make_shared<AnimationClip>();
        c->name = "KeyFlight";
        c->wrapMode = WrapMode::Once;  // holds the last pose: the key stays in its slot
        c->AddTrack("Anim", AnimProperty::AnchoredPosition,
                    {{0, Vector4(0, -720, 0, 0)},
                     {0.4f, Vector4(0, -720, 0, 0), Ease::InOutQuad},
                     {0.95f, Vector4(kKeySlot.x, kKeySlot.y, 0, 0)}});
        c->AddTrack("Anim", AnimProperty::LocalScale,
                    {{0, Vector4(0.2f, 0.2f, 1, 0), Ease::OutBack},
                     {0.3f, Vector4(1.8f, 1.8f, 1, 0)},
                     {0.45f, Vector4(1.8f, 1.8f, 1, 0), Ease::InQuad},
                     {0.95f, Vector4(0.9f, 0.9f, 1, 0), Ease::OutQuad},
                     {1.1f, Vector4(1.1f, 1.1f, 1, 0), Ease::InOutQuad},
                     {1.25f, Vector4(1, 1, 1, 0)}});
        c->AddTrack("Anim/Glow", AnimProperty::Alpha,
                    {{0, Vector4(1, 0, 0, 0)},
                     {0.5f, Vector4(1, 0, 0, 0)},
                     {1.25f, Vector4(0.4f, 0, 0, 0)}});
        return c;
    }();
    return clip;
}

void BuildKeyIcon(GameObject& counters) {
    GameObject& icon = ui::Fill(counters, "KeyIcon");
    GameObject& anim = ui::Centered(icon, "Anim", {0.5f, 1}, kKeySlot, {110, 110});
    Sprite(ui::Centered(anim, "Glow", {0.5f, 0.5f}, {0, 0}, {210, 210}), "glow", pal::kUiGold);
    Sprite(ui::Centered(anim, "Key", {0.5f, 0.5f}, {0, 0}, {110, 110}), "key");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", std::make_shared<AnimationClip>())
        .AddState("Play", KeyFlight())
        .AddTransition("Idle", "Play", "play");
    Animator& animator = icon.AddComponent<Animator>();
    animator.controller = controller;
    game::CollectKeyUI& collect = icon.AddComponent<game::CollectKeyUI>();
    collect.anim = &anim;
    collect.animator = &animator;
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
    // The current dot pops and stays larger after a win; its number stays in line.
    number.AddComponent<KeepSize>();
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

void BuildWarmup(GameObject& canvas, GameObject*& warmupOut, GameObject*& hintOut) {
    GameObject& warmup = ui::Fill(canvas, "Warmup");
    warmupOut = &warmup;
    GameObject& caption = ui::Box(warmup, "Caption", {0.5f, 1}, {0, -430}, {900, 150});
    HeadLabel(caption, "LEVEL 1", 100);  // "LEVEL 100" clears Skip and the left buttons
    caption.AddComponent<game::LevelUI>();

    // The hint of the first levels: what to do, at the foot of the screen.
    GameObject& tutorial = Centered(warmup, "Tutorial", {0.5f, 0}, {0, 300}, {860, 190});
    tutorial.AddComponent<game::TutorialUI>();
    hintOut = &tutorial;
    Plate(tutorial, pal::kUiChip, 60).shadow.enabled = false;
    GameObject& hint = ui::Box(tutorial, "Text", {0.5f, 0.5f}, {0, 0}, {780, 170});
    Text& hintText =
        ui::Label(hint, "Draw a wall to lead the ants to the food!", 50, pal::kUiWhite);
    hintText.wrap = true;

    BuildShopButton(warmup);
}

// ---- Drawing guide's hand ------------------------------------------------------------------

GameObject& BuildGuideHand(GameObject& canvas) {
    GameObject& follower = ui::Box(canvas, "GuideHand", {0.5f, 0.5f}, {0, 0}, {0, 0});
    game::GuideHand& hand = follower.AddComponent<game::GuideHand>();
    // The sprite's fingertip (0.36 from the left, 0.06 from the top) sits on the point.
    GameObject& visual =
        ui::Rect(follower, "Hand", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.36f, 0.94f}, {0, 0}, {190, 190});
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
    GameObject& fillObject =
        ui::Rect(panel, "Fill", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 12}, {50, 0});
    UiImage& fill = Plate(fillObject, pal::kUiFeverTop, 25, pal::kUiFeverBottom);
    fill.shadow.enabled = false;
    fever.fill = &fill;
    fever.minHeight = 0;
    fever.maxHeight = kGaugeHeight - 24;
    GameObject& icon = ui::Box(panel, "Icon", {0.5f, 1}, {0, 18}, {104, 104});
    Sprite(icon, "star");
    panel.SetActive(false);

    GameObject& banner = ui::Box(root, "Banner", {0.5f, 1}, {0, -440}, {800, 150});
    Text& t = HeadLabel(banner, "FEVER!", 124);
    t.color = pal::kUiGold;
    t.outlineColor = Color::Rgb(0xb8431f);
    banner.SetActive(false);
    rush.banner = &banner;
    return fever;
}

// ---- Restart and undo ---------------------------------------------------------------------

// A round button with a white icon. Its image is its rectangle: the rounding is drawn,
// but presses are caught by the rectangle alone, which is no bigger than the button.
Button& RoundButton(GameObject& parent, const std::string& name, Vector2 centre, float size,
                    const std::string& icon, Color top, Color bottom) {
    GameObject& go = Centered(parent, name, {0, 0}, centre, {size, size});
    UiImage& img = ui::Panel(go, top, size / 2, bottom);
    img.outlineColor = Color{1, 1, 1, 0.55f};
    img.outlineWidth = 4;
    Button& b = go.AddComponent<Button>();
    b.targetGraphic = &img;
    GameObject& glyph = ui::Box(go, "Icon", {0.5f, 0.5f}, {0, 0}, {size * 0.7f, size * 0.7f});
    Sprite(glyph, icon);
    return b;
}

// The controls, hidden until play starts. Both sit in the strip under the arena that
// the level camera keeps free, left of the centre (the gauge stands at the right).
GameObject& BuildControls(GameObject& canvas, game::Gameplay& gp, game::LevelFlow& flow,
                          game::FreeDraw& draw) {
    GameObject& controls = ui::Fill(canvas, "Controls");
    constexpr float kSize = 150;
    Button& restart = RoundButton(controls, "Restart", {110, 150}, kSize, "restart",
                                  pal::kUiBlueTop, pal::kUiBlueBottom);
    restart.onClick.AddListener(flow, &game::LevelFlow::CoverSceneChange);
    restart.onClick.AddListener(gp, &game::Gameplay::Restart);
    restart.gameObject().AddComponent<game::AntiDoubleClick>();  // one reload per tap
    Button& undo = RoundButton(controls, "Undo", {290, 150}, kSize, "undo", pal::kUiGreenTop,
                               pal::kUiGreenBottom);
    undo.onClick.AddListener(draw, &game::FreeDraw::UndoLastWallFromInterface);
    game::LevelKeys& keys = controls.AddComponent<game::LevelKeys>();
    keys.restart = &restart;
    keys.undo = &undo;
    controls.SetActive(false);
    return controls;
}

// Warm bands along the top and the bottom of the screen; their group alpha pulses.
CanvasGroup& BuildFeverTint(GameObject& canvas) {
    GameObject& tint = ui::Fill(canvas, "FeverTint");
    CanvasGroup& group = tint.AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    GameObject& top = ui::Rect(tint, "Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 640});
    UiImage& topImage = top.AddComponent<UiImage>();
    topImage.color = pal::kUiFeverTint;
    topImage.gradientBottom = Color::Rgb(0xff8a3d, 0);
    topImage.raycastTarget = false;
    GameObject& bottom = ui::Rect(tint, "Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 640});
    UiImage& bottomImage = bottom.AddComponent<UiImage>();
    bottomImage.color = Color::Rgb(0xff8a3d, 0);
    bottomImage.gradientBottom = pal::kUiFeverTint;
    bottomImage.raycastTarget = false;
    tint.SetActive(false);
    return group;
}

// ---- Skip ----------------------------------------------------------------------------------

// A small badge at the top right, below the chapter bar, beside the caption and clear of a
// three-digit caption: a video mark over the word. It plays the publisher's rewarded video
// (Gameplay::Skip); only its own rectangle takes presses, so a wall can be drawn right
// up to its edge.
GameObject& BuildSkipButton(GameObject& canvas, game::Gameplay& gp) {
    constexpr Vector2 kSize{136, 128};
    GameObject& skip = ui::Box(canvas, "Skip", {1, 1}, {-82, -500}, kSize);
    RectTransform::Of(skip).Set({1, 1}, {1, 1}, {0.5f, 0.5f}, {-82, -500}, kSize);
    ui::Panel(skip, pal::kUiBlueTop, 32, pal::kUiBlueBottom);
    Button& button = skip.AddComponent<Button>();
    button.onClick.AddListener(gp, &game::Gameplay::Skip);
    skip.AddComponent<game::AntiDoubleClick>();  // one video, one skip

    // The video mark: a white screen with a play triangle.
    GameObject& mark = ui::Box(skip, "Video", {0.5f, 0.5f}, {0, 24}, {64, 46});
    UiImage& screen = ui::Panel(mark, pal::kUiWhite, 12);
    screen.raycastTarget = false;
    screen.shadow.enabled = false;
    GameObject& play = ui::Box(mark, "Play", {0.5f, 0.5f}, {3, 0}, {56, 46});
    ui::Label(play, "\u25B6", 30, pal::kUiBlueBottom).raycastTarget = false;

    GameObject& word = ui::Box(skip, "Label", {0.5f, 0.5f}, {0, -32}, {130, 56});
    ui::Label(word, "Skip", 42, pal::kUiWhite).raycastTarget = false;
    return skip;
}

// ---- Hint ----------------------------------------------------------------------------------

// A small tile in gold at the chapter bar's right end (the level select's button stands
// at its left): a bulb over the word, and a video badge in its corner while the hint
// costs a video (LevelHint).
GameObject& BuildHintButton(GameObject& canvas) {
    constexpr Vector2 kSize{92, 104};
    GameObject& go = ui::Box(canvas, "Hint", {1, 1}, {-54, -320}, kSize);
    RectTransform::Of(go).Set({1, 1}, {1, 1}, {0.5f, 0.5f}, {-54, -320}, kSize);
    ui::Panel(go, Color::Rgb(0xffd36b), 28, Color::Rgb(0xf59a1c));
    Button& button = go.AddComponent<Button>();
    game::LevelHint& hint = canvas.AddComponent<game::LevelHint>();
    hint.freeUpToLevel = HINT_FREE_UP_TO_LEVEL;
    hint.button = &go;
    button.onClick.AddListener(hint, &game::LevelHint::RequestHint);
    go.AddComponent<game::AntiDoubleClick>();  // one video per tap

    Sprite(ui::Box(go, "Bulb", {0.5f, 0.5f}, {0, 16}, {56, 56}), "bulb");
    GameObject& word = ui::Box(go, "Label", {0.5f, 0.5f}, {0, -30}, {90, 40});
    Text& label = ui::Label(word, "Hint", 30, pal::kUiWhite);
    label.raycastTarget = false;
    label.shadow.enabled = true;
    label.shadow.offset = {0, -3};
    label.shadow.color = Color{0.5f, 0.25f, 0, 0.35f};

    // The video badge in the tile's top right corner.
    GameObject& mark = ui::Centered(go, "Video", {1, 1}, {-18, -14}, {30, 22});
    UiImage& screen = ui::Panel(mark, pal::kUiWhite, 10);
    screen.raycastTarget = false;
    GameObject& play = ui::Box(mark, "Play", {0.5f, 0.5f}, {1, 0}, {28, 22});
    ui::Label(play, "\u25B6", 14, Color::Rgb(0xf59a1c)).raycastTarget = false;
    hint.videoMark = &mark;
    return go;
}

// The interface over the level, wired to the level's controller `gp`.
void BuildLevelInterface(Scene& scene, game::Gameplay& gp) {
    GameObject& canvas = ui::MakeCanvas("LevelCanvas", 0);
    // The level's phases. The caption hides itself when play starts (LevelUI), which
    // takes its listener off the bus during the delivery; the bus walks its lists by
    // position, so that would pass over a listener after it. The caption therefore
    // listens last: it is built after every other listener of the level's start (this
    // one, the level's drawing guide), and a test holds the order.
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
    GameObject* hint = nullptr;
    BuildWarmup(canvas, warmup, hint);
    GameObject& missionButton = BuildMissionButton(*warmup);
    GameObject& upgrades = BuildUpgradePanel(*warmup);
    game::ShowFromLevel& foot = warmup->AddComponent<game::ShowFromLevel>();
    foot.fromLevel = FOOT_FROM_LEVEL;
    foot.targets = {&missionButton, &upgrades};
    game::Fever& fever = BuildFever(canvas, rush);
    GameObject& skip = BuildSkipButton(canvas, gp);
    GameObject& hintButton = BuildHintButton(canvas);

    // Over the win panel's dim: the chapter bar (its dot pops on the win) and the
    // counters (the burst lands there).
    GameObject& hud = ui::MakeCanvas("HudCanvas", 20);
    BuildLevelBar(hud);
    GameObject& levelsButton = BuildLevelSelectButton(hud);
    GameObject& counters = ui::Fill(hud, "Counters");
    game::GlobalCoin& coin = counters.AddComponent<game::GlobalCoin>();
    const Counter gems = BuildCounter(counters, "Gems", {0, 1}, {230, -105}, "gem");
    const Counter coins = BuildCounter(counters, "Coins", {1, 1}, {-210, -105}, "coin");
    coin.gemText = gems.text;
    coin.coinText = coins.text;
    BuildKeyIcon(counters);

    BuildWinPanel(gp, flow, *coins.icon);
    BuildMissions(scene.world());
    GameObject& controls = BuildControls(canvas, gp, flow, *gp.GetFreeDraw());
    // The settings, only before play starts (screens/settings_screen.h).
    GameObject& gear = BuildGearButton(*warmup);

    // The gauge shows when play starts and goes with the win. The hint goes when play
    // starts (the caption hides itself then), and the whole warm-up with the win (a
    // level can be won before the first touch, and then the guide's hand goes too, its
    // guide still demonstrating).
    phases.onLevelStart.AddListener(fever, &game::Fever::TurnOn);
    phases.onLevelStart.AddListener(*hint, &GameObject::SetActive, false);
    // The foot of the warm-up makes room for the controls of play.
    phases.onLevelStart.AddListener(missionButton, &GameObject::SetActive, false);
    phases.onLevelStart.AddListener(upgrades, &GameObject::SetActive, false);
    phases.onLevelStart.AddListener(gear, &GameObject::SetActive, false);
    phases.onLeveComplete.AddListener(skip, &GameObject::SetActive, false);
    phases.onLeveComplete.AddListener(hintButton, &GameObject::SetActive, false);
    // The level select opens from warm-up only (it starts the level afresh when it closes).
    phases.onLevelStart.AddListener(levelsButton, &GameObject::SetActive, false);
    phases.onLeveComplete.AddListener(levelsButton, &GameObject::SetActive, false);
    phases.onLeveComplete.AddListener(fever, &game::Fever::TurnOff);
    phases.onLeveComplete.AddListener(*warmup, &GameObject::SetActive, false);
    phases.onLeveComplete.AddListener(guideHand, &GameObject::SetActive, false);
    // The restart and undo controls belong to play.
    phases.onLevelStart.AddListener(controls, &GameObject::SetActive, true);
    phases.onLeveComplete.AddListener(controls, &GameObject::SetActive, false);
}

// The level's stage and interface.
void BuildGameplay(Scene& scene) {
    BuildCamera();
    BuildEnvironment();
    GameObject& root = GameObject::Create("Gameplay");
    game::Gameplay& gp = root.AddComponent<game::Gameplay>();
    root.AddComponent<game::LevelStars>();  // before the win panel, which shows its stars
    root.AddComponent<game::MusicZone>().track = game::BackgroundMusic::LEVEL_TRACK;
    World& world = scene.world();
    for (const LevelDesign& design : Levels())
        if (auto* level =
                world.LoadTemplate<game::Level>("Levels/" + std::to_string(design.number)))
            gp.levels.emplace_back(level);
    gp.freeDraw = &BuildFreeDraw(world);
    // The arena the level is played in: its look and scenery (content/art/arenas.h).
    GameObject::Create("Arena").AddComponent<game::ArenaStage>();
    BuildLevelInterface(scene, gp);
}

nlohmann::ordered_json TextOf(const Ref<Text>& text) {
    if (const Text* t = text.Get()) return t->text;
    return nullptr;
}

// What the level's interface shows: the caption, the counters, the gauge.
nlohmann::ordered_json InterfaceSection(World& world) {
    nlohmann::ordered_json ui;
    if (game::LevelUI* caption = world.FindObjectOfType<game::LevelUI>(true)) {
        const Text* t = caption->GetComponent<Text>();
        ui["caption"] = {{"text", t ? nlohmann::ordered_json(t->text) : nullptr},
                         {"visible", caption->gameObject().activeInHierarchy()}};
    } else {
        ui["caption"] = nullptr;
    }
    if (game::GlobalCoin* counter = world.FindObjectOfType<game::GlobalCoin>(true)) {
        ui["coins"] = TextOf(counter->coinText);
        ui["gems"] = TextOf(counter->gemText);
    } else {
        ui["coins"] = ui["gems"] = nullptr;
    }
    if (game::LevelBar* bar = world.FindObjectOfType<game::LevelBar>(true))
        ui["chapter"] = {{"index", bar->chapterIndex}, {"dots", bar->dotAmount}};
    ui["fever"] = {{"value", game::Fever::Value()},
                   {"charging", game::Fever::IsCharging()},
                   {"fevering", game::Fever::IsFevering()}};
    return ui;
}

// The level screen's controls: shown or not, and what undo has done.
nlohmann::ordered_json ControlsSection(World& world) {
    nlohmann::ordered_json out;
    GameObject* controls = world.Find("LevelCanvas/Controls");
    out["shown"] = controls != nullptr;
    if (game::Gameplay* gp = game::Gameplay::Instance; gp && gp->GetFreeDraw()) {
        out["wallsStanding"] = gp->GetFreeDraw()->WallCount();
        out["wallsUndone"] = gp->GetFreeDraw()->stats.undone;
    }
    return out;
}

}  // namespace

void RegisterLevelScreen(World& world) {
    world.RegisterScene("Gameplay", BuildGameplay);
    TapPaths::Add(world, "LevelScreen",
                  {LevelScreenTaps::SKIP, LevelScreenTaps::HINT, LevelScreenTaps::LEVELS,
                   LevelScreenTaps::RESTART, LevelScreenTaps::UNDO});
    RunReport::Of(world).Register("interface", InterfaceSection);
    RunReport::Of(world).Register("controls", ControlsSection);
}

}  // namespace content
