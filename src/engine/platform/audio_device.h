#pragma once
// AudioDevice: where sounds go. The real one is the SDL2_mixer output (SdlAudioDevice),
// which falls back to SDL's dummy driver when there is no sound card; the fake
// (FakeAudioDevice) plays nothing and records every call, for tests and as the last
// resort when not even the dummy driver opens.
//
// A device holds decoded clips under small integer ids. It has a pool of effect voices,
// each playing one clip once (so effects overlap up to the pool's size), and two music
// voices (0 and 1) that loop their clip until stopped, so music can cross-fade.
// Volumes are linear gains in [0, 1]. Main thread only.

#include <string>
#include <string_view>

#include "engine/core/status.h"

namespace engine {

class AudioDevice {
  public:
    static constexpr int MUSIC_VOICES = 2;

    virtual ~AudioDevice() = default;

    // The driver sounds go to ("pulseaudio", "dummy", ...; "none" for the fake).
    virtual std::string DriverName() const = 0;

    // Decodes a clip file (WAV; OGG where the mixer reads it). Corrupt when the bytes do
    // not decode. The id stays valid for the life of the device.
    virtual Result<int> LoadClip(std::string_view bytes) = 0;
    // Length in seconds of a loaded clip.
    virtual float ClipLength(int clip) const = 0;

    // Plays a clip once on a free effect voice, over whatever else plays. False when
    // every effect voice is busy (the effect is dropped).
    virtual bool PlayEffect(int clip, float volume) = 0;
    // Effect voices sounding now.
    virtual int PlayingEffects() const = 0;

    virtual void StartMusic(int voice, int clip, float volume) = 0;
    virtual void SetMusicVolume(int voice, float volume) = 0;
    virtual void StopMusic(int voice) = 0;

    // The output went away (unplugged, server gone): open the default output again, or
    // the dummy driver. Loaded clips stay valid; whatever was sounding stops.
    virtual void Reopen() = 0;
};

}  // namespace engine
