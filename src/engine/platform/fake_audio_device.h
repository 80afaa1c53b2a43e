#pragma once
// FakeAudioDevice: an AudioDevice that plays nothing. It decodes WAV clips itself (so a
// corrupt clip fails here as it would in the mixer), records every effect and music
// call in order, and lets a test make loads fail, run out of voices or lose the output.

#include <string>
#include <vector>

#include "engine/platform/audio_device.h"
#include "engine/storage/wave_file.h"

namespace engine {

class FakeAudioDevice final : public AudioDevice {
  public:
    struct Call {
        std::string what;  // "effect", "start", "volume", "stop", "reopen"
        int voice = -1;    // music voice, or -1
        int clip = 0;
        float volume = 0;
    };

    std::string DriverName() const override { return "none"; }
    Result<int> LoadClip(std::string_view bytes) override;
    float ClipLength(int clip) const override;
    bool PlayEffect(int clip, float volume) override;
    int PlayingEffects() const override { return 0; }
    void StartMusic(int voice, int clip, float volume) override;
    void SetMusicVolume(int voice, float volume) override;
    void StopMusic(int voice) override;
    void Reopen() override;

    // Knobs for tests.
    bool failLoads = false;        // every LoadClip answers Corrupt
    bool voicesExhausted = false;  // every PlayEffect answers false

    const std::vector<Call>& calls() const { return calls_; }
    int loads() const { return static_cast<int>(lengths_.size()); }
    // The volume each music voice is set to now (0 when stopped).
    float musicVolume(int voice) const { return musicVolume_[voice]; }
    int musicClip(int voice) const { return musicClip_[voice]; }

  private:
    std::vector<float> lengths_;  // by clip id - 1
    std::vector<Call> calls_;
    float musicVolume_[MUSIC_VOICES] = {0, 0};
    int musicClip_[MUSIC_VOICES] = {0, 0};
};

}  // namespace engine
