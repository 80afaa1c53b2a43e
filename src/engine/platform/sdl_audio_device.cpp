/*
 * Plays clips through SDL_mixer's channels: the first ones carry looping music, the rest one-shot
 * effects. LoadClip decodes a clip once and gives it an id, which the play calls turn back into
 * the chunk. Opening walks the driver list until one works; when none does on a Reopen, the object
 * stays usable but silent, with its clips and ids kept. A flag held from Open until destruction
 * guards the one mixer of the process.
 */
#include "engine/platform/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

bool gMixerInUse = false;

// Clamped first because Mix_Volume takes a negative value as a query and would leave the volume as
// it was. With MIX_MAX_VOLUME at 128, 0.3 gives 38.4, plus 0.5 is 38.9, cut to 38.
int ToMixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

Result<std::unique_ptr<SdlAudioDevice>> SdlAudioDevice::Open(std::vector<std::string> drivers) {
    ANTLINE_ASSERT(!gMixerInUse, "SdlAudioDevice: close the open device before opening another");
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(std::move(drivers)));
    if (Status s = device->OpenFirstDriver(); !s) return s;
    gMixerInUse = true;
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    Close();
    // Close has halted every channel by now, so no voice still reads a chunk being freed.
    for (Mix_Chunk* c : chunks_) Mix_FreeChunk(c);
    gMixerInUse = false;
}

Status SdlAudioDevice::OpenFirstDriver() {
    std::string errors;
    for (const std::string& name : drivers_) {
        // The hint is SDL's way of choosing a driver; an empty one lets SDL pick.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, name.empty() ? nullptr : name.c_str());
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            errors +=
                " [" + (name.empty() ? std::string("default") : name) + ": " + SDL_GetError() + "]";
            continue;
        }
        // allowed_changes 0: SDL converts to the output's format, ours stays fixed.
        if (Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
            errors +=
                " [" + (name.empty() ? std::string("default") : name) + ": " + Mix_GetError() + "]";
            // SDL picks its driver when the subsystem starts, so it must be shut down before the
            // next name in the list can take effect.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            continue;
        }
        Mix_AllocateChannels(MUSIC_VOICES + EFFECT_VOICES);
        Mix_ReserveChannels(MUSIC_VOICES);  // voices 0 and 1 never take effects
        const char* current = SDL_GetCurrentAudioDriver();
        driver_ = current ? current : "unknown";
        open_ = true;
        return Status::Ok();
    }
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    driver_ = "none";
    return Status::Error(StatusCode::Unavailable, "no audio output opened:" + errors);
}

void SdlAudioDevice::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    // With nothing of SDL left in use, SDL's own state (its D-Bus connection among it)
    // goes too, so nothing of it outlives the game.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    open_ = false;
    driver_ = "none";
}

// Chunks and ids survive this, but every voice is halted, and music has to be started again by the
// caller.
void SdlAudioDevice::Reopen() {
    Close();
    if (Status s = OpenFirstDriver(); !s)
        Log::Warning("audio: " + s.message() + "; playing silently");
    else
        Log::Info("audio: output reopened on '" + driver_ + "'");
}

Mix_Chunk* SdlAudioDevice::Chunk(int clip) const {
    ANTLINE_ASSERT(clip >= 1 && clip <= static_cast<int>(chunks_.size()),
                   "SdlAudioDevice: pass an id LoadClip returned");
    return chunks_[clip - 1];
}

Result<int> SdlAudioDevice::LoadClip(std::string_view bytes) {
    if (!open_) return Status::Error(StatusCode::Unavailable, "audio output is closed");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer free the reader, also when decoding fails. The samples are converted
    // to the open mixer's format, so the bytes are needed only during this call.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
        return Status::Error(StatusCode::Corrupt,
                             std::string("clip does not decode: ") + Mix_GetError());
    chunks_.push_back(chunk);
    return static_cast<int>(chunks_.size());
}

float SdlAudioDevice::ClipLength(int clip) const {
    const Mix_Chunk* c = Chunk(clip);
    // Four bytes make one stereo 16-bit frame, 176400 bytes a second: a chunk of 352800 bytes
    // lasts 2 seconds.
    return static_cast<float>(c->alen) / (SAMPLE_RATE * 2 * 2);
}

bool SdlAudioDevice::PlayEffect(int clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!open_) return false;
    // The voice is chosen here rather than by the mixer, so its volume is set before
    // the first sample plays.
    for (int ch = MUSIC_VOICES; ch < MUSIC_VOICES + EFFECT_VOICES; ++ch) {
        if (Mix_Playing(ch)) continue;
        Mix_Volume(ch, ToMixVolume(volume));
        return Mix_PlayChannel(ch, chunk, 0) == ch;
    }
    // With all effect voices busy the new sound is dropped; none that is playing gets cut off.
    return false;
}

int SdlAudioDevice::PlayingEffects() const {
    if (!open_) return 0;
    int n = 0;
    for (int ch = MUSIC_VOICES; ch < MUSIC_VOICES + EFFECT_VOICES; ++ch)
        n += Mix_Playing(ch) ? 1 : 0;
    return n;
}

void SdlAudioDevice::StartMusic(int voice, int clip, float volume) {
    ANTLINE_ASSERT(voice >= 0 && voice < MUSIC_VOICES, "SdlAudioDevice: music voice is 0 or 1");
    Mix_Chunk* chunk = Chunk(clip);
    if (!open_) return;
    Mix_Volume(voice, ToMixVolume(volume));
    // -1 loops without end; a clip already on this voice is replaced.
    Mix_PlayChannel(voice, chunk, -1);
}

void SdlAudioDevice::SetMusicVolume(int voice, float volume) {
    ANTLINE_ASSERT(voice >= 0 && voice < MUSIC_VOICES, "SdlAudioDevice: music voice is 0 or 1");
    if (open_) Mix_Volume(voice, ToMixVolume(volume));
}

void SdlAudioDevice::StopMusic(int voice) {
    ANTLINE_ASSERT(voice >= 0 && voice < MUSIC_VOICES, "SdlAudioDevice: music voice is 0 or 1");
    if (open_) Mix_HaltChannel(voice);
}

}  // namespace engine
