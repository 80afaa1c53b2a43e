// The upgrade panel's cards (see upgrade_panel_screen.h). Canvas units of the 1080 x 1920
// portrait reference.
#include "content/screens/upgrade_panel_screen.h"

#include "content/palette.h"
#include "content/tap_paths.h"
#include "content/ui_builder.h"
#include "engine/platform/run_report.h"
#include "engine/ui/legacy_animation.h"
#include "game/core/anti_double_click.h"
#include "game/core/play_boosts.h"
#include "game/progression/upgrade_button.h"
#include "game/progression/upgrade_effects.h"
#include "game/progression/upgrade_panel.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {

constexpr Vector2 kCardSize{250, 232};

// One row describes an upgrade for both users of the table: BuildCard makes its card from it, and
// UpgradesSection takes the id and last level for the report.
struct UpgradeLook {
    const char* object;  // the card's object name (its tap path's last part)
    const char* id;      // the upgrade's id
    const char* title;
    const char* icon;
    int32_t maxLevel;  // 0: no last level
};

// The order is the cards' order from left to right, paired with the positions in
// BuildUpgradePanel. The object names must match the ends of the UpgradePanelTaps paths; the
// titles the player reads differ from them, as with Power and "COINS".
const UpgradeLook kUpgrades[] = {
    {"Power", game::UpgradeEffects::POWER, "COINS", "upgrade_power", 0},
    {"Speed", game::UpgradeEffects::SPEED, "SPEED", "upgrade_speed",
     game::UpgradeEffects::SPEED_MAX_LEVEL},
    {"Star", game::UpgradeEffects::STAR, "FEVER", "upgrade_fever", 0},
};

// The pop a card gives when it levels up.
ClipRef LevelUpPop() {
    // Made once and shared by the three cards; each card plays it through its own LegacyAnimation.
    static const ClipRef clip = [] {
        auto c = std::make_shared<AnimationClip>();
        c->name = "LevelUp";
        c->AddTrack("", AnimProperty::LocalScale,
                    {{0, Vector4(1, 1, 1, 0), Ease::OutQuad},
                     {0.12f, Vector4(1.14f, 1.14f, 1, 0), Ease::OutBack},
                     {0.4f, Vector4(1, 1, 1, 0)}});
        // The path is looked up from the card, so it moves the card's direct child "Icon" and not
        // the icons inside the pills. Renaming that child would stop the wobble: 12 degrees one
        // way, 10 the other, at rest by 0.34 s, just before the pop ends.
        c->AddTrack("Icon", AnimProperty::LocalEulerAngles,
                    {{0, Vector4(0), Ease::InOutQuad},
                     {0.1f, Vector4(0, 0, 12, 0), Ease::InOutQuad},
                     {0.22f, Vector4(0, 0, -10, 0), Ease::InOutQuad},
                     {0.34f, Vector4(0)}});
        return c;
    }();
    return clip;
}

// A pill at the foot of the card: its plate, an icon at the left and a caption.
GameObject& Pill(GameObject& card, const std::string& name, Color top, Color bottom,
                 const std::string& icon, const std::string& caption, Text** captionOut) {
    // Each pill gets the same place, 15 to 85 above the card's foot, so no more than one of a
    // card's pills should be active at a time.
    GameObject& pill = ui::Centered(card, name, {0.5f, 0}, {0, 50}, {212, 70});
    ui::Plate(pill, top, 35, bottom).shadow.enabled = false;
    float textX = 0;
    if (!icon.empty()) {
        GameObject& mark = ui::Centered(pill, "Icon", {0, 0.5f}, {40, 0}, {62, 62});
        ui::Sprite(mark, icon);
        // Moves the caption right to make room for the icon. A pill without one, such as MAX,
        // keeps 0 and has its caption in the middle.
        textX = 26;
    }
    GameObject& label = ui::Centered(pill, "Label", {0.5f, 0.5f}, {textX, 0}, {150, 66});
    Text& t = ui::Label(label, caption, 40, pal::kUiWhite);
    t.shadow.enabled = true;
    t.shadow.offset = {0, -3};
    t.shadow.color = Color{0, 0, 0, 0.28f};
    // Callers whose caption never changes pass null; the price pill asks for its text so that the
    // button can rewrite it.
    if (captionOut) *captionOut = &t;
    return pill;
}

