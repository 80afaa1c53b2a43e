/*
 * Passes one-shots on to the world's AudioSystem; a muted or inactive source returns first, so its
 * request is not recorded either.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"

namespace engine {

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (mute || !gameObject().activeInHierarchy()) return;
    AudioSystem::Get(world()).PlayOneShot(clip, volume * volumeScale);
}

}  // namespace engine
