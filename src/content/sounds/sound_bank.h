#pragma once
// The game's clips, each made by a recipe of the synthesiser. `make sounds`
// (the make_sounds tool) writes every clip to assets/Sounds/<name>.wav; a test checks the
// files match the recipes and that every name the game can ask for has one.
//
// The sound of the game, as decided here: soft and cartoonish, wooden and glassy tones
// (marimba, bells, plucks) rather than hard synth edges; every effect levelled to the
// same loudness (its loudest 50 ms at EFFECT_DB) except the frequent quiet ones (the
// wall's ticks, taps); music levelled lower still, and played at
// BackgroundMusic::MUSIC_VOLUME under the effects.

#include <functional>
#include <string>
#include <vector>

#include "content/sounds/synth.h"

namespace content {

struct ClipRecipe {
    enum class Kind { Effect, Music };
    std::string name;
    Kind kind = Kind::Effect;
    float levelDb = 0;  // loudest 50 ms window (effects) or whole clip (music), dBFS
    std::function<synth::Buffer()> make;

    // The finished clip: made, faded at the ends, levelled.
    synth::Buffer Render() const;
};

inline constexpr float EFFECT_DB = -15.0f;
inline constexpr float QUIET_EFFECT_DB = -24.0f;
inline constexpr float MUSIC_DB = -19.0f;

const std::vector<ClipRecipe>& SoundBank();

}  // namespace content
