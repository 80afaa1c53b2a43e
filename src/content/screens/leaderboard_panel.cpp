// The leaderboard strip of the win panel (see leaderboard_panel.h). Canvas units of the
// 1080 x 1920 portrait reference.
#include "content/screens/leaderboard_panel.h"

#include "content/art/flags.h"
#include "content/palette.h"
#include "content/ui_builder.h"
#include "engine/platform/application.h"
#include "engine/platform/run_report.h"
#include "engine/ui/animator.h"
#include "engine/ui/rect_mask.h"
#include "game/progression/leaderboard.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {

constexpr float kRowHeight = 80;
constexpr float kWindowHeight = 3 * kRowHeight;
constexpr float kStripY = 12;       // the strip's foot above the screen's foot
// The strip is 318 tall, so at -340 its top is 22 below the screen's foot and nothing of it shows.
constexpr float kStripAway = -340;  // below the screen, where it rises from
constexpr float kClimbTime = 1.3f;

// The list's offset that puts row `row` in the middle of the window.
float ContentYFor(int row) {
    // Row 5 gives 400 + 40 - 120 = 320: the row's centre is 440 below the list's top, and moving
    // the list up by 320 brings it to 120, the window's middle. Row 0 gives -80, which leaves one
    // row of space above the list.
    return row * kRowHeight + kRowHeight / 2 - kWindowHeight / 2;
}

// The rows are written into the clips' keys here, so a later change to the board's positions does
// not alter the climb. "Show" raises the strip and holds the list at the start row; "Play" waits
// for the "play" trigger and scrolls to the end row.
std::shared_ptr<AnimatorController> StripController(int fromRow, int toRow) {
    auto show = std::make_shared<AnimationClip>();
    show->name = "Show";
    show->AddTrack(
        "", AnimProperty::AnchoredPosition,
        {{0, Vector4(0, kStripAway, 0, 0), Ease::OutBack}, {0.4f, Vector4(0, kStripY, 0, 0)}});
    show->AddTrack("Window/Content", AnimProperty::AnchoredPosition,
                   {{0, Vector4(0, ContentYFor(fromRow), 0, 0)}});
    show->AddEvent(0.55f, "GoUp");

    auto play = std::make_shared<AnimationClip>();
    play->name = "Play";
    // The first key repeats the offset held by "Show", so the list does not jump when the states
    // change; it rests for 0.15 s before the climb.
    play->AddTrack("Window/Content", AnimProperty::AnchoredPosition,
                   {{0, Vector4(0, ContentYFor(fromRow), 0, 0)},
                    {0.15f, Vector4(0, ContentYFor(fromRow), 0, 0), Ease::InOutQuad},
                    {kClimbTime, Vector4(0, ContentYFor(toRow), 0, 0)}});
    play->AddTrack("Window/Player", AnimProperty::LocalScale,
                   {{0, Vector4(1, 1, 1, 0), Ease::OutQuad},
                    {0.15f, Vector4(1.03f, 1.03f, 1, 0), Ease::InOutQuad},
                    {kClimbTime - 0.1f, Vector4(1.03f, 1.03f, 1, 0), Ease::OutBack},
                    {kClimbTime + 0.2f, Vector4(1, 1, 1, 0)}});
    // The player's score counts up with the climb.
    for (int i = 1; i <= 10; ++i) {
        // Ten events split the climb evenly: i = 1 fires at 0.265 s with 0.1, i = 10 at 1.3 s with
        // 1. The fraction is set on events.back(), so it must follow its AddEvent directly.
        play->AddEvent(0.15f + (kClimbTime - 0.15f) * static_cast<float>(i) / 10, "OnStarIncrease");
        play->events.back().floatParameter = static_cast<float>(i) / 10;
    }
    play->AddEvent(kClimbTime, "AllRankUp");

    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Show", show).AddState("Play", play);
    controller->AddTransition("Show", "Play", "play");
    return controller;
}

// One row: rank, flag, name, score, laid out left to right.
game::RankItemView& BuildRow(GameObject& parent, const std::string& name, float y, Color top,
                             Color bottom, Color ink, float width, float height) {
    GameObject& row = ui::Box(parent, name, {0.5f, 1}, {0, y}, {width, height});
    ui::Plate(row, top, 22, bottom).shadow.enabled = false;
    game::RankItemView& view = row.AddComponent<game::RankItemView>();
    GameObject& rank = ui::Box(row, "Rank", {0, 0.5f}, {18, 0}, {200, height});
    view.rankText = &ui::Label(rank, "#1", 38, ink, TextAnchor::MiddleLeft);
    GameObject& flag = ui::Centered(row, "Flag", {0, 0.5f}, {262, 0}, {78, 52});
    UiImage& flagImage = ui::Sprite(flag, "");
    flagImage.preserveAspect = true;
    view.flagImage = &flagImage;
    GameObject& who = ui::Box(row, "Name", {0, 0.5f}, {318, 0}, {400, height});
    // The object's name also acts as a switch: only the row called "Player" passes true as the
    // last argument. The same name is in the "Window/Player" animation path.
    view.nameText = &ui::Label(who, "", 36, ink, TextAnchor::MiddleLeft, name == "Player");
    GameObject& score = ui::Box(row, "Score", {1, 0.5f}, {-22, 0}, {200, height});
    view.scoreText = &ui::Label(score, "0", 36, ink, TextAnchor::MiddleRight);
    return view;
}

