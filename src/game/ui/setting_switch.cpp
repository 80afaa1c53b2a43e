/*
 * Reads and flips one stored setting and shows its state. Toggle stores the new value, runs the
 * side effect of that setting, then calls Refresh, which reads the value back, so the look follows
 * the store and no copy is kept here.
 */
#include "game/ui/setting_switch.h"

#include "engine/core/game_object.h"
#include "game/core/background_music.h"
#include "game/core/profile.h"
#include "game/core/vibration.h"

namespace game {

const char* SettingName(SettingSwitch::Setting setting) {
    switch (setting) {
        case SettingSwitch::Setting::Sound:
            return "Sound";
        case SettingSwitch::Setting::Music:
            return "Music";
        case SettingSwitch::Setting::Vibration:
            return "Vibration";
    }
    return "?";
}

bool SettingSwitch::IsOn() const {
    const UserSettings* s = UserSettings::Instance();
    // Without UserSettings the switch reads as off, so Refresh shows offLook.
    if (!s) return false;
    switch (setting) {
        case Setting::Sound:
            return s->SoundOn();
        case Setting::Music:
            return s->MusicOn();
        case Setting::Vibration:
            return s->VibrateOn();
    }
    return false;
}

void SettingSwitch::Toggle() {
    UserSettings* s = UserSettings::Instance();
    if (!s) return;
    const bool on = !IsOn();
    switch (setting) {
        case Setting::Sound:
            s->SetSoundOn(on);
            break;
        case Setting::Music:
            s->SetMusicOn(on);
            // Comes after the new value is stored, so the music can act on it.
            if (BackgroundMusic* music = BackgroundMusic::Instance()) music->Refresh();
            break;
        case Setting::Vibration:
            s->SetVibrateOn(on);
            // Turning vibration off gives no buzz.
            if (on) Vibration::Vibrate();
            break;
    }
    Refresh();
}

void SettingSwitch::Refresh() {
    const bool on = IsOn();
    if (engine::GameObject* look = onLook.Get()) look->SetActive(on);
    if (engine::GameObject* look = offLook.Get()) look->SetActive(!on);
}

}  // namespace game
