/*
 * Hands the zone to the music service on enable and takes it back on disable, except during
 * shutdown.
 */
#include "game/core/music_zone.h"

#include "game/core/background_music.h"

namespace game {

void MusicZone::OnEnable() {
    if (BackgroundMusic* music = BackgroundMusic::Instance()) music->Enter(*this);
}

void MusicZone::OnDisable() {
    if (BackgroundMusic::ShuttingDown()) return;
    if (BackgroundMusic* music = BackgroundMusic::Instance()) music->Leave(*this);
}

}  // namespace game
