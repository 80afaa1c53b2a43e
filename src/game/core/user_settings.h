#pragma once
// UserSettings: the player's switches (music, sound, vibration) and the level list's
// position, each read from and written to its own preference key at once: "MusicOn",
// "SoundOn" and "VibrateOn" as 1 or 0 (absent reads as on), "LevelListPosition" as a
// float (absent reads as 1). Stateless: every value lives in the store.

#include "game/core/singleton.h"

namespace game {

class UserSettings : public Singleton<UserSettings> {
  public:
    bool MusicOn() const;
    void SetMusicOn(bool on);
    bool SoundOn() const;
    void SetSoundOn(bool on);
    bool VibrateOn() const;
    void SetVibrateOn(bool on);
    float LevelListPosition() const;
    // Whether a position was ever kept (the level select then opens where it was left).
    bool HasLevelListPosition() const;
    void SetLevelListPosition(float position);
};

}  // namespace game
