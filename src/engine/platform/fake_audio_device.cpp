/*
 * Imitates an audio output by keeping clip lengths, the state of the two music voices and a log of
 * calls. LoadClip hands out the ids that ClipLength looks up, and the music methods update the
 * voice state and the log together.
 */
#include "engine/platform/fake_audio_device.h"

#include "engine/core/status.h"

namespace engine {

Result<int> FakeAudioDevice::LoadClip(std::string_view bytes) {
    if (failLoads) return Status::Error(StatusCode::Corrupt, "fake audio: load refused");
    auto wave = WaveFile::Decode(bytes);
    if (!wave) return wave.status();
    lengths_.push_back(wave->seconds());
    // Taken after the push, so the first clip gets id 1 and 0 is left to mean no clip.
    return static_cast<int>(lengths_.size());
}

float FakeAudioDevice::ClipLength(int clip) const {
    ANTLINE_ASSERT(clip >= 1 && clip <= static_cast<int>(lengths_.size()),
                   "FakeAudioDevice: pass an id LoadClip returned");
    return lengths_[clip - 1];
}

bool FakeAudioDevice::PlayEffect(int clip, float volume) {
    // A refused effect leaves no entry in the log.
    if (voicesExhausted) return false;
    calls_.push_back({"effect", -1, clip, volume});
    return true;
}

void FakeAudioDevice::StartMusic(int voice, int clip, float volume) {
    ANTLINE_ASSERT(voice >= 0 && voice < MUSIC_VOICES, "FakeAudioDevice: music voice is 0 or 1");
    musicClip_[voice] = clip;
    musicVolume_[voice] = volume;
    calls_.push_back({"start", voice, clip, volume});
}

void FakeAudioDevice::SetMusicVolume(int voice, float volume) {
    ANTLINE_ASSERT(voice >= 0 && voice < MUSIC_VOICES, "FakeAudioDevice: music voice is 0 or 1");
    musicVolume_[voice] = volume;
    calls_.push_back({"volume", voice, musicClip_[voice], volume});
}

void FakeAudioDevice::StopMusic(int voice) {
    ANTLINE_ASSERT(voice >= 0 && voice < MUSIC_VOICES, "FakeAudioDevice: music voice is 0 or 1");
    // Logged before the reset, so the entry still names the clip that was stopped.
    calls_.push_back({"stop", voice, musicClip_[voice], 0});
    musicClip_[voice] = 0;
    musicVolume_[voice] = 0;
}

void FakeAudioDevice::Reopen() {
    // Only the voices are cleared; lengths_ stays, which keeps loaded ids valid.
    musicClip_[0] = musicClip_[1] = 0;
    musicVolume_[0] = musicVolume_[1] = 0;
    calls_.push_back({"reopen", -1, 0, 0});
}

}  // namespace engine
