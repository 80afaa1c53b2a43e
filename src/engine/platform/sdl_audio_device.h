#pragma once
// SdlAudioDevice: the AudioDevice on SDL2_mixer. The mixer runs at a fixed format
// (44.1 kHz, 16-bit, stereo; SDL converts to whatever the output wants), so clips decoded
// once stay playable after the output is reopened on another driver.
//
// Open tries the drivers in order ("" is SDL's own choice, "dummy" is SDL's silent
// driver that works without any sound card) and keeps the first that opens. The mixer is
// process-wide: only one SdlAudioDevice may be open at a time (asserted).

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/audio_device.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioDevice final : public AudioDevice {
  public:
    static constexpr int EFFECT_VOICES = 16;
    static constexpr int SAMPLE_RATE = 44100;

    // Unavailable, naming every driver tried and its error, when none opens.
    static Result<std::unique_ptr<SdlAudioDevice>> Open(std::vector<std::string> drivers);
    ~SdlAudioDevice() override;

    std::string DriverName() const override { return driver_; }
    Result<int> LoadClip(std::string_view bytes) override;
    float ClipLength(int clip) const override;
    bool PlayEffect(int clip, float volume) override;
    int PlayingEffects() const override;
    void StartMusic(int voice, int clip, float volume) override;
    void SetMusicVolume(int voice, float volume) override;
    void StopMusic(int voice) override;
    void Reopen() override;

    bool isOpen() const { return open_; }

  private:
    explicit SdlAudioDevice(std::vector<std::string> drivers) : drivers_(std::move(drivers)) {}
    Status OpenFirstDriver();
    void Close();
    Mix_Chunk* Chunk(int clip) const;

    std::vector<std::string> drivers_;
    std::string driver_ = "none";
    bool open_ = false;
    std::vector<Mix_Chunk*> chunks_;  // by clip id - 1; freed with the device
};

}  // namespace engine
