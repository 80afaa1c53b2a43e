/*
 * Synthesises mono clips by summing tones and filtered noise into a float buffer, then fades,
 * levels and converts them to 16-bit samples. Both Add functions turn seconds into sample
 * positions with RATE, shape each sample with Envelope and write through Put, which adds to what
 * is there, so layers mix. The sum may pass 1.0 while layers are added; Level and the clamp in
 * ToWave deal with that afterwards.
 */
#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>

namespace content::synth {
namespace {

constexpr float kTwoPi = 6.28318530718f;

struct Partial {
    float ratio;
    float gain;
    float decayScale;  // the partial's decay = note decay x this
};

// The first partial is the note itself, and higher ones have a smaller decayScale, so a tone
// starts bright and mellows as it rings.
std::vector<Partial> PartialsOf(Timbre t) {
    switch (t) {
        case Timbre::Sine:
            return {{1, 1, 1}};
        case Timbre::Triangle:
            return {{1, 1, 1}, {3, 1.0f / 9, 0.8f}, {5, 1.0f / 25, 0.6f}};
        case Timbre::Marimba:
            return {{1, 1, 1}, {4, 0.28f, 0.25f}, {9.9f, 0.06f, 0.12f}};
        case Timbre::Bell:
            return {{1, 1, 1}, {2.0f, 0.35f, 0.7f}, {2.76f, 0.3f, 0.45f}, {5.4f, 0.12f, 0.25f}};
        case Timbre::Pluck:
            return {{1, 1, 1}, {2, 0.5f, 0.6f}, {3, 0.25f, 0.4f}, {4, 0.12f, 0.3f}};
    }
    return {{1, 1, 1}};
}

// Raised-cosine rise from 0 to 1 over `len` seconds.
float Rise(float t, float len) {
    if (len <= 0 || t >= len) return 1;
    if (t <= 0) return 0;
    return 0.5f - 0.5f * std::cos(3.14159265f * t / len);
}

// Multiplies attack, decay and release. The fall begins after the attack and reaches 37% after
// decay x decayScale seconds; a decay of 0 means no fall. The release is Rise measured back from
// the note's end.
float Envelope(float t, float length, float attack, float decay, float release, float decayScale) {
    const float rise = Rise(t, attack);
    const float fall = decay > 0 ? std::exp(-std::max(0.0f, t - attack) / (decay * decayScale)) : 1;
    const float tail = Rise(length - t, release);
    return rise * fall * tail;
}

// With wrap, an index past the end is folded round: 1010 in a buffer of 1000 lands on 10. Without
// it, the sample is dropped.
void Put(Buffer& buffer, long index, float value, bool wrap) {
    const long n = static_cast<long>(buffer.samples.size());
    if (index >= n) {
        if (!wrap) return;
        index %= n;
    }
    if (index >= 0) buffer.samples[index] += value;
}

}  // namespace

Buffer::Buffer(float seconds)
    : samples(static_cast<std::size_t>(std::lround(seconds * RATE)), 0.0f) {}

// Note 69 is 440 Hz and 12 notes double the frequency, so 81 is 880 Hz.
float Midi(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

void Add(Buffer& buffer, const Note& note, bool wrap) {
    const std::vector<Partial> partials = PartialsOf(note.timbre);
    const long first = std::lround(note.start * RATE);
    const long count = std::lround(note.length * RATE);
    // An end frequency of zero or less means no glide.
    const float endFreq = note.freqEnd > 0 ? note.freqEnd : note.freq;
    std::vector<float> phase(partials.size(), 0.0f);
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float along = note.length > 0 ? t / note.length : 0;
        // Equal times cover equal musical intervals: from 320 to 640 Hz, the halfway point is
        // about 453 Hz and not 480.
        float f = note.freq * std::pow(endFreq / note.freq, along);  // exponential glide
        if (note.vibratoDepth > 0)
            f *= 1.0f + note.vibratoDepth * std::sin(kTwoPi * note.vibratoHz * t);
        float value = 0;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            const float pf = f * partials[k].ratio;
            if (pf >= RATE * 0.45f) continue;  // nothing above the Nyquist limit
            // The phase is accumulated step by step because f changes with glide and vibrato;
            // computing it from t and the current f would bend the pitch wrongly.
            phase[k] += kTwoPi * pf / RATE;
            if (phase[k] > kTwoPi) phase[k] -= kTwoPi;
            value += partials[k].gain * std::sin(phase[k]) *
                     Envelope(t, note.length, note.attack, note.decay, note.release,
                              partials[k].decayScale);
        }
        Put(buffer, first + i, note.gain * value, wrap);
    }
}

