#pragma once
// The small synthesiser the game's clips are made with: additive notes with soft
// envelopes, filtered noise, and levelling. Everything is deterministic (noise comes from
// a seeded generator), so the same recipe always gives the same samples.

#include <cstdint>
#include <vector>

#include "engine/storage/wave_file.h"

namespace content::synth {

inline constexpr int RATE = 22050;

// Mono samples in [-1, 1] at RATE.
struct Buffer {
    std::vector<float> samples;
    explicit Buffer(float seconds);
    float seconds() const { return static_cast<float>(samples.size()) / RATE; }
};

enum class Timbre {
    Sine,
    Triangle,  // odd harmonics: a soft flute-like square
    Marimba,   // wooden bar: strong fundamental, a quick 4th partial
    Bell,      // inharmonic partials that die faster than the fundamental
    Pluck,     // harmonic series, the upper partials fading first
};

struct Note {
    float start = 0;      // seconds into the buffer
    float length = 0.3f;  // seconds until the release ends
    float freq = 440;     // Hz at the start
    float freqEnd = 0;    // Hz at the end of a glide; 0 keeps freq
    float gain = 0.5f;
    float attack = 0.004f;  // seconds, raised-cosine
    float decay = 0.2f;     // seconds, exponential time constant after the attack
    float release = 0.02f;  // seconds, raised-cosine fade at the end
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the frequency
    Timbre timbre = Timbre::Sine;
};

struct Noise {
    float start = 0;
    float length = 0.1f;
    float gain = 0.3f;
    float attack = 0.002f;
    float decay = 0.03f;
    float release = 0.01f;
    float lowpassHz = 6000;  // one-pole low-pass; 0 for none
    float highpassHz = 0;    // one-pole high-pass; 0 for none
    uint32_t seed = 1;
};

float Midi(float note);  // frequency of a MIDI note number (69 = A4 = 440 Hz)

// Adds into the buffer; `wrap` folds what runs past the end back to the start, so a
// loop's last notes ring on into its first bar.
void Add(Buffer& buffer, const Note& note, bool wrap = false);
void Add(Buffer& buffer, const Noise& noise, bool wrap = false);

// The RMS of the loudest 50 ms window, and the peak, as linear values.
float LoudestWindowRms(const std::vector<float>& samples, int rate = RATE);
float Peak(const std::vector<float>& samples);
float ToDb(float linear);

// Scales so the loudest 50 ms window has `rmsDb` dBFS (or the whole clip, for music),
// then lowers it again if the peak would pass `peakLimit`.
void Level(Buffer& buffer, float rmsDb, float peakLimit = 0.89f, bool wholeClip = false);
// Short raised-cosine fades at both ends, so no clip starts or stops with a click.
void FadeEnds(Buffer& buffer, float seconds = 0.004f);

engine::WaveFile ToWave(const Buffer& buffer);

}  // namespace content::synth
