// The level select's recipe (see level_select.h for the layout). Sizes are canvas units
// of the 1080 x 1920 portrait reference.
#include "content/screens/level_select.h"

#include "content/level_builder.h"
#include "content/palette.h"
#include "content/tap_paths.h"
#include "content/ui_builder.h"
#include "engine/platform/run_report.h"
#include "engine/ui/legacy_animation.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/anti_double_click.h"
#include "game/core/level_progress.h"
#include "game/ui/level_button.h"
#include "game/ui/level_select.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {

// Chapters, the star-dot levels and the rounding up in BuildList all follow from this. The row
// centring (- 2) and the "0 / 15" text in BuildChapter are written for a count of five and have to
// change with it.
constexpr int kPerChapter = game::LevelSelect::PER_CHAPTER;  // as the chapter bar's dots
constexpr float kChapterStep = 372;  // from one chapter card's top to the next
constexpr float kCardHeight = 340;
constexpr Vector2 kButtonSize{170, 196};
constexpr float kButtonSpacing = 188;

const Color kCurrentTop = Color::Rgb(0xffd24a);
const Color kCurrentBottom = Color::Rgb(0xff8f1f);
const Color kStarDotTop = Color::Rgb(0xa98bff);
const Color kStarDotBottom = Color::Rgb(0x6a44e6);
const Color kLockedTop = Color::Rgb(0xe6e1ee);
const Color kLockedBottom = Color::Rgb(0xcfc8dc);

// The current level's halo: breathing in and out every 1.6 s.
ClipRef HaloPulse() {
    // Built on the first call and then shared by every halo, so no button should change it. The
    // last key repeats the first, so the loop restarts without a jump.
    static const ClipRef clip = [] {
        auto c = std::make_shared<AnimationClip>();
        c->name = "Pulse";
        c->wrapMode = WrapMode::Loop;
        c->AddTrack("", AnimProperty::LocalScale,
                    {{0, Vector4(0.9f, 0.9f, 1, 0), Ease::InOutSine},
                     {0.8f, Vector4(1.08f, 1.08f, 1, 0), Ease::InOutSine},
                     {1.6f, Vector4(0.9f, 0.9f, 1, 0)}});
        return c;
    }();
    return clip;
}

// One look of a level button: a rounded plate filling the button.
GameObject& Look(GameObject& button, const char* name, Color top, Color bottom, Color outline) {
    GameObject& look = ui::Fill(button, name);
    UiImage& plate = ui::Plate(look, top, 44, bottom);
    plate.outlineColor = outline;
    plate.outlineWidth = 6;
    return look;
}

