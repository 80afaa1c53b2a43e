// The chest room's layout (see chest_room_screen.h for the parts). Sizes are canvas
// units of the 1080 x 1920 portrait reference; the prize rules are ChestRoom's.
#include "content/screens/chest_room_screen.h"

#include "content/layers.h"
#include "content/palette.h"
#include "content/tap_paths.h"
#include "content/ui_builder.h"
#include "engine/graphics/camera.h"
#include "engine/platform/run_report.h"
#include "game/core/anti_double_click.h"
#include "game/core/background_music.h"
#include "game/core/music_zone.h"
#include "game/core/profile.h"
#include "game/core/scene_master.h"
#include "game/progression/chest_room.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {

// The header fades from kRoomTop to kRoomBottom and the chests panel starts at kRoomBottom, so the
// two read as one backdrop around the showcase. kShowTop and kShowBottom are the camera's clear
// colours.
const Color kRoomTop = Color::Rgb(0x7b4fd6);
const Color kRoomBottom = Color::Rgb(0x4a2a9e);
const Color kShowTop = Color::Rgb(0x9b7bf0);
const Color kShowBottom = Color::Rgb(0xffd6a8);
const Color kPink = Color::Rgb(0xff7bb0);
const Color kPinkDeep = Color::Rgb(0xe2407f);

// The showcase's 3D stage, far below the arena where no level camera looks.
const Vector3 kStageAt{0, -100, 0};
// On a 1920 high canvas the header, showcase and grid take 600 + 420 + (3 x 205 + 40) = 1675, and
// the button strip takes the lowest 230 (220 plus its offset of 10). That leaves 15 units between
// grid and buttons, so raising one height means lowering another.
constexpr float kHeaderHeight = 600;
constexpr float kShowcaseHeight = 420;
constexpr float kButtonsHeight = 220;
constexpr float kCellWidth = 320;
constexpr float kCellHeight = 205;

// The room's camera: it clears the whole screen in the room's colours (so the level
// never shows through the showcase) and draws only the interface layer, where the prize
// model stands; the model sits where the showcase window is (its centre is 0.156 of the
// half-height above the screen's centre).
void BuildStage(game::ChestRoom& room) {
    // The stage is a root object, not a child of the canvas: it is placed in world units and the
    // canvas's SetActive does not switch it.
    GameObject& stage = GameObject::Create("PrizeStage");
    stage.transform().localPosition = kStageAt;
    GameObject& holder = GameObject::Create("Preview", &stage.transform());
    // The holder's layer must be the one in the camera's cullingMask, or it would not be drawn.
    // The camera stands at the stage's origin, so z = 4 keeps the holder within the clip range of
    // 0.1 to 20.
    holder.layer = LAYER_UI;
    holder.transform().localPosition = {0, 0.02f, 4};
    holder.transform().localScale = Vector3(1.6f);
    holder.transform().SetLocalEulerAngles({0, 210, 0});
    room.previewWraper = &holder;

    GameObject& cam = GameObject::Create("PrizeCamera", &stage.transform());
    Camera& c = cam.AddComponent<Camera>();
    c.depth = 10;
    c.lens.fieldOfView = 30;
    c.lens.nearClip = 0.1f;
    c.lens.farClip = 20;
    c.cullingMask = Mask(LAYER_UI);
    c.clear = ClearMode::VerticalGradient;
    c.background = kShowTop;
    c.backgroundBottom = kShowBottom;
}

void BuildHeader(GameObject& canvas, game::ChestRoom& room) {
    GameObject& header =
        ui::Rect(canvas, "Header", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kHeaderHeight});
    ui::Panel(header, kRoomTop, 0, kRoomBottom).shadow.enabled = false;
    GameObject& title = ui::Box(header, "Title", {0.5f, 1}, {0, -185}, {960, 140});
    ui::HeadLabel(title, "BONUS CHESTS", 104);

    GameObject& coins = ui::Centered(header, "Coins", {1, 1}, {-210, -105}, {300, 96});
    ui::Plate(coins, pal::kUiChip, 48).shadow.enabled = false;
    ui::Sprite(ui::Centered(coins, "Icon", {0, 0.5f}, {30, 0}, {124, 124}), "coin");
    GameObject& amount = ui::Box(coins, "Amount", {0.5f, 0.5f}, {40, 0}, {200, 96});
    room.gemText = &ui::Label(amount, "0", 58, pal::kUiWhite);

    GameObject& slot = ui::Centered(header, "KeySlot", {0.5f, 1}, {0, -440}, {200, 200});
    ui::Plate(slot, Color::Rgb(0xffffff, 0.18f), 100).shadow.enabled = false;
    room.key = &ui::Sprite(ui::Centered(slot, "Key", {0.5f, 0.5f}, {0, 0}, {160, 160}), "key");
}

