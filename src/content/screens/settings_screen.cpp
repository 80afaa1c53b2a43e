// The settings screen's layout. Sizes are canvas units of the 1080 x 1920 reference.
#include "content/screens/settings_screen.h"

#include "content/palette.h"
#include "content/tap_paths.h"
#include "content/ui_builder.h"
#include "game/core/anti_double_click.h"
#include "game/ui/open_scene_button.h"
#include "game/ui/setting_switch.h"
#include "game/ui/settings_scene.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {

const Color kBackTop = Color::Rgb(0x7b4fd6);
const Color kBackBottom = Color::Rgb(0x3b2286);
const Color kOff = Color::Rgb(0xc9c2d9);
const Color kOffBottom = Color::Rgb(0xa79fbd);
const Color kRow = Color::Rgb(0xf3ecff);

// One row: the icon, the name and the switch. The whole row is the switch's button, so a
// tap anywhere on it flips it.
void BuildRow(GameObject& card, const char* name, const char* label, const char* icon,
              game::SettingSwitch::Setting setting, float y) {
    GameObject& row = ui::Centered(card, name, {0.5f, 1}, {0, y}, {760, 190});
    UiImage& back = ui::Panel(row, kRow, 50);
    back.shadow.enabled = false;
    GameObject& badge = ui::Centered(row, "Badge", {0, 0.5f}, {100, 0}, {130, 130});
    ui::Plate(badge, pal::kUiBlueTop, 65, pal::kUiBlueBottom).shadow.enabled = false;
    ui::Sprite(ui::Centered(badge, "Icon", {0.5f, 0.5f}, {0, 0}, {96, 96}), icon);
    GameObject& text = ui::Box(row, "Name", {0, 0.5f}, {185, 0}, {330, 120});
    ui::Label(text, label, 58, pal::kUiInk, TextAnchor::MiddleLeft);

    game::SettingSwitch& sw = row.AddComponent<game::SettingSwitch>();
    sw.setting = setting;
    // Two looks of the switch: green with the knob on the right and "ON" beside it, or
    // grey with the knob on the left and "OFF".
    GameObject& track = ui::Centered(row, "Switch", {1, 0.5f}, {-130, 0}, {200, 100});
    GameObject& on = ui::Fill(track, "On");
    ui::Plate(on, pal::kUiGreenTop, 50, pal::kUiGreenBottom).shadow.enabled = false;
    ui::Label(ui::Centered(on, "Text", {0, 0.5f}, {62, 0}, {110, 80}), "ON", 40, pal::kUiWhite);
    ui::Plate(ui::Centered(on, "Knob", {1, 0.5f}, {-50, 0}, {84, 84}), pal::kUiWhite, 42);
    GameObject& off = ui::Fill(track, "Off");
    ui::Plate(off, kOff, 50, kOffBottom).shadow.enabled = false;
    ui::Label(ui::Centered(off, "Text", {1, 0.5f}, {-62, 0}, {110, 80}), "OFF", 40, pal::kUiWhite);
    ui::Plate(ui::Centered(off, "Knob", {0, 0.5f}, {50, 0}, {84, 84}), pal::kUiWhite, 42);
    sw.onLook = &on;
    sw.offLook = &off;

    Button& button = row.AddComponent<Button>();
    button.targetGraphic = &back;
    button.onClick.AddListener(sw, &game::SettingSwitch::Toggle);
}

void BuildSettings(Scene&) {
    GameObject& canvas = ui::MakeCanvas("Settings", 50);
    canvas.SetActive(false);
    game::SettingsScene& scene = canvas.AddComponent<game::SettingsScene>();
    // The backdrop covers the level and keeps every press from it.
    GameObject& back = ui::Fill(canvas, "Backdrop");
    ui::Panel(back, kBackTop, 0, kBackBottom).shadow.enabled = false;

    GameObject& card = ui::Centered(canvas, "Card", {0.5f, 0.5f}, {0, 40}, {880, 1160});
    ui::Panel(card, pal::kUiCard, 64, pal::kUiCardBottom);
    ui::Sprite(ui::Centered(card, "Gear", {0.5f, 1}, {0, 10}, {170, 170}), "gear");
    GameObject& title = ui::Box(card, "Title", {0.5f, 1}, {0, -110}, {800, 130});
    ui::Label(title, "SETTINGS", 100, pal::kUiInk);
    using Setting = game::SettingSwitch::Setting;
    BuildRow(card, "Sound", "Sound", "sound", Setting::Sound, -345);
    BuildRow(card, "Music", "Music", "music", Setting::Music, -565);
    BuildRow(card, "Vibration", "Vibration", "vibrate", Setting::Vibration, -785);
    Button& done = ui::PillButton(card, "Close", "DONE", {0.5f, 0}, {0, 60}, {480, 160},
                                  pal::kUiGreenTop, pal::kUiGreenBottom);
    done.onClick.AddListener(scene, &game::SettingsScene::Close);
    done.gameObject().AddComponent<game::AntiDoubleClick>();
    canvas.SetActive(true);
}

}  // namespace

GameObject& BuildGearButton(GameObject& warmup) {
    // Where the restart button stands once play starts, under the hint of the first levels.
    GameObject& gear = ui::Centered(warmup, "Gear", {0, 0}, {110, 120}, {150, 150});
    UiImage& plate = ui::Panel(gear, Color::Rgb(0x9b7bf0), 75, Color::Rgb(0x6a44e6));
    plate.outlineColor = Color{1, 1, 1, 0.55f};
    plate.outlineWidth = 4;
    ui::Sprite(ui::Centered(gear, "Icon", {0.5f, 0.5f}, {0, 0}, {110, 110}), "gear");
    game::OpenSceneButton& opener = gear.AddComponent<game::OpenSceneButton>();
    opener.scene = game::SceneID::Settings;
    Button& button = gear.AddComponent<Button>();
    button.targetGraphic = &plate;
    button.onClick.AddListener(opener, &game::OpenSceneButton::Open);
    gear.AddComponent<game::AntiDoubleClick>();
    return gear;
}

void RegisterSettingsScreen(World& world) {
    world.RegisterScene(game::SceneName(game::SceneID::Settings), BuildSettings);
    TapPaths::Add(world, "Warmup", {SettingsTaps::GEAR});  // the level screen before play
    TapPaths::Add(
        world, "Settings",
        {SettingsTaps::SOUND, SettingsTaps::MUSIC, SettingsTaps::VIBRATION, SettingsTaps::CLOSE});
}

}  // namespace content
