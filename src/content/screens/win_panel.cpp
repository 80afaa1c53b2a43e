#include "content/screens/win_panel.h"

#include "content/palette.h"
#include "content/screens/leaderboard_panel.h"
#include "content/screens/rate_prompt.h"
#include "content/tap_paths.h"
#include "content/ui_builder.h"
#include "game/core/anti_double_click.h"
#include "game/level/gameplay.h"
#include "game/level/level_stars.h"
#include "game/progression/chest_room_opener.h"
#include "game/progression/reward_progress.h"
#include "game/services/winmen.h"
#include "game/ui/collect_animation.h"
#include "game/ui/level_flow.h"
#include "game/ui/level_reward.h"
#include "game/ui/show_from_level.h"
#include "game/ui/win_stars.h"

namespace content {

using namespace engine;
namespace pal = palette;

void RegisterWinPanel(World& world) {
    TapPaths::Add(world, "WinPanel", {WinPanelTaps::NEXT, WinPanelTaps::REPLAY});
}

void BuildWinPanel(game::Gameplay& gp, game::LevelFlow& flow, GameObject& coinIcon) {
    // The canvas and the buttons carry the names of the tap paths: "WinPanel/Next" and
    // "WinPanel/Replay".
    GameObject& win = ui::MakeCanvas("WinPanel", 10);
    UiImage& dim = win.AddComponent<UiImage>();
    dim.color = pal::kUiDim;
    ui::SwallowPresses(win);

    // Laid out from the top of the card down.
    GameObject& card = ui::Box(win, "Card", {0.5f, 0.5f}, {0, -70}, {860, 1060});
    ui::Panel(card, pal::kUiCard, 64, pal::kUiCardBottom);
    // Three slots, the middle one raised and larger; the gold star in each fills when
    // earned (WinStars).
    game::WinStars& stars = win.AddComponent<game::WinStars>();
    for (int i = 0; i < 3; ++i) {
        const bool middle = i == 1;
        GameObject& slot = ui::Box(card, "Star " + std::to_string(i + 1), {0.5f, 1},
                                   {(i - 1) * 190.0f, middle ? 20.0f : -30.0f},
                                   middle ? Vector2(230, 230) : Vector2(170, 170));
        ui::Sprite(slot, "star_empty");
        GameObject& fill = ui::Fill(slot, "Fill");
        ui::Sprite(fill, "star");
        fill.SetActive(false);
        stars.fills.emplace_back(&fill);
    }
    GameObject& title = ui::Box(card, "Title", {0.5f, 1}, {0, -245}, {800, 140});
    Text& titleText = ui::Label(title, "LEVEL 1", 112, pal::kUiInk);
    GameObject& subtitle = ui::Box(card, "Subtitle", {0.5f, 1}, {0, -375}, {800, 90});
    ui::Label(subtitle, "COMPLETE!", 68, pal::kUiGreenBottom);

    GameObject& reward = ui::Box(card, "Reward", {0.5f, 1}, {0, -485}, {420, 130});
    ui::Plate(reward, Color::Rgb(0xfff1cc), 65, Color::Rgb(0xffe3a3)).shadow.enabled = false;
    GameObject& coin = ui::Centered(reward, "Coin", {0, 0.5f}, {80, 0}, {120, 120});
    ui::Sprite(coin, "coin");
    // The flying coins have a canvas of their own over every panel (the win panel, the
    // chapter bar and the counters at 20), under only the loading overlay: they cross
    // the bar on their way to the counter instead of passing under it. The burst starts
    // at the card's coin when it plays.
    GameObject& flight = ui::MakeCanvas("RewardFlight", 30);
    GameObject& burstObject = ui::Box(flight, "Burst", {0.5f, 0.5f}, {0, 0}, {120, 120});
    GameObject& iconTemplate = ui::Box(burstObject, "Icon", {0.5f, 0.5f}, {0, 0}, {84, 84});
    ui::Sprite(iconTemplate, "coin");
    game::CollectAnimation& burst = burstObject.AddComponent<game::CollectAnimation>();
    burst.amount = 10;
    burst.radius = 170;
    burst.moveSpeed = 1000;
    burst.target = &coinIcon.transform();
    GameObject& amount = ui::Box(reward, "Amount", {0.5f, 0.5f}, {60, 0}, {260, 120});
    Text& amountText =
        ui::Label(amount, "+" + std::to_string(LEVEL_REWARD_COINS), 80, pal::kUiGoldInk);

    // The way to the next skin: its preview, the bar, the share done, in a soft pill
    // between the coin chip and NEXT.
    GameObject& progressRow = ui::Box(card, "NextSkin", {0.5f, 1}, {0, -627}, {640, 72});
    ui::Plate(progressRow, Color::Rgb(0xf3e8ff), 36).shadow.enabled = false;
    game::RewardProgress& progress = win.AddComponent<game::RewardProgress>();
    progress.sharePerWin = SKIN_PROGRESS_PER_WIN;
    progress.arenaEvery = ARENA_REWARD_EVERY;
    progress.row = &progressRow;
    GameObject& skinIcon = ui::Centered(progressRow, "Icon", {0, 0.5f}, {42, 0}, {84, 84});
    ui::Plate(skinIcon, pal::kUiWhite, 42).outlineWidth = 0;
    GameObject& skinImage = ui::Centered(skinIcon, "Image", {0.5f, 0.5f}, {0, 0}, {80, 80});
    progress.icon = &ui::Sprite(skinImage, "");
    GameObject& track = ui::Centered(progressRow, "Track", {0.5f, 0.5f}, {10, 0}, {380, 30});
    ui::Plate(track, Color::Rgb(0xe0d2f0), 15).shadow.enabled = false;
    GameObject& fillObject = ui::Fill(track, "Fill");
    UiImage& fill = ui::Plate(fillObject, Color::Rgb(0xff9fd0), 15, Color::Rgb(0xff5fa2));
    fill.shadow.enabled = false;
    fill.type = ImageType::Filled;
    fill.fillMethod = ImageFillMethod::Horizontal;
    progress.fill = &fill;
    GameObject& percent = ui::Centered(progressRow, "Percent", {1, 0.5f}, {-64, 0}, {110, 70});
    progress.percent = &ui::Label(percent, "0%", 42, Color::Rgb(0xe8438a));

    game::LevelReward& pay = win.AddComponent<game::LevelReward>();
    pay.coins = LEVEL_REWARD_COINS;
    pay.burst = &burst;
    pay.title = &titleText;
    pay.amountText = &amountText;
    pay.bump = &coinIcon.transform();
    pay.burstFrom = &coin.transform();

    // The buttons sit on the card's lower part (the card spans 460 to -600 from the
    // screen's centre).
    Button& next = ui::PillButton(win, "Next", "NEXT", {0.5f, 0.5f}, {0, -352}, {560, 170},
                                  pal::kUiGreenTop, pal::kUiGreenBottom);
    next.onClick.AddListener(flow, &game::LevelFlow::CoverSceneChange);
    next.onClick.AddListener(gp, &game::Gameplay::NextLevel);
    // A level won with its key: the chest room opens over the next one.
    next.onClick.AddListener(win.AddComponent<game::ChestRoomOpener>(),
                             &game::ChestRoomOpener::OnNext);
    next.onClick.AddListener(progress, &game::RewardProgress::OpenDueReward);
    Button& replay = ui::PillButton(win, "Replay", "REPLAY", {0.5f, 0.5f}, {0, -517}, {400, 116},
                                    pal::kUiBlueTop, pal::kUiBlueBottom);
    replay.onClick.AddListener(flow, &game::LevelFlow::CoverSceneChange);
    replay.onClick.AddListener(gp, &game::Gameplay::Replay);
    // A second quick tap must not ask for a second scene change.
    next.gameObject().AddComponent<game::AntiDoubleClick>();
    replay.gameObject().AddComponent<game::AntiDoubleClick>();
    pay.popIn = {&card.transform(), &next.transform(), &replay.transform()};

    gp.GetComponent<game::LevelStars>()->onAwarded.AddListener(stars, &game::WinStars::Fill);
    // Under the card from the third level won on: the leaderboard's climb.
    game::ShowFromLevel& climb = win.AddComponent<game::ShowFromLevel>();
    climb.fromLevel = LEADERBOARD_FROM_LEVEL;
    climb.targets = {&BuildLeaderboard(win)};
    BuildRatePrompt(win);  // last: over the card and the buttons

    win.AddComponent<game::winmen>();  // the publisher's interstitial, once per showing
    win.SetActive(false);
    gp.winPanel = &win;
}

}  // namespace content