nlohmann::ordered_json LeaderboardSection(World&) {
    const PrefStore& prefs = Prefs();
    auto stored = [&](const char* key) -> nlohmann::ordered_json {
        // A key that was never stored gives null, which keeps it apart from a stored 0.
        if (!prefs.HasKey(key)) return nullptr;
        return prefs.GetInt(key, 0);
    };
    nlohmann::ordered_json climbs = nlohmann::ordered_json::array();
    for (const game::Leaderboard::Climb& c : game::Leaderboard::Climbs())
        climbs.push_back({{"from", c.fromRank},
                          {"to", c.toRank},
                          {"amount", c.amount},
                          {"completed", c.completed}});
    return {{"rank", stored(game::Leaderboard::PLAYER_RANK_KEY)},
            {"score", stored(game::Leaderboard::PLAYER_SCORE_KEY)},
            {"climbs", std::move(climbs)}};
}

}  // namespace

GameObject& BuildLeaderboard(GameObject& win) {
    // The height of 318 is the sum of its parts: 12 below the window, 240 for the window, 56 for
    // the title and 10 above it.
    GameObject& strip = ui::Box(win, "Leaderboard", {0.5f, 0}, {0, kStripY}, {1000, 318});
    ui::Plate(strip, Color::Rgb(0x2a2140, 0.86f), 40, Color::Rgb(0x3d2c5e, 0.9f));
    Animator& animator = strip.AddComponent<Animator>();
    game::Leaderboard& board = strip.AddComponent<game::Leaderboard>();
    // The board was added just above, so the clips are built from the positions it has on
    // creation.
    animator.controller = StripController(board.fromPosition, board.toPosition);
    board.animator = &animator;
    for (std::string_view code : FlagCodes()) board.flags.push_back(FlagSprite(code));

    GameObject& cup = ui::Centered(strip, "Cup", {0, 1}, {58, -38}, {62, 62});
    ui::Sprite(cup, "trophy");
    GameObject& title = ui::Box(strip, "Title", {0, 1}, {100, -10}, {500, 56});
    ui::Label(title, "LEADERBOARD", 40, pal::kUiGold, TextAnchor::MiddleLeft);

    GameObject& window = ui::Box(strip, "Window", {0.5f, 0}, {0, 12}, {960, kWindowHeight});
    window.AddComponent<RectMask>();
    GameObject& content =
        ui::Box(window, "Content", {0.5f, 1}, {0, ContentYFor(board.fromPosition)},
                {960, kRowHeight * LEADERBOARD_ROWS});
    for (int i = 0; i < LEADERBOARD_ROWS; ++i) {
        const bool even = i % 2 == 0;
        // Row i is 72 tall and starts 4 below its 80 unit slot, so its centre matches the one
        // ContentYFor assumes: for i = 2 it spans 164 to 236, with its centre at 200.
        BuildRow(content, "Row " + std::to_string(i + 1), -i * kRowHeight - 4,
                 Color::Rgb(even ? 0xfffaf0 : 0xf3eefb), Color::Rgb(even ? 0xfff1dc : 0xe9e1f6),
                 pal::kUiInk, 930, kRowHeight - 8);
    }
    board.content = &content;
    // The player's row, in the middle of the window and over the list.
    game::RankItemView& me =
        BuildRow(window, "Player", -(kWindowHeight - (kRowHeight + 6)) / 2, Color::Rgb(0xffe27a),
                 Color::Rgb(0xffb52e), Color::Rgb(0x5a2d00), 920, kRowHeight + 6);
    // The player's row is a child of the window, not of the list, so it stays put while the list
    // scrolls behind it. At y = -77 and 86 tall it is centred at 120, where the climb also brings
    // the end row.
    if (Text* name = me.nameText.Get()) name->text = "YOU";
    if (UiImage* flag = me.flagImage.Get()) flag->sprite = PLAYER_FLAG;
    board.playerRankItem = &me;
    // The strip is handed back hidden; the caller has to activate it.
    strip.SetActive(false);
    return strip;
}

void RegisterLeaderboard(World& world) {
    RunReport::Of(world).Register("leaderboard", LeaderboardSection);
}

}  // namespace content
