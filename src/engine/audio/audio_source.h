#pragma once
// AudioSource: a component that plays clips through the world's AudioSystem. A one-shot
// overlaps whatever the source (or any other) is playing and leaves the source's own
// settings alone; its loudness is the source's volume times the one-shot's scale.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource final : public Component {
  public:
    float volume = 1;
    bool mute = false;

    // Nothing plays while the source is muted or its object inactive.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
};

}  // namespace engine