// Builds one button under the content, not under its card: LevelSelectTaps::Level counts on that
// path. Children draw in the order they are made, so the looks come first, then the badge, the
// number and the stars on top of them.
void BuildLevelButton(GameObject& content, game::LevelSelect& select, const LevelDesign& design,
                      Vector2 centre) {
    // Levels 5, 10, 15 and so on. This goes by the level's number, while BuildChapter groups by
    // place in the list, so the purple button ends its row only as long as the numbers run 1, 2, 3
    // in list order.
    const bool starDot = design.number % kPerChapter == 0;
    GameObject& go = ui::Centered(content, "Level " + std::to_string(design.number), {0.5f, 1},
                                  centre, kButtonSize);
    // The button's own image: an invisible hit area over the whole button.
    UiImage& hit = go.AddComponent<UiImage>();
    hit.color = Color{1, 1, 1, 0};
    Button& button = go.AddComponent<Button>();
    button.targetGraphic = &hit;
    game::LevelButton& level = go.AddComponent<game::LevelButton>();
    level.number = design.number;
    level.levelId = design.id;
    level.select = &select;
    button.onClick.AddListener(level, &game::LevelButton::Choose);
    go.AddComponent<game::AntiDoubleClick>();  // one level started per tap

    // All three looks are built and none is switched off here; LevelButton gets a reference to
    // each, so the choice between them is left to it.
    level.wonLook =
        starDot ? &Look(go, "Won", kStarDotTop, kStarDotBottom, Color{1, 1, 1, 0.7f})
                : &Look(go, "Won", pal::kUiWhite, Color::Rgb(0xf4ecff), Color::Rgb(0xd9cfe8));
    // The current level glows softly behind its orange plate.
    GameObject& current = ui::Fill(go, "Current");
    // At 400 x 420 the halo reaches far past the 170 x 196 button, and it is made before the plate
    // so that the plate covers its middle.
    GameObject& halo = ui::Centered(current, "Halo", {0.5f, 0.5f}, {0, 0}, {400, 420});
    ui::Sprite(halo, "glow", Color::Rgb(0xffd24a, 0.85f));
    LegacyAnimation& pulse = halo.AddComponent<LegacyAnimation>();
    pulse.AddClip(HaloPulse());
    pulse.clip = "Pulse";
    Look(current, "Plate", kCurrentTop, kCurrentBottom, pal::kUiWhite);
    level.currentLook = &current;
    GameObject& locked = Look(go, "Locked", kLockedTop, kLockedBottom, Color::Rgb(0xbdb4cc));
    ui::Sprite(ui::Centered(locked, "Lock", {0.5f, 0.5f}, {0, 0}, {96, 96}), "lock");
    level.lockedLook = &locked;
    if (starDot) {
        GameObject& badge = ui::Centered(go, "Badge", {1, 1}, {-14, -14}, {66, 66});
        ui::Sprite(badge, "star");
    }

    GameObject& number = ui::Box(go, "Number", {0.5f, 0.5f}, {0, 30}, {160, 100});
    Text& digits =
        ui::Label(number, std::to_string(design.number), 76, starDot ? pal::kUiWhite : pal::kUiInk);
    digits.shadow.enabled = starDot;
    digits.shadow.offset = {0, -3};
    digits.shadow.color = Color{0, 0, 0, 0.25f};
    level.numberLabel = &number;

    GameObject& row = ui::Box(go, "Stars", {0.5f, 0}, {0, 28}, {150, 48});
    // Left to right at x = -46, 0 and 46, so slots 46 wide stand edge to edge. Each gold star lies
    // over its empty one, and starFills keeps the order: entry 0 is the left star.
    for (int i = 0; i < 3; ++i) {
        GameObject& slot = ui::Centered(row, "Star " + std::to_string(i + 1), {0.5f, 0.5f},
                                        {(i - 1) * 46.0f, 0}, {46, 46});
        ui::Sprite(slot, "star_empty");
        GameObject& fill = ui::Fill(slot, "Fill");
        ui::Sprite(fill, "star");
        level.starFills.emplace_back(&fill);
    }
    level.starRow = &row;
    select.buttons.emplace_back(&level);
}

// first is the list index of the chapter's first level and has to be a multiple of kPerChapter.
// Index 5 gives 5 / 5 + 1 = chapter 2, whose card starts at -24 - 372 = -396, measured down from
// the content's top.
void BuildChapter(GameObject& content, game::LevelSelect& select,
                  const std::vector<LevelDesign>& levels, size_t first) {
    const int chapter = static_cast<int>(first) / kPerChapter + 1;
    const float top = -24 - static_cast<float>(chapter - 1) * kChapterStep;
    GameObject& card = ui::Box(content, "Chapter " + std::to_string(chapter), {0.5f, 1}, {0, top},
                               {1000, kCardHeight});
    ui::Plate(card, pal::kUiCard, 56, pal::kUiCardBottom);
    GameObject& title = ui::Box(card, "Title", {0, 1}, {56, -28}, {600, 80});
    RectTransform::Of(title).SetPivot({0, 1});
    ui::Label(title, "CHAPTER " + std::to_string(chapter), 52, pal::kUiInkSoft,
              TextAnchor::MiddleLeft);
    // The chapter's stars at the card's top right: "n / 15" and a star.
    GameObject& tally = ui::Box(card, "Stars", {1, 1}, {-44, -28}, {300, 80});
    RectTransform::Of(tally).SetPivot({1, 1});
    ui::Sprite(ui::Centered(tally, "Icon", {1, 0.5f}, {-32, 0}, {64, 64}), "star");
    GameObject& count = ui::Box(tally, "Count", {1, 0.5f}, {-74, 0}, {226, 80});
    RectTransform::Of(count).SetPivot({1, 0.5f});
    // One label per chapter, so entry n - 1 belongs to chapter n. The starting text stands for
    // five levels of three stars.
    select.chapterStars.emplace_back(
        &ui::Label(count, "0 / 15", 48, pal::kUiInkSoft, TextAnchor::MiddleRight));
    // Stopping at the end of the list allows a short last chapter: with 12 levels the third one
    // gets only indexes 10 and 11, at the left of its row.
    for (size_t i = first; i < levels.size() && i < first + kPerChapter; ++i) {
        // Columns 0 to 4 land at x = -376, -188, 0, 188 and 376.
        const float x = (static_cast<float>(i - first) - 2) * kButtonSpacing;
        BuildLevelButton(content, select, levels[i], {x, top - 212});
    }
}

