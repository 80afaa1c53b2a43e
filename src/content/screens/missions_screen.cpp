// The daily missions' button, notice and menu (see missions_screen.h). Canvas units of
// the 1080 x 1920 portrait reference.
#include "content/screens/missions_screen.h"

#include "content/palette.h"
#include "content/tap_paths.h"
#include "content/ui_builder.h"
#include "engine/platform/application.h"
#include "engine/platform/run_report.h"
#include "engine/ui/animator.h"
#include "engine/ui/legacy_animation.h"
#include "game/progression/achievement.h"
#include "game/progression/mission_button.h"
#include "game/progression/mission_item_view.h"
#include "game/ui/collect_animation.h"
#include "game/ui/global_coin.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {

// RegisterMissions names three claim buttons, and the 740-tall list in BuildMenu holds three rows
// (2 x 250 + 230 = 730); a larger count needs changes in both places.
constexpr int kRows = game::Achievement::DAILY_MISSIONS;
constexpr float kNoticeY = -300;    // the notice's resting place, from the top
// Must stay above the notice's height of 200, or its lower edge would show.
constexpr float kNoticeAway = 260;  // above the top edge, out of sight
constexpr float kNoticeTime = 2.4f;

// The catalogue, read once per run on the first build of the level scene.
class MissionCatalogue final : public WorldSystem {
  public:
    // The flag, not the data, tells whether loading was done, so a catalogue that comes back empty
    // isn't read again. The reference points into this system and lasts no longer than it does.
    const game::AchievementData& Get(World& world) {
        if (!loaded_) {
            data_ = game::AchievementData::Load(Application::Get(world).assets());
            loaded_ = true;
        }
        return data_;
    }

  private:
    bool loaded_ = false;
    game::AchievementData data_;
};

ClipRef BadgePulse() {
    static const ClipRef clip = [] {
        auto c = std::make_shared<AnimationClip>();
        c->name = "Pulse";
        c->wrapMode = WrapMode::Loop;
        // One beat a second: up to 1.25 in 0.15 s, back by 0.35 s, then the two equal keys hold
        // the badge still for the last 0.65 s. Without the key at 1.0 the clip would end at 0.35
        // and beat without a rest.
        c->AddTrack("", AnimProperty::LocalScale,
                    {{0, Vector4(1, 1, 1, 0), Ease::OutQuad},
                     {0.15f, Vector4(1.25f, 1.25f, 1, 0), Ease::InOutQuad},
                     {0.35f, Vector4(1, 1, 1, 0)},
                     {1.0f, Vector4(1, 1, 1, 0)}});
        return c;
    }();
    return clip;
}

// The notice's controller: hidden until the trigger "show", then in from the top, a
// rest, out again, and the event that ends the notice.
std::shared_ptr<AnimatorController> NoticeController() {
    // Track paths start at the object that carries the Animator, the Missions canvas, so Notice
    // and Notice/Icon must stay the names BuildNotice uses.
    auto hidden = std::make_shared<AnimationClip>();
    hidden->name = "Hidden";
    hidden->AddTrack("Notice", AnimProperty::Active, {{0, Vector4(0)}});
    auto show = std::make_shared<AnimationClip>();
    show->name = "Show";
    show->AddTrack("Notice", AnimProperty::Active, {{0, Vector4(1)}});
    // With 2.4 s in all, the notice drops in by 0.4 s, rests until 2.05 s and is out again at 2.4
    // s. OutBack carries it a little past its resting place before it settles.
    show->AddTrack("Notice", AnimProperty::AnchoredPosition,
                   {{0, Vector4(0, kNoticeAway, 0, 0), Ease::OutBack},
                    {0.4f, Vector4(0, kNoticeY, 0, 0), Ease::Linear},
                    {kNoticeTime - 0.35f, Vector4(0, kNoticeY, 0, 0), Ease::InQuad},
                    {kNoticeTime, Vector4(0, kNoticeAway, 0, 0)}});
    // The icon starts to grow while the plate is still coming in and reaches full size at 0.6 s,
    // 0.2 s after the plate has landed.
    show->AddTrack(
        "Notice/Icon", AnimProperty::LocalScale,
        {{0.25f, Vector4(0.3f, 0.3f, 1, 0), Ease::OutBack}, {0.6f, Vector4(1, 1, 1, 0)}});
    // Timed for the moment the notice is out of sight again, so what follows doesn't cut the slide
    // short. The handler goes by this name.
    show->AddEvent(kNoticeTime, "OnShowComplete");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Hidden", hidden).AddState("Show", show);
    // The last argument is the trigger's name. The exit transition takes the controller back to
    // Hidden when the clip ends, so the next trigger plays the whole run again.
    controller->AddTransition("Hidden", "Show", "show");
    controller->AddExitTransition("Show", "Hidden");
    return controller;
}