void BuildShowcase(GameObject& canvas, game::ChestRoom& room) {
    // The showcase gets no background panel: the camera's gradient and the model show through the
    // gap between the header and the chests panel. A panel added here would cover the model.
    GameObject& show =
        ui::Box(canvas, "Showcase", {0.5f, 1}, {0, -kHeaderHeight}, {1080, kShowcaseHeight});
    GameObject& ribbon = ui::Centered(show, "Ribbon", {0.5f, 1}, {0, -48}, {420, 84});
    ui::Plate(ribbon, pal::kUiGold, 42, pal::kUiGoldInk);
    ui::Label(ribbon, "BEST PRIZE", 46, pal::kUiWhite);

    // The coin pile, when the best prize is coins.
    GameObject& pile = ui::Centered(show, "Coins", {0.5f, 0.5f}, {0, -30}, {520, 260});
    // Subtracting 2 centres the five coins: x runs -124, -62, 0, 62, 124, and the odd ones sit 40
    // higher (coin i = 1 is at -62, 50). At 130 wide and 62 apart they overlap into a pile.
    for (int i = 0; i < 5; ++i) {
        const float x = (static_cast<float>(i) - 2) * 62;
        const float y = i % 2 ? 40.0f : 0.0f;
        ui::Sprite(ui::Centered(pile, "Coin " + std::to_string(i + 1), {0.5f, 0.5f}, {x, y + 10},
                                {130, 130}),
                   "coin");
    }
    GameObject& upTo = ui::Centered(pile, "Amount", {0.5f, 0}, {0, 10}, {520, 70});
    Text& upToText = ui::Label(upTo, "UP TO 1000", 52, pal::kUiWhite);
    upToText.outline = true;
    upToText.outlineColor = pal::kUiGoldInk;
    upToText.outlineWidth = 4;
    // Only the pile is handed to the room; the amount is its child, so both are shown and hidden
    // together.
    room.gemsModel = &pile;
}

// One chest: its six parts in the order ChestItemView addresses them.
void BuildChest(GameObject& grid, game::ChestRoom& room, int index) {
    // Index 5 gives column 2 and row 1, so "Chest 6" is centred at x = (2 - 1) x 320 = 320 and y =
    // -205 x 1.5 - 20 = -327.5. The 20 is half of the 40 added to the grid's height, which leaves
    // equal margins above and below the rows.
    const int col = index % 3, row = index / 3;
    GameObject& cell = ui::Centered(grid, "Chest " + std::to_string(index + 1), {0.5f, 1},
                                    {(static_cast<float>(col) - 1) * kCellWidth,
                                     -kCellHeight * (static_cast<float>(row) + 0.5f) - 20},
                                    {kCellWidth, kCellHeight});
    // Creation order fixes the child positions: Special 0, Chest 1, Coins 2, Item 3, Video 4,
    // VideoSparkle 5. A part inserted between them would shift the later ones under the view.
    game::ChestItemView& view = cell.AddComponent<game::ChestItemView>();

    GameObject& special = ui::Centered(cell, "Special", {0.5f, 0.5f}, {0, 0}, {300, 300});
    ui::Sprite(special, "glow", pal::kUiGold);
    ui::Sprite(ui::Centered(special, "Star", {0.5f, 0.5f}, {-92, 62}, {62, 62}), "star");
    special.SetActive(false);

    GameObject& closed = ui::Centered(cell, "Chest", {0.5f, 0.5f}, {0, 4}, {196, 196});
    UiImage& closedImage = ui::Sprite(closed, "chest");
    closedImage.raycastTarget = true;
    Button& tap = closed.AddComponent<Button>();
    tap.targetGraphic = &closedImage;
    // All nine chests share one handler on the room; the view passed along tells it which chest
    // was tapped.
    tap.onClick.AddListener(room, &game::ChestRoom::OpenChest, &view);
    closed.AddComponent<game::AntiDoubleClick>();  // one key spent per tap

    // "Coins" and "Item" are the two opened looks of the cell, each with its own open chest
    // picture. Both start hidden, so a new cell shows the closed chest.
    GameObject& coins = ui::Fill(cell, "Coins");
    GameObject& amount = ui::Centered(coins, "Amount", {0.5f, 0}, {0, 22}, {300, 64});
    Text& amountText = ui::Label(amount, "0", 54, pal::kUiWhite);
    amountText.outline = true;
    amountText.outlineColor = pal::kUiGoldInk;
    amountText.outlineWidth = 4;
    ui::Sprite(ui::Centered(coins, "Open", {0.5f, 0.5f}, {0, 24}, {176, 176}), "chest_open");
    ui::Sprite(ui::Centered(coins, "Coin", {0.5f, 0.5f}, {0, 52}, {92, 92}), "coin");
    coins.SetActive(false);

    GameObject& item = ui::Fill(cell, "Item");
    ui::Sprite(ui::Centered(item, "Model", {0.5f, 0.5f}, {0, 52}, {110, 110}), "star");
    ui::Sprite(ui::Centered(item, "Open", {0.5f, 0.5f}, {0, 4}, {176, 176}), "chest_open");
    GameObject& caption = ui::Centered(item, "Caption", {0.5f, 0}, {0, 22}, {300, 64});
    Text& captionText = ui::Label(caption, "NEW SKIN", 46, pal::kUiWhite);
    captionText.outline = true;
    captionText.outlineColor = kPinkDeep;
    captionText.outlineWidth = 4;
    item.SetActive(false);

    // The button's left edge is 56 right of the cell's centre while the closed chest reaches 98,
    // so the two overlap. Being made after the chest puts the button on top, where it gets the
    // press. The radius of 46 is half its side, which makes it round.
    GameObject& video = ui::Centered(cell, "Video", {1, 0}, {-58, 40}, {92, 92});
    UiImage& videoImage = ui::Panel(video, kPink, 46, kPinkDeep);
    videoImage.outlineColor = Color{1, 1, 1, 0.7f};
    videoImage.outlineWidth = 4;
    ui::Sprite(ui::Centered(video, "Icon", {0.5f, 0.5f}, {0, 0}, {70, 70}), "film");
    Button& watch = video.AddComponent<Button>();
    watch.targetGraphic = &videoImage;
    watch.onClick.AddListener(room, &game::ChestRoom::OpenChestByRV, &view);
    video.AddComponent<game::AntiDoubleClick>();  // one video per tap

    // A sparkle on each video button, until the first chest is opened by a video.
    ui::Sprite(ui::Centered(cell, "VideoSparkle", {1, 0}, {-22, 78}, {44, 44}), "star");
}

