#include "game/core/background_music.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "game/core/music_zone.h"
#include "game/core/profile.h"
#include "game/core/user_settings.h"

namespace game {

void BackgroundMusic::Enter(MusicZone& zone) {
    Leave(zone);
    zones_.emplace_back(&zone);
    Want(zone.track);
}

void BackgroundMusic::Leave(MusicZone& zone) {
    std::erase_if(zones_, [&](const engine::Ref<MusicZone>& z) { return !z || z.Get() == &zone; });
    // With no zone left (a scene reload between its unload and the next scene), the
    // track goes on, so a reload of the same scene does not restart the music.
    if (!zones_.empty()) Want(zones_.back()->track);
}

void BackgroundMusic::Want(const std::string& track) {
    if (track == track_) return;
    track_ = track;
    Refresh();
}

void BackgroundMusic::Refresh() {
    engine::AudioSystem& audio = engine::AudioSystem::Get(world());
    UserSettings* settings = UserSettings::Instance();
    if (track_.empty() || !settings || !settings->MusicOn()) {
        audio.StopMusic(0.4f);
        return;
    }
    const std::string path = "Sounds/" + track_;
    auto clip = audio.LoadClip(path);
    if (!clip) {
        engine::Log::Error(path + " not exist");
        audio.StopMusic(FADE_SECONDS);
        return;
    }
    audio.PlayMusic(std::move(*clip), MUSIC_VOLUME, FADE_SECONDS);
}

}  // namespace game