// The height of 330 has to agree with the -330 in BuildList, or the list would slide under the
// header or leave a gap.
GameObject& BuildHeader(GameObject& canvas, game::LevelSelect& select) {
    GameObject& header = ui::Box(canvas, "Header", {0.5f, 1}, {0, 0}, {1080, 330});
    RectTransform::Of(header).SetPivot({0.5f, 1});
    GameObject& title = ui::Box(header, "Title", {0.5f, 1}, {0, -70}, {800, 150});
    ui::HeadLabel(title, "LEVELS", 124);
    GameObject& chip = ui::Centered(header, "Stars", {0.5f, 1}, {0, -262}, {340, 92});
    ui::Plate(chip, pal::kUiChip, 46).shadow.enabled = false;
    ui::Sprite(ui::Centered(chip, "Icon", {0, 0.5f}, {40, 0}, {110, 110}), "star");
    GameObject& amount = ui::Box(chip, "Amount", {0.5f, 0.5f}, {34, 0}, {250, 92});
    Text& t = ui::Label(amount, "0 / 0", 52, pal::kUiWhite);
    t.shadow.enabled = true;
    t.shadow.offset = {0, -3};
    t.shadow.color = Color{0, 0, 0, 0.3f};
    select.starsText = &t;
    return header;
}

void BuildClose(GameObject& canvas, game::LevelSelect& select) {
    GameObject& go = ui::Centered(canvas, "Close", {1, 1}, {-110, -130}, {140, 140});
    UiImage& disc = ui::Panel(go, Color::Rgb(0xff7a8a), 70, Color::Rgb(0xe8435a));
    disc.outlineColor = Color{1, 1, 1, 0.85f};
    disc.outlineWidth = 6;
    Button& button = go.AddComponent<Button>();
    button.targetGraphic = &disc;
    button.onClick.AddListener(select, &game::LevelSelect::Close);
    go.AddComponent<game::AntiDoubleClick>();
    GameObject& mark = ui::Fill(go, "Mark");
    Text& x = ui::Label(mark, "X", 72, pal::kUiWhite);
    x.shadow.enabled = true;
    x.shadow.offset = {0, -3};
    x.shadow.color = Color{0, 0, 0, 0.25f};
}

// The list fills the canvas except for the top 330, and is both the viewport and the mask. The
// content hangs from the list's top centre, so chapters are placed with negative y and more levels
// only make it grow downwards.
void BuildList(GameObject& canvas, game::LevelSelect& select) {
    const std::vector<LevelDesign>& levels = Levels();
    // Under the header, down to the foot of the screen.
    GameObject& list = ui::Rect(canvas, "List", {0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, -330});
    list.AddComponent<RectMask>();
    ScrollRect& scroll = list.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    // Rounds up: 12 levels give (12 + 4) / 5 = 3 chapters, 10 give 2, and an empty list gives 0.
    const int chapters = (static_cast<int>(levels.size()) + kPerChapter - 1) / kPerChapter;
    // The 24 is the top margin BuildChapter starts from. Three chapters make 24 + 3 x 372 + 40 =
    // 1180, while the last card ends at 24 + 2 x 372 + 340 = 1108, so 72 stay free at the foot.
    const float height = 24 + static_cast<float>(chapters) * kChapterStep + 40;
    GameObject& content =
        ui::Rect(list, "Content", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1040, height});
    scroll.content = &RectTransform::Of(content);
    scroll.viewport = &RectTransform::Of(list);
    select.scroll = &scroll;
    for (size_t first = 0; first < levels.size(); first += kPerChapter)
        BuildChapter(content, select, levels, first);
}