void BuildChests(GameObject& canvas, game::ChestRoom& room) {
    const float top = kHeaderHeight + kShowcaseHeight;
    // From the showcase down to the screen's foot, whatever the screen's height.
    GameObject& panel = ui::Fill(canvas, "ChestsPanel");
    // The panel is 1020 shorter than the canvas and its centre lies 510 lower, so its top edge
    // stays at 1020 and its foot on the canvas's foot. At a height of 1920 it is 900 tall, at 2400
    // it is 1380.
    ui::SetRect(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -top / 2}, {0, -top});
    ui::Panel(panel, kRoomBottom, 0, Color::Rgb(0x2e1a6e)).shadow.enabled = false;
    GameObject& grid =
        ui::Box(canvas, "Chests", {0.5f, 1}, {0, -top}, {3 * kCellWidth, 3 * kCellHeight + 40});
    // The grid is sized for three rows of three, so a CHEST_COUNT above 9 would run past its foot.
    for (int i = 0; i < CHEST_COUNT; ++i) BuildChest(grid, room, i);
    room.chestWraper = &grid.transform();
}

void BuildButtons(GameObject& canvas, game::ChestRoom& room) {
    // The strip hangs from the bottom edge while the grid hangs from the top, so extra height on a
    // taller screen opens between them.
    GameObject& strip =
        ui::Rect(canvas, "Buttons", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, kButtonsHeight});
    // The label is then made 90 narrower and moved 45 right, which insets its left side only: in
    // the 440 wide button it spans 90 to 440 and its middle moves from 220 to 265.
    Button& more = ui::PillButton(strip, "MoreKey", "GET KEY", {0.5f, 0.5f}, {-250, 0}, {440, 150},
                                  pal::kUiGreenTop, pal::kUiGreenBottom);
    // The caption moves right to make room for the film icon.
    if (Transform* label = more.transform().Find("Label"))
        ui::SetRect(label->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {45, 0}, {-90, 0});
    ui::Sprite(ui::Centered(more.gameObject(), "Icon", {0, 0.5f}, {78, 0}, {96, 96}), "film");
    more.onClick.AddListener(room, &game::ChestRoom::GetMoreKey);
    more.gameObject().AddComponent<game::AntiDoubleClick>();
    room.getMoreKeyButton = &more;
    Button& close = ui::PillButton(strip, "Close", "CONTINUE", {0.5f, 0.5f}, {250, 0}, {440, 150},
                                   pal::kUiBlueTop, pal::kUiBlueBottom);
    close.onClick.AddListener(room, &game::ChestRoom::Close);
    close.gameObject().AddComponent<game::AntiDoubleClick>();
    room.closeButton = &close;
    // The hint is centred across the same space as both buttons. The room gets pointers to all
    // three because they cannot be readable there together.
    GameObject& guide = ui::Centered(strip, "Guide", {0.5f, 0.5f}, {0, 0}, {1000, 120});
    Text& hint = ui::Label(guide, "Tap a chest to open it with your key!", 48, pal::kUiWhite);
    hint.wrap = true;
    room.guideText = &guide;
}

