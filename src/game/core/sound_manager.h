#pragma once
// SoundManager: plays the game's short sound effects by clip name. Clips load on first
// use from the resource folder "Sounds" and stay in a name-keyed cache for the run;
// every play is a one-shot on the manager's one audio source at the requested volume
// times VolumeMultiplier, and nothing plays (or loads) while UserSettings::SoundOn is
// off. A name without a loadable clip logs "Sounds/<name> not exist" on every request.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/core/singleton.h"
#include "game/core/user_settings.h"

namespace game {

class SoundManager : public Singleton<SoundManager> {
  public:
    using ClipMap = std::map<std::string, std::shared_ptr<const engine::AudioClip>>;

    engine::Ref<engine::AudioSource> sfxAS;  // found or added at creation
    std::string resourceFolder = "Sounds";
    float volume = 1;  // VolumeMultiplier x the volume of the latest request

    float VolumeMultiplier() const { return volumeMultiplier_; }
    void SetVolumeMultiplier(float v) { volumeMultiplier_ = v; }

    // Plays clip `key` once at `_volume` x VolumeMultiplier; returns at once.
    void PlaySFX(const std::string& key, float _volume);
    // PlaySFX on the instance, when there is one (not after the quit).
    static void Play(const std::string& key, float _volume = 1.0f);

    // Creates the (empty) cache if there is none yet; loads nothing.
    void Serialize();
    // The cache, created first if needed.
    const ClipMap& Dict();

    void Awake() override;

  private:
    float volumeMultiplier_ = 1;
    std::optional<ClipMap> dict;
};

}  // namespace game