// Placed where the Show clip begins and switched off as in the Hidden state, so nothing is seen
// before the animator takes over. The icon, name and description go to the manager to be filled;
// the banner's text is fixed.
void BuildNotice(GameObject& canvas, game::Achievement& manager) {
    GameObject& notice = ui::Box(canvas, "Notice", {0.5f, 1}, {0, kNoticeAway}, {920, 200});
    UiImage& plate = ui::Plate(notice, pal::kUiCard, 50, pal::kUiCardBottom);
    plate.outlineColor = pal::kUiGold;
    plate.outlineWidth = 6;
    GameObject& icon = ui::Centered(notice, "Icon", {0, 0.5f}, {110, 0}, {150, 150});
    manager.missionIcon = &ui::Sprite(icon, "");
    GameObject& banner = ui::Box(notice, "Banner", {0, 1}, {210, -22}, {680, 46});
    ui::Label(banner, "MISSION COMPLETE!", 36, pal::kUiGoldInk, TextAnchor::MiddleLeft);
    GameObject& name = ui::Box(notice, "Name", {0, 1}, {210, -66}, {680, 64});
    manager.missionName = &ui::Label(name, "", 52, pal::kUiInk, TextAnchor::MiddleLeft);
    GameObject& desc = ui::Box(notice, "Description", {0, 1}, {210, -132}, {680, 48});
    manager.missionDesc = &ui::Label(desc, "", 36, pal::kUiInkSoft, TextAnchor::MiddleLeft, false);
    notice.SetActive(false);
}

