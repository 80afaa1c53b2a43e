/*
 * Decodes clips into the audio device, plays effects and runs the music as gains moving towards
 * targets. LoadClip stamps each clip with this system's serial, and Owns checks it before a clip's
 * device id is used. PlayMusic and StopMusic set up fades through FadeVoice; AfterUpdate then
 * moves the gains frame by frame and frees the voices that reach silence, so a timed fade needs
 * those calls to finish. The gains are kept here, which lets OnOutputLost restart the voices at
 * their present loudness.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <atomic>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_services.h"

namespace engine {
namespace {

// Counting from 1 keeps a default AudioClip, whose owner is 0, from matching any system.
std::atomic<uint64_t> gNextSerial{1};

}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world), serial_(gNextSerial++) {}

AudioSystem::~AudioSystem() = default;

AudioDevice& AudioSystem::device() {
    AudioDevice& d = PlatformServices::Get(world_).audio();
    ANTLINE_ASSERT(loadedOn_ == nullptr || loadedOn_ == &d,
                   "PlatformServices::SetAudio: install the audio device before the first clip "
                   "loads");
    return d;
}

Result<std::shared_ptr<const AudioClip>> AudioSystem::LoadClip(std::string_view path) {
    const std::string key(path);
    if (auto it = clips_.find(key); it != clips_.end())
        return std::shared_ptr<const AudioClip>(it->second);
    AssetStore& store = Application::Get(world_).assets();
    auto bytes = store.ReadBytes(path, {".wav", ".ogg"});
    if (!bytes) return bytes.status();
    AudioDevice& dev = device();
    auto id = dev.LoadClip(*bytes);
    // The path goes in front so that the message names the clip; the status code is kept.
    if (!id) return Status::Error(id.status().code(), key + ": " + id.status().message());
    auto clip = std::make_shared<AudioClip>();
    const std::size_t slash = key.rfind('/');
    clip->name = slash == std::string::npos ? key : key.substr(slash + 1);
    clip->path = key;
    clip->deviceClip = *id;
    clip->length = dev.ClipLength(*id);
    // Set only after a successful decode, so a failed first load does not yet tie the system to
    // this device.
    loadedOn_ = &dev;
    clip->owner = serial_;
    clips_.emplace(key, clip);
    return std::shared_ptr<const AudioClip>(clip);
}

bool AudioSystem::Owns(const AudioClip& clip) const {
    // Device ids from two worlds can be the same number, so the id alone does not prove that a
    // clip belongs here.
    return clip.owner == serial_ && clip.deviceClip > 0;
}

void AudioSystem::PlayOneShot(const AudioClip& clip, float volume) {
    // Counting and recording come before the ownership test, so a clip from another world shows up
    // in the record though it makes no sound.
    effectCount_++;
    if (effects_.size() < MAX_RECORDED_EFFECTS)
        effects_.push_back({clip.name, volume, world_.time().time});
    if (!Owns(clip)) return;
    device().PlayEffect(clip.deviceClip, std::clamp(volume, 0.0f, 1.0f));
}

void AudioSystem::StartVoice(int index, std::shared_ptr<const AudioClip> clip, float gain) {
    Voice& v = voices_[index];
    if (v.playing) device().StopMusic(index);
    v.clip = std::move(clip);
    v.gain = gain;
    v.target = gain;
    v.speed = 0;
    // A clip of another world still takes the voice: its fade runs and music() reports it, but the
    // device is left alone.
    v.playing = Owns(*v.clip);
    if (v.playing) device().StartMusic(index, v.clip->deviceClip, gain);
}

void AudioSystem::FadeVoice(int index, float target, float seconds) {
    Voice& v = voices_[index];
    v.target = std::clamp(target, 0.0f, 1.0f);
    const float distance = std::abs(v.target - v.gain);
    // Going from 0.2 to 1 over 2 seconds gives 0.4 per second. With no duration the speed stays 0,
    // because the gain jumps to the target below.
    v.speed = seconds > 0 ? std::max(distance, 1e-3f) / seconds : 0;
    if (seconds <= 0) {
        v.gain = v.target;
        if (v.playing) device().SetMusicVolume(index, v.gain);
    }
}

void AudioSystem::PlayMusic(std::shared_ptr<const AudioClip> track, float volume,
                            float fadeSeconds) {
    ANTLINE_ASSERT(track != nullptr,
                   "AudioSystem::PlayMusic: pass a loaded clip (StopMusic stops)");
    Voice& cur = voices_[current_];
    // Handles are compared by address, which works because LoadClip returns the same clip for a
    // path.
    if (cur.clip == track && cur.target > 0) {
        FadeVoice(current_, volume, fadeSeconds);
        return;
    }
    // The index flips between 0 and 1, so a third track asked for during a cross-fade takes the
    // voice of the one fading out, and StartVoice cuts that one off.
    const int other = 1 - current_;
    FadeVoice(current_, 0, fadeSeconds);
    if (voices_[other].clip == track && voices_[other].playing) {
        // Coming back to the track that is fading out: turn it round where it is.
        FadeVoice(other, volume, fadeSeconds);
    } else {
        // A fade starts from gain 0 so that FadeVoice measures the whole distance to the volume; a
        // cut starts at the volume itself.
        StartVoice(other, std::move(track), fadeSeconds > 0 ? 0.0f : volume);
        FadeVoice(other, volume, fadeSeconds);
    }
    current_ = other;
}

void AudioSystem::StopMusic(float fadeSeconds) {
    // Both voices may be sounding in the middle of a cross-fade, so each is faded.
    for (int i = 0; i < AudioDevice::MUSIC_VOICES; ++i) FadeVoice(i, 0, fadeSeconds);
    AfterUpdate(world_);  // a cut (fade 0) stops the voices now
}

const AudioClip* AudioSystem::music() const {
    const Voice& v = voices_[current_];
    return v.clip && v.target > 0 ? v.clip.get() : nullptr;
}

float AudioSystem::musicTargetVolume() const {
    return music() ? voices_[current_].target : 0.0f;
}

// Unlike the target, the gain is still reported during a fade-out, until AfterUpdate clears the
// voice.
float AudioSystem::musicGain() const {
    return voices_[current_].clip ? voices_[current_].gain : 0.0f;
}

void AudioSystem::AfterUpdate(World& world) {
    const float dt = world.time().unscaledDeltaTime;
    for (int i = 0; i < AudioDevice::MUSIC_VOICES; ++i) {
        Voice& v = voices_[i];
        if (!v.clip) continue;
        if (v.gain != v.target) {
            // The step is limited to land exactly on the target: at gain 0.95, target 1, speed 1
            // and a frame of 0.1 s, 1.05 becomes 1. The inequality test above then ends the fade.
            const float step = v.speed * dt;
            v.gain = v.gain < v.target ? std::min(v.target, v.gain + step)
                                       : std::max(v.target, v.gain - step);
            if (v.playing) device().SetMusicVolume(i, v.gain);
        }
        // The target is tested too, since a track that is just fading in also has gain 0. The
        // reset drops the voice's hold on the clip.
        if (v.gain <= 0 && v.target <= 0) {
            if (v.playing) device().StopMusic(i);
            v = Voice{};
        }
    }
}

void AudioSystem::OnOutputLost() {
    Log::Warning("audio: the output went away");
    device().Reopen();
    for (int i = 0; i < AudioDevice::MUSIC_VOICES; ++i) {
        Voice& v = voices_[i];
        // The clips are not decoded again, so this relies on their device ids staying valid across
        // Reopen.
        if (v.playing) device().StartMusic(i, v.clip->deviceClip, v.gain);
    }
}

}  // namespace engine
