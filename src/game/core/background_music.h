#pragma once
// BackgroundMusic: the looping music under the game. Scenes say which track they want
// through MusicZone components; the track of the zone enabled last plays, cross-fading
// from the one before, and the music stops while UserSettings::MusicOn is off. Tracks
// are clips under "Sounds/"; a missing one logs "Sounds/<name> not exist" and the game
// plays on in silence.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/core/singleton.h"
#include "game/core/user_settings.h"

namespace game {

class MusicZone;

class BackgroundMusic : public Singleton<BackgroundMusic> {
  public:
    static constexpr const char* LEVEL_TRACK = "music-level";  // levels and their screens
    static constexpr const char* BONUS_TRACK = "music-bonus";  // the chest room
    static constexpr float MUSIC_VOLUME = 0.55f;               // under the effects, which sit at 1
    static constexpr float FADE_SECONDS = 1.2f;
    static std::vector<std::string> Tracks() { return {LEVEL_TRACK, BONUS_TRACK}; }

    // The track wanted now (the latest zone's), playing unless the music is off.
    const std::string& track() const { return track_; }
    // Starts or stops the music to match UserSettings::MusicOn and the wanted track;
    // the settings screen calls it after flipping the switch.
    void Refresh();

    // Called by MusicZone.
    void Enter(MusicZone& zone);
    void Leave(MusicZone& zone);

  private:
    void Want(const std::string& track);
    std::vector<engine::Ref<MusicZone>> zones_;
    std::string track_;
};

}  // namespace game
