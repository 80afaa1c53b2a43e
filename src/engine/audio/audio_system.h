#pragma once
// AudioSystem: the world's sound. It plays through the platform's audio device
// (PlatformServices::audio(): a FakeAudioDevice until the runner installs the real one)
// and owns the clips loaded from the resource store, the record of every effect played
// (for the run report) and the background music, which loops and cross-fades between
// tracks on the device's two music voices.
//
// What the game asked for is recorded whatever the device does with it, so a run on
// SDL's dummy driver, or with no output at all, reports the same sounds as one on
// speakers. Music fades run on unscaled time, so a paused game still fades. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/status.h"
#include "engine/core/world.h"
#include "engine/platform/audio_device.h"

namespace engine {

class AudioSystem final : public WorldSystem {
  public:
    static constexpr std::size_t MAX_RECORDED_EFFECTS = 1000;
    static constexpr float DEFAULT_FADE = 1.0f;  // seconds of a music cross-fade

    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    static AudioSystem& Get(World& world = World::Current()) {
        return world.GetOrAddSystem<AudioSystem>(world);
    }

    // The platform's device. It must not change once a clip has loaded (asserted):
    // clips live in the device that decoded them.
    AudioDevice& device();

    // The clip at a resource path ("Sounds/collect-04"; ".wav" then ".ogg" are tried).
    // NotFound when there is no such file, Corrupt when it does not decode; a failure is
    // not remembered, so the next call tries again. A path loads once: later calls
    // answer the same clip without reading the store.
    Result<std::shared_ptr<const AudioClip>> LoadClip(std::string_view path);
    int clipsLoaded() const { return static_cast<int>(clips_.size()); }

    // Plays `clip` once at `volume` (clamped to [0, 1] for the device), overlapping
    // whatever else plays. The request is recorded even when the device drops it.
    void PlayOneShot(const AudioClip& clip, float volume);

    struct PlayedEffect {
        std::string name;
        float volume = 0;  // as asked for, before clamping
        double time = 0;   // game time of the request
    };
    // The first MAX_RECORDED_EFFECTS effects of the run, in order; effectCount counts all.
    const std::vector<PlayedEffect>& effects() const { return effects_; }
    std::size_t effectCount() const { return effectCount_; }

    // Starts `track` looping at `volume`, cross-fading from the track playing now over
    // `fadeSeconds` (0 cuts). Asking for the track already playing only changes its volume.
    void PlayMusic(std::shared_ptr<const AudioClip> track, float volume = 1.0f,
                   float fadeSeconds = DEFAULT_FADE);
    // Fades the music out over `fadeSeconds` and stops it.
    void StopMusic(float fadeSeconds = DEFAULT_FADE);
    // The track playing or fading in; nullptr when the music is stopped or fading out.
    const AudioClip* music() const;
    // The volume the music is heading for (0 when stopped) and the gain it has now.
    float musicTargetVolume() const;
    float musicGain() const;

    // The output went away: the device reopens (or goes silent) and the music picks up
    // where the game left it. Effects that were sounding are lost.
    void OnOutputLost();

    void AfterUpdate(World& world) override;

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float gain = 0;
        float target = 0;
        float speed = 0;  // gain per second towards target
        bool playing = false;
    };
    bool Owns(const AudioClip& clip) const;
    void StartVoice(int index, std::shared_ptr<const AudioClip> clip, float gain);
    void FadeVoice(int index, float target, float seconds);

    World& world_;
    AudioDevice* loadedOn_ = nullptr;  // the device the clips were decoded in
    uint64_t serial_;                  // tells this system's clips from another world's
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<PlayedEffect> effects_;
    std::size_t effectCount_ = 0;
    Voice voices_[AudioDevice::MUSIC_VOICES];
    int current_ = 0;  // the voice of the current track
};

}  // namespace engine