void BuildCard(GameObject& panel, const UpgradeLook& look, float x) {
    GameObject& card = ui::Centered(panel, look.object, {0.5f, 0}, {x, 168}, kCardSize);
    UiImage& plate = ui::Panel(card, pal::kUiCard, 40, pal::kUiCardBottom);
    plate.outlineColor = Color::Rgb(0xffffff, 0.9f);
    plate.outlineWidth = 5;
    Button& button = card.AddComponent<Button>();
    button.targetGraphic = &plate;
    game::UpgradeButton& upgrade = card.AddComponent<game::UpgradeButton>();
    upgrade.id = look.id;
    upgrade.prices = UPGRADE_PRICES;
    upgrade.maxLevel = look.maxLevel;
    LegacyAnimation& pop = card.AddComponent<LegacyAnimation>();
    // The pop is for a level-up, so it must not play by itself when the card appears. The button
    // holds the animation to start it.
    pop.playAutomatically = false;
    pop.AddClip(LevelUpPop());
    pop.clip = "LevelUp";
    upgrade.UpgradeAnimation = &pop;
    card.AddComponent<game::AntiDoubleClick>();  // one level bought per tap

    GameObject& icon = ui::Centered(card, "Icon", {0, 1}, {62, -62}, {96, 96});
    ui::Sprite(icon, look.icon);
    GameObject& title = ui::Box(card, "Title", {0, 1}, {112, -24}, {130, 40});
    ui::Label(title, look.title, 30, pal::kUiInkSoft, TextAnchor::MiddleLeft);
    GameObject& level = ui::Box(card, "Level", {0, 1}, {112, -62}, {130, 56});
    Text& levelText =
        ui::Label(level, "LVL <b>1</b>", 40, pal::kUiInk, TextAnchor::MiddleLeft, false);
    upgrade.levelText = &levelText;

    Text* price = nullptr;
    // Pill fills in price through its last argument, so priceText can be set only after this call.
    upgrade.priceGroup = &Pill(card, "Price", pal::kUiGold, pal::kUiGoldInk, "coin", "100", &price);
    upgrade.priceText = price;
    upgrade.rvGroup =
        &Pill(card, "Video", Color::Rgb(0xa98bff), Color::Rgb(0x6a44e6), "video", "FREE", nullptr);
    upgrade.maxGroup =
        &Pill(card, "Max", pal::kUiGreenTop, pal::kUiGreenBottom, "", "MAX", nullptr);
    // All three pills are built up front, and the card starts with the price showing. The other
    // two lie in the same spot and have to be off until needed.
    upgrade.rvGroup->SetActive(false);
    upgrade.maxGroup->SetActive(false);
}

nlohmann::ordered_json UpgradesSection(World&) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const UpgradeLook& look : kUpgrades) {
        const int32_t level = game::UpgradePanel::GetUpdradeLevel(look.id);
        // The first test is needed because 0 stands for no last level: without it an uncapped
        // upgrade would count as complete from the start. Speed is complete at level 3, and its
        // price is then reported as null.
        const bool complete = look.maxLevel > 0 && level >= look.maxLevel;
        out[look.id] = {{"level", level},
                        {"price", complete ? nlohmann::ordered_json(nullptr)
                                           : nlohmann::ordered_json(game::UpgradeButton::PriceFor(
                                                 UPGRADE_PRICES, level))},
                        {"complete", complete}};
    }
    const game::PlayBoosts& boosts = game::PlayBoosts::Current();
    out["boosts"] = {{"winCoins", boosts.winCoins},
                     {"antSpeed", boosts.antSpeed},
                     {"feverCharge", boosts.feverCharge}};
    return out;
}

}  // namespace

GameObject& BuildUpgradePanel(GameObject& warmup) {
    // The panel itself is a bare box over the cards: it catches nothing.
    GameObject& panel = ui::Fill(warmup, "Upgrades");
    panel.AddComponent<game::UpgradePanel>();
    // Steps of 272 with cards 250 wide leave gaps of 22. The row spans -300 to 494 from the
    // middle, which keeps the left end of the foot free.
    const float xs[] = {-175, 97, 369};
    // The loop runs over kUpgrades and reads xs by the same index, so a new upgrade needs a
    // position there too, or the read goes past the array's end.
    for (size_t i = 0; i < std::size(kUpgrades); ++i) BuildCard(panel, kUpgrades[i], xs[i]);
    return panel;
}

void RegisterUpgradePanel(World& world) {
    TapPaths::Add(world, "UpgradePanel",
                  {UpgradePanelTaps::POWER, UpgradePanelTaps::SPEED, UpgradePanelTaps::STAR});
    // The function itself is handed over, so levels and boosts are read when the section is made
    // and not at registration.
    RunReport::Of(world).Register("upgrades", UpgradesSection);
}

}  // namespace content
