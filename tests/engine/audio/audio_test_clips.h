#pragma once
// Small clips for audio tests: a tone of a given length as WAV bytes, and an assets
// folder of such clips for the resource store.

#include <cmath>
#include <string>

#include "engine/platform/application.h"
#include "engine/storage/wave_file.h"
#include "engine/temp_folder.h"

namespace engine::testing {

inline std::string ToneWav(float seconds, float freq = 440, int rate = 22050) {
    WaveFile w;
    w.sampleRate = rate;
    const int n = static_cast<int>(seconds * rate);
    for (int i = 0; i < n; ++i)
        w.samples.push_back(static_cast<int16_t>(8000 * std::sin(6.2831853f * freq * i / rate)));
    return w.Encode();
}

// An assets root with Sounds/beep.wav (0.1 s), Sounds/song.wav (1 s) and a broken
// Sounds/broken.wav, installed as the world's resource store.
struct SoundAssets {
    TempFolder folder{"sounds"};
    explicit SoundAssets(World& world) {
        folder.Write("Sounds/beep.wav", ToneWav(0.1f));
        folder.Write("Sounds/song.wav", ToneWav(1.0f, 220));
        folder.Write("Sounds/other.wav", ToneWav(1.0f, 330));
        folder.Write("Sounds/broken.wav", "RIFF....WAVEnot really a wave file");
        Application::Get(world).SetAssets(std::make_unique<AssetStore>(folder.Path()));
    }
};

}  // namespace engine::testing