// The component is added before the parts are built, because each builder stores its references in
// it. The list is made before the header and the close button, so those two draw over it.
void BuildLevelSelect(Scene&) {
    GameObject& canvas = ui::MakeCanvas("LevelSelect", 40);
    game::LevelSelect& select = canvas.AddComponent<game::LevelSelect>();
    UiImage& backdrop = canvas.AddComponent<UiImage>();
    backdrop.color = pal::kSky;
    backdrop.gradientBottom = pal::kSkyBottom;
    ui::SwallowPresses(canvas);
    BuildList(canvas, select);
    BuildHeader(canvas, select);
    BuildClose(canvas, select);
}

nlohmann::ordered_json LevelSelectSection(World& world) {
    game::LevelSelect* select = world.FindObjectOfType<game::LevelSelect>();
    // When closed, the section has this one key, so a reader has to check it before asking for the
    // others.
    if (!select) return {{"open", false}};
    nlohmann::ordered_json out;
    out["open"] = true;
    const ScrollRect* scroll = select->scroll.Get();
    out["position"] = scroll ? scroll->verticalNormalizedPosition() : 1.0f;
    out["current"] = select->shownCurrent();
    out["leavingFor"] = select->leavingFor();
    out["closing"] = select->closing();
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    // References that no longer lead to a button are skipped, so find an entry by its number and
    // not by its place in the array.
    for (const Ref<game::LevelButton>& ref : select->buttons)
        if (const game::LevelButton* b = ref.Get())
            buttons.push_back({{"number", b->number},
                               {"look", game::LevelButtonLookName(b->look())},
                               {"stars", b->stars()}});
    out["buttons"] = buttons;
    return out;
}

}  // namespace

// The path is made of the object names given in BuildLevelSelect, BuildList and BuildLevelButton;
// renaming one of them there breaks it. The number isn't checked against the level list.
std::string LevelSelectTaps::Level(int number) {
    return "LevelSelect/List/Content/Level " + std::to_string(number);
}

void RegisterLevelSelect(World& world) {
    // The scene is registered as Home, while its canvas, and so the start of its tap paths, is
    // called LevelSelect.
    world.RegisterScene("Home", BuildLevelSelect);
    TapPaths::Add(world, "LevelSelect", {LevelSelectTaps::CLOSE, LevelSelectTaps::FIRST_LEVEL});
    RunReport::Of(world).Register("levelSelect", LevelSelectSection);
}

GameObject& BuildLevelSelectButton(GameObject& hud) {
    // At the chapter bar's left end (the hint stands at its right).
    GameObject& go = ui::Centered(hud, "Levels", {0, 1}, {54, -320}, {92, 92});
    UiImage& disc = ui::Panel(go, pal::kUiBlueTop, 46, pal::kUiBlueBottom);
    disc.outlineColor = Color{1, 1, 1, 0.85f};
    disc.outlineWidth = 5;
    Button& button = go.AddComponent<Button>();
    button.targetGraphic = &disc;
    // The click goes to a component on the button itself, since the select's own component is made
    // only when its scene is built.
    game::LevelSelectButton& opener = go.AddComponent<game::LevelSelectButton>();
    button.onClick.AddListener(opener, &game::LevelSelectButton::Open);
    go.AddComponent<game::AntiDoubleClick>();
    ui::Sprite(ui::Centered(go, "Icon", {0.5f, 0.5f}, {0, 0}, {66, 66}), "levels");
    return go;
}

}  // namespace content