// One row of the menu: icon, texts, progress, and CLAIM or the DONE mark.
void BuildRow(GameObject& list, int index, Transform& gemTarget) {
    // Rows hang from the list's top, 250 apart and 230 tall, which leaves gaps of 20: index 2 sits
    // at -500. The object's name counts from 1, so index 0 is Mission 1.
    const float y = -index * 250.0f;
    GameObject& row =
        ui::Box(list, "Mission " + std::to_string(index + 1), {0.5f, 1}, {0, y}, {820, 230});
    ui::Plate(row, pal::kUiWhite, 40).shadow.enabled = false;
    game::MissionItemView& view = row.AddComponent<game::MissionItemView>();

    GameObject& iconPlate = ui::Centered(row, "IconPlate", {0, 0.5f}, {100, 0}, {160, 160});
    ui::Plate(iconPlate, Color::Rgb(0xf3eefb), 80).shadow.enabled = false;
    GameObject& icon = ui::Centered(iconPlate, "Icon", {0.5f, 0.5f}, {0, 0}, {140, 140});
    view.iconImage = &ui::Sprite(icon, "");

    GameObject& name = ui::Box(row, "Name", {0, 1}, {200, -24}, {380, 60});
    view.nameText = &ui::Label(name, "", 46, pal::kUiInk, TextAnchor::MiddleLeft);
    GameObject& desc = ui::Box(row, "Description", {0, 1}, {200, -84}, {380, 80});
    Text& descText = ui::Label(desc, "", 32, pal::kUiInkSoft, TextAnchor::UpperLeft, false);
    descText.wrap = true;
    view.descText = &descText;
    GameObject& track = ui::Box(row, "Track", {0, 1}, {200, -168}, {380, 38});
    ui::Plate(track, Color::Rgb(0xe6dcf2), 19).shadow.enabled = false;
    GameObject& fillObject = ui::Fill(track, "Fill");
    UiImage& fill = ui::Plate(fillObject, pal::kUiGreenTop, 19, pal::kUiGreenBottom);
    fill.shadow.enabled = false;
    // A filled image shows a part of itself from one side, so progress can be set without resizing
    // the rectangle or squeezing its rounded end.
    fill.type = ImageType::Filled;
    fill.fillMethod = ImageFillMethod::Horizontal;
    view.progressFill = &fill;
    GameObject& progress = ui::Fill(track, "Progress");
    Text& progressText = ui::Label(progress, "0/1", 28, pal::kUiInk);
    progressText.shadow.enabled = true;
    progressText.shadow.color = Color::Rgb(0xffffff, 0.7f);
    progressText.shadow.offset = {0, -2};
    view.progressText = &progressText;

    Button& claim = ui::PillButton(row, "Claim", "", {1, 0.5f}, {-22, 0}, {200, 150},
                                   pal::kUiGreenTop, pal::kUiGreenBottom);
    GameObject& claimWord = ui::Box(claim.gameObject(), "Word", {0.5f, 1}, {0, -16}, {190, 56});
    ui::Label(claimWord, "CLAIM", 44, pal::kUiWhite).shadow.enabled = true;
    GameObject& reward = ui::Box(claim.gameObject(), "Reward", {0.5f, 0}, {0, 18}, {190, 60});
    GameObject& gem = ui::Centered(reward, "Gem", {0.5f, 0.5f}, {-42, 0}, {58, 58});
    ui::Sprite(gem, "gem");
    GameObject& amount = ui::Centered(reward, "Amount", {0.5f, 0.5f}, {24, 0}, {100, 56});
    // Printed from the constant, so a changed reward shows here without another edit.
    ui::Label(amount, "+" + std::to_string(game::MissionItemView::REWARD_GEM), 40, pal::kUiWhite);
    claim.onClick.AddListener(view, &game::MissionItemView::OnClaimClick);
    view.claimButton = &claim;

    // The burst: gems from the claim button to the card's counter.
    GameObject& burstObject =
        ui::Centered(claim.gameObject(), "Burst", {0.5f, 0.5f}, {0, 0}, {90, 90});
    GameObject& iconTemplate = ui::Box(burstObject, "Icon", {0.5f, 0.5f}, {0, 0}, {76, 76});
    ui::Sprite(iconTemplate, "gem");
    game::CollectAnimation& burst = burstObject.AddComponent<game::CollectAnimation>();
    burst.amount = 8;
    burst.radius = 130;
    burst.moveSpeed = 1400;
    // The gem icon of the card's counter, passed down by BuildMenu.
    burst.target = &gemTarget;
    view.collectAnimation = &burst;

    // The mark takes the claim button's place: the button spans 22 to 222 from the row's right
    // edge, so its centre is at 122, and both are 200 x 150. The mark starts switched off and the
    // button on; the view holds both, so it can swap them.
    GameObject& done = ui::Centered(row, "Done", {1, 0.5f}, {-122, 0}, {200, 150});
    GameObject& tickPlate = ui::Centered(done, "Tick", {0.5f, 1}, {0, -50}, {90, 90});
    ui::Plate(tickPlate, pal::kUiGreenTop, 45, pal::kUiGreenBottom).shadow.enabled = false;
    GameObject& tick = ui::Centered(tickPlate, "Mark", {0.5f, 0.5f}, {0, 0}, {70, 70});
    ui::Sprite(tick, "tick");
    GameObject& doneWord = ui::Box(done, "Word", {0.5f, 0}, {0, 10}, {190, 46});
    ui::Label(doneWord, "DONE", 36, pal::kUiGreenBottom);
    done.SetActive(false);
    view.completedObject = &done;
}

