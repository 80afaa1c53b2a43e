/*
 * Each call goes straight to the engine's preference store. The three switches share a pair of
 * helpers that map an integer preference to a bool and back.
 */
#include "game/core/user_settings.h"

#include "engine/platform/application.h"

namespace game {

namespace {
// The default of 1 makes a switch that was never written read as on; a stored 0 or negative number
// reads as off.
bool Switch(const char* key) {
    return engine::Prefs().GetInt(key, 1) > 0;
}
void SetSwitch(const char* key, bool on) {
    (void)engine::Prefs().SetInt(key, on ? 1 : 0);
}
}  // namespace

bool UserSettings::MusicOn() const {
    return Switch("MusicOn");
}
void UserSettings::SetMusicOn(bool on) {
    SetSwitch("MusicOn", on);
}
bool UserSettings::SoundOn() const {
    return Switch("SoundOn");
}
void UserSettings::SetSoundOn(bool on) {
    SetSwitch("SoundOn", on);
}
bool UserSettings::VibrateOn() const {
    return Switch("VibrateOn");
}
void UserSettings::SetVibrateOn(bool on) {
    SetSwitch("VibrateOn", on);
}
float UserSettings::LevelListPosition() const {
    return engine::Prefs().GetFloat("LevelListPosition", 1.0f);
}
// Tells a stored 1 from an absent key, which LevelListPosition reports alike.
bool UserSettings::HasLevelListPosition() const {
    return engine::Prefs().HasKey("LevelListPosition");
}
void UserSettings::SetLevelListPosition(float position) {
    (void)engine::Prefs().SetFloat("LevelListPosition", position);
}

}  // namespace game
