#pragma once
// WaveFile: 16-bit PCM sound in the RIFF/WAVE layout, the format of the game's clips.
// Encode writes the canonical 44-byte header; Decode reads any PCM 16-bit file (mono or
// stereo, extra chunks skipped) and refuses everything else with a Corrupt status that
// says what is wrong, so a damaged clip never reaches the mixer half-read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"

namespace engine {

struct WaveFile {
    int sampleRate = 22050;
    int channels = 1;              // 1 or 2; samples interleaved
    std::vector<int16_t> samples;  // frames * channels values

    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0;
    }

    std::string Encode() const;
    static Result<WaveFile> Decode(std::string_view bytes);
};

}  // namespace engine
