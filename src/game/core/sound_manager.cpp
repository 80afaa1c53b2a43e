/*
 * Plays one-shot effects by key, loading each clip on first use and caching it. Play forwards to
 * PlaySFX on the instance, which stops early when sound is off, then searches the cache, loads on
 * a miss and plays through the source that Awake set up.
 */
#include "game/core/sound_manager.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "game/core/profile.h"
#include "game/core/user_settings.h"

namespace game {

void SoundManager::Awake() {
    if (sfxAS) return;
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) source = &gameObject().AddComponent<engine::AudioSource>();
    sfxAS = source;
}

void SoundManager::Play(const std::string& key, float _volume) {
    // Tested before Instance(), which would log a warning on each call after shutdown.
    if (ShuttingDown()) return;
    if (SoundManager* sm = Instance()) sm->PlaySFX(key, _volume);
}

void SoundManager::Serialize() {
    if (!dict) dict.emplace();
}

const SoundManager::ClipMap& SoundManager::Dict() {
    Serialize();
    return *dict;
}

void SoundManager::PlaySFX(const std::string& key, float _volume) {
    // Set before the sound check, so the field follows the latest request even when nothing plays.
    volume = volumeMultiplier_ * _volume;
    UserSettings* settings = UserSettings::Instance();
    if (!settings || !settings->SoundOn()) return;
    Serialize();
    auto it = dict->find(key);
    if (it == dict->end()) {
        const std::string path = resourceFolder + "/" + key;
        auto clip = engine::AudioSystem::Get(world()).LoadClip(path);
        if (!clip) {
            engine::Log::Error(path + " not exist");
            // A clip that is there but broken says why, beside the game's own line.
            if (clip.status().code() != engine::StatusCode::NotFound)
                engine::Log::Debug("sound: " + clip.status().message());
            // The failure is not cached, so the next request tries the load again.
            return;
        }
        it = dict->emplace(key, std::move(*clip)).first;
    }
    if (engine::AudioSource* source = sfxAS.Get()) source->PlayOneShot(*it->second, volume);
}

}  // namespace game