// The dimmed backdrop fills the canvas and takes the presses beside the card, so nothing under the
// menu reacts. The whole tree is built at once and switched off at the end, with the manager
// holding its root.
void BuildMenu(GameObject& canvas, game::Achievement& manager) {
    GameObject& menu = ui::Fill(canvas, "Menu");
    UiImage& dim = menu.AddComponent<UiImage>();
    dim.color = pal::kUiDim;
    ui::SwallowPresses(menu);

    GameObject& card = ui::Box(menu, "Card", {0.5f, 0.5f}, {0, 40}, {920, 1180});
    ui::Panel(card, pal::kUiCard, 64, pal::kUiCardBottom);
    GameObject& header = ui::Box(card, "Header", {0.5f, 1}, {0, 0}, {920, 200});
    ui::Plate(header, Color::Rgb(0xa98bff), 64, Color::Rgb(0x7b5cf0)).shadow.enabled = false;
    GameObject& iconObject = ui::Centered(header, "Icon", {0, 0.5f}, {100, 0}, {130, 130});
    ui::Sprite(iconObject, "missions");
    GameObject& title = ui::Box(header, "Title", {0, 1}, {180, -38}, {520, 80});
    ui::HeadLabel(title, "DAILY MISSIONS", 62).alignment = TextAnchor::MiddleLeft;
    GameObject& subtitle = ui::Box(header, "Subtitle", {0, 1}, {184, -118}, {520, 50});
    ui::Label(subtitle, "New missions every day", 34, Color::Rgb(0xf3eefb), TextAnchor::MiddleLeft,
              false);

    Button& close = ui::PillButton(card, "Close", "", {1, 1}, {0, 0}, {110, 110},
                                   Color::Rgb(0xff7a8a), Color::Rgb(0xe0405a));
    // Replaces the placement PillButton gave. The pivot moves to the middle, 30 in from the card's
    // corner on both sides, so the 110-wide button stands out 25 past the edges (55 - 30).
    RectTransform::Of(close.gameObject()).Set({1, 1}, {1, 1}, {0.5f, 0.5f}, {-30, -30}, {110, 110});
    GameObject& cross = ui::Centered(close.gameObject(), "Cross", {0.5f, 0.5f}, {0, 0}, {70, 70});
    ui::Sprite(cross, "close");
    close.onClick.AddListener(manager, &game::Achievement::CloseMenu);

    // The card's own gem counter, where a claim's gems land.
    GameObject& gems = ui::Centered(card, "Gems", {0.5f, 1}, {0, -258}, {300, 90});
    ui::Plate(gems, pal::kUiChip, 45).shadow.enabled = false;
    GameObject& gemIcon = ui::Centered(gems, "Icon", {0, 0.5f}, {30, 0}, {110, 110});
    ui::Sprite(gemIcon, "gem");
    GameObject& gemAmount = ui::Box(gems, "Amount", {0.5f, 0.5f}, {40, 0}, {200, 90});
    game::GlobalCoin& counter = gems.AddComponent<game::GlobalCoin>();
    counter.gemText = &ui::Label(gemAmount, "0", 52, pal::kUiWhite);

    GameObject& list = ui::Box(card, "List", {0.5f, 1}, {0, -330}, {820, 740});
    // The counter has to exist by now, since each row's burst flies to its gem icon.
    for (int i = 0; i < kRows; ++i) BuildRow(list, i, gemIcon.transform());
    menu.SetActive(false);
    manager.menu = &menu;
}