void BuildSurprise(GameObject& canvas, game::ChestRoom& room) {
    GameObject& pop = ui::Centered(canvas, "Surprise", {0.5f, 0.5f}, {0, 150}, {820, 300});
    ui::Sprite(ui::Centered(pop, "Glow", {0.5f, 0.5f}, {0, 0}, {1100, 700}), "glow", pal::kUiGold);
    ui::Panel(ui::Centered(pop, "Card", {0.5f, 0.5f}, {0, 0}, {820, 260}), kPink, 60, kPinkDeep);
    ui::HeadLabel(ui::Centered(pop, "Title", {0.5f, 0.5f}, {0, 0}, {800, 200}), "NEW SKIN!", 120);
    // The stars sit at x = -400 and 400, close to the card's edges at 410 on either side, so they
    // straddle them.
    for (int side : {-1, 1})
        ui::Sprite(ui::Centered(pop, side < 0 ? "Star L" : "Star R", {0.5f, 0.5f},
                                {side * 400.0f, 110}, {120, 120}),
                   "star");
    pop.SetActive(false);
    room.surprise = &pop;
}

void BuildChestRoom(Scene&) {
    GameObject& canvas = ui::MakeCanvas("ChestRoom", 40);
    // Built inactive so the room's first enable finds every part wired.
    canvas.SetActive(false);
    game::ChestRoom& room = canvas.AddComponent<game::ChestRoom>();
    canvas.AddComponent<game::MusicZone>().track = game::BackgroundMusic::BONUS_TRACK;
    // The catcher is made before the other children of the canvas, so it lies beneath them: their
    // buttons get a press first, and what misses them stops here. Its image has zero alpha and
    // serves only to be hit.
    GameObject& catcher = ui::Fill(canvas, "Catcher");
    catcher.AddComponent<UiImage>().color = Color{0, 0, 0, 0};
    ui::SwallowPresses(catcher);

    BuildStage(room);
    BuildHeader(canvas, room);
    BuildShowcase(canvas, room);
    BuildChests(canvas, room);
    BuildButtons(canvas, room);
    BuildSurprise(canvas, room);
    canvas.SetActive(true);
}

// Gives an object with a single key, {"skin": id} when the prize has an item and {"coins": amount}
// otherwise; the item wins even if gem is set.
nlohmann::ordered_json PrizeJson(const game::ChestRoom::ChestItemData& prize) {
    if (prize.itemId) return {{"skin", *prize.itemId}};
    return {{"coins", prize.gem}};
}

// lastVisit is read even when no visit was made, so it must point to a record from the start; the
// visit count decides whether bestPrize is null. "opened" is the length of the visit's prize list,
// not a separate counter, and without a profile "keys" is 0.
nlohmann::ordered_json ChestRoomSection(World& world) {
    using game::ChestRoom;
    nlohmann::ordered_json prizes = nlohmann::ordered_json::array();
    for (const auto& p : ChestRoom::lastVisit->prizes) prizes.push_back(PrizeJson(p));
    const game::Profile* profile = world.FindObjectOfType<game::Profile>(true);
    return {{"open", world.FindObjectOfType<ChestRoom>() != nullptr},
            {"visits", ChestRoom::visits.Get()},
            {"keys", profile ? profile->KeyAmount() : 0},
            {"opened", ChestRoom::lastVisit->prizes.size()},
            {"prizes", std::move(prizes)},
            {"bestPrize", ChestRoom::visits.Get() ? PrizeJson(ChestRoom::lastVisit->bestPrize)
                                                  : nlohmann::ordered_json(nullptr)},
            {"bestPrizeIndex", ChestRoom::lastVisit->bestPrizeIndex}};
}

}  // namespace

void RegisterChestRoomScreen(World& world) {
    world.RegisterScene(game::SceneName(game::SceneID::ChestRoom), BuildChestRoom);
    // The tap paths are plain strings built from object names, so renaming "Chests", "Chest 1",
    // "Video" or the buttons in the builders means changing ChestRoomTaps as well.
    for (const char* path : ChestRoomTaps::CHESTS) TapPaths::Add(world, "ChestRoom", {path});
    for (const char* path : ChestRoomTaps::VIDEOS) TapPaths::Add(world, "ChestRoom", {path});
    TapPaths::Add(world, "ChestRoom", {ChestRoomTaps::MORE_KEY, ChestRoomTaps::CLOSE});
    RunReport::Of(world).Register("chestRoom", ChestRoomSection);
}

}  // namespace content