void Add(Buffer& buffer, const Noise& noise, bool wrap) {
    // Xorshift never leaves a state of zero, so a zero seed is replaced by 1.
    uint32_t state = noise.seed ? noise.seed : 1;
    const long first = std::lround(noise.start * RATE);
    const long count = std::lround(noise.length * RATE);
    const float lowAlpha =
        noise.lowpassHz > 0 ? 1.0f - std::exp(-kTwoPi * noise.lowpassHz / RATE) : 1.0f;
    const float highAlpha =
        noise.highpassHz > 0 ? 1.0f - std::exp(-kTwoPi * noise.highpassHz / RATE) : 0.0f;
    float low = 0, slow = 0;
    for (long i = 0; i < count; ++i) {
        state ^= state << 13;  // xorshift32
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f;
        low += lowAlpha * (white - low);
        // A second smoother follows the slow part of the signal; subtracting it leaves the high
        // frequencies.
        slow += highAlpha * (low - slow);
        const float filtered = noise.highpassHz > 0 ? low - slow : low;
        const float t = static_cast<float>(i) / RATE;
        Put(buffer, first + i,
            noise.gain * filtered *
                Envelope(t, noise.length, noise.attack, noise.decay, noise.release, 1),
            wrap);
    }
}

float LoudestWindowRms(const std::vector<float>& samples, int rate) {
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(rate / 20));
    if (samples.empty()) return 0;
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        // Until the 50 ms window has filled, the mean covers only the samples so far, so a clip
        // shorter than the window is measured over its own length.
        const std::size_t n = std::min(i + 1, window);
        best = std::max(best, sum / static_cast<double>(n));
    }
    return static_cast<float>(std::sqrt(std::max(0.0, best)));
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

float ToDb(float linear) {
    return 20.0f * std::log10(std::max(linear, 1e-9f));
}

void Level(Buffer& buffer, float rmsDb, float peakLimit, bool wholeClip) {
    float rms = 0;
    if (wholeClip) {
        double sum = 0;
        for (float s : buffer.samples) sum += static_cast<double>(s) * s;
        rms =
            buffer.samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / buffer.samples.size()));
    } else {
        rms = LoudestWindowRms(buffer.samples);
    }
    // A silent clip has no level to scale from, and dividing by it would fail.
    if (rms <= 0) return;
    float scale = std::pow(10.0f, rmsDb / 20.0f) / rms;
    const float peak = Peak(buffer.samples) * scale;
    // The peak limit wins over the loudness target. With an rms of 0.1, a peak of 0.8 and a target
    // of -15 dB, the scale of 1.78 would give a peak of 1.42; a limit of 0.89 cuts the scale to
    // about 1.11.
    if (peak > peakLimit) scale *= peakLimit / peak;
    for (float& s : buffer.samples) s *= scale;
}

void FadeEnds(Buffer& buffer, float seconds) {
    const long n = static_cast<long>(buffer.samples.size());
    // Capped at half the clip, so the two fades of a very short sound do not overlap.
    const long fade = std::min(n / 2, std::lround(seconds * RATE));
    for (long i = 0; i < fade; ++i) {
        const float g = Rise(static_cast<float>(i), static_cast<float>(fade));
        buffer.samples[i] *= g;
        buffer.samples[n - 1 - i] *= g;
    }
}

engine::WaveFile ToWave(const Buffer& buffer) {
    engine::WaveFile wave;
    wave.sampleRate = RATE;
    wave.channels = 1;
    wave.samples.reserve(buffer.samples.size());
    for (float s : buffer.samples) {
        // Clamped first, since a value beyond 1 would not fit into 16 bits.
        const float c = std::clamp(s, -1.0f, 1.0f);
        wave.samples.push_back(static_cast<int16_t>(std::lround(c * 32767.0f)));
    }
    return wave;
}

}  // namespace content::synth