nlohmann::ordered_json MissionsSection(World&) {
    nlohmann::ordered_json out;
    game::AchievementSave save;
    // The live manager's data comes first; the stored save is read only when there is no manager.
    if (game::Achievement* manager = game::Achievement::Instance) {
        save = manager->data;
    } else {
        // Read as the manager reads it, but with no side effects on the store.
        engine::RecordProblems problems;
        // Without a save the default text parses as an empty object, so the record keeps its
        // default values. The problems are gathered and dropped here; they don't reach the report.
        save = JsonRecord::FromJsonPartly<game::AchievementSave>(
            Prefs().GetString(game::Achievement::SAVE_NAME, "{}"), problems);
    }
    out["lastDay"] = save.lastDay;
    nlohmann::ordered_json today = nlohmann::ordered_json::array();
    for (const game::Mission& m : save.dailyMissions)
        today.push_back({{"id", m.achievement.id},
                         {"require", m.require},
                         {"current", m.current},
                         {"completed", m.completed},
                         {"claimed", m.claimed}});
    out["today"] = std::move(today);
    out["noticesShown"] = game::Achievement::NoticesShown();
    return out;
}

}  // namespace

GameObject& BuildMissionButton(GameObject& warmup) {
    // Above the settings gear, the two in one column at the foot's left.
    GameObject& go = ui::Centered(warmup, "MissionButton", {0, 0}, {110, 300}, {150, 150});
    UiImage& disc = ui::Panel(go, Color::Rgb(0xc9b6ff), 75, Color::Rgb(0x8a63f0));
    disc.outlineColor = Color{1, 1, 1, 0.9f};
    disc.outlineWidth = 6;
    Button& button = go.AddComponent<Button>();
    button.targetGraphic = &disc;
    // The click goes to a component on the button, as no manager is passed in here.
    game::MissionButton& missions = go.AddComponent<game::MissionButton>();
    button.onClick.AddListener(missions, &game::MissionButton::Open);
    GameObject& icon = ui::Centered(go, "Icon", {0.5f, 0.5f}, {0, 5}, {104, 104});
    ui::Sprite(icon, "missions");

    GameObject& badge = ui::Centered(go, "Badge", {1, 1}, {-16, -16}, {56, 56});
    ui::Plate(badge, Color::Rgb(0xff4d5e), 31, Color::Rgb(0xe02d45)).outlineWidth = 0;
    GameObject& mark = ui::Fill(badge, "Mark");
    ui::Label(mark, "!", 46, pal::kUiWhite);
    // The animation sits on the badge itself, so the clip scales the plate together with its mark.
    // The name set below must be the one BadgePulse gives its clip.
    LegacyAnimation& pulse = badge.AddComponent<LegacyAnimation>();
    pulse.AddClip(BadgePulse());
    pulse.clip = "Pulse";
    // Off at first; the animation on it is the one reference to the badge that MissionButton is
    // given.
    badge.SetActive(false);
    missions.noticeAnimation = &pulse;
    return go;
}

void BuildMissions(World& world) {
    // Sort order 30 puts the missions under the level select's 40 and the loading overlay's 100.
    GameObject& canvas = ui::MakeCanvas("Missions", 30);
    // The animator first: the manager's notice animation drives it.
    Animator& animator = canvas.AddComponent<Animator>();
    animator.controller = NoticeController();
    game::Achievement& manager = canvas.AddComponent<game::Achievement>();
    // The catalogue belongs to a world system and not to this canvas, so building the level scene
    // again finds it already loaded.
    manager.achievementList = world.GetOrAddSystem<MissionCatalogue>().Get(world);
    manager.animator = &animator;
    // The notice over the menu: a mission finished while the menu is open shows too.
    BuildMenu(canvas, manager);
    BuildNotice(canvas, manager);
}

// Tap paths name objects by their place in the tree, so renaming one in BuildMenu, BuildRow or
// BuildMissionButton needs the same change in MissionsTaps.
void RegisterMissions(World& world) {
    TapPaths::Add(world, "MissionButton", {MissionsTaps::OPEN});
    TapPaths::Add(world, "MissionsMenu", {MissionsTaps::CLOSE});
    TapPaths::Add(world, "MissionClaims",
                  {MissionsTaps::CLAIM_1, MissionsTaps::CLAIM_2, MissionsTaps::CLAIM_3});
    RunReport::Of(world).Register("missions", MissionsSection);
}

}  // namespace content
