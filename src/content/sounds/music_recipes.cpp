/*
 * Turns two small scores, held as tables of chords and melody steps, into music loops. LevelMusic
 * and BonusMusic each fill a Song, size a buffer to exactly eight bars of four beats at its tempo,
 * and let Render mix pad, bass, tune and percussion into it. Everything is added with wrapping on,
 * so a sound that rings past the last bar continues at the start of the buffer; this works as a
 * loop only while the buffer length and Render's bar count agree.
 */
#include "content/sounds/music_recipes.h"

#include <array>
#include <vector>

namespace content {

using synth::Buffer;
using synth::Midi;
using synth::Noise;
using synth::Note;
using synth::Timbre;

namespace {

struct Song {
    float bpm;
    std::array<std::array<int, 3>, 8> chords;  // MIDI notes of each bar's triad, octave 4
    // Melody per bar: eight eighth-note steps, each a chord-tone index (0..5 over two
    // octaves of the triad) or -1 for a rest.
    std::array<std::array<int, 8>, 8> melody;
    Timbre lead;
    float leadOctave;  // semitones added to the triad for the tune
    bool claps;
};

// Lays out one bar at a time, with all times derived from the tempo: at 120 bpm a beat would be
// 0.5 s, an eighth 0.25 s and a bar 2 s. Layers are summed into the buffer, so their gains set the
// balance between them.
void Render(Buffer& b, const Song& s) {
    const float beat = 60.0f / s.bpm;
    const float eighth = beat / 2;
    // Goes up by one per noise hit, so neighbouring hits do not repeat the same noise, while the
    // fixed start makes each rendering of a song identical.
    uint32_t seed = 101;
    for (int bar = 0; bar < 8; ++bar) {
        const float t0 = bar * 4 * beat;
        const auto& chord = s.chords[bar];
        // Pad: the triad held across the bar, softly.
        for (int n : chord)
            Add(b,
                Note{.start = t0,
                     .length = 4 * beat,
                     .freq = Midi(static_cast<float>(n)),
                     .gain = 0.06f,
                     .attack = 0.35f,
                     .decay = 6.0f,
                     .release = 0.4f,
                     .timbre = Timbre::Triangle},
                true);
        // Bass: root on beats 1 and 3, fifth on beat 4's off-beat.
        const float root = static_cast<float>(chord[0] - 24);
        // The root is the triad's first note two octaves down (60 becomes 36), and the fifth is 7
        // semitones above it. The last note starts at beat 3.5 and lasts 1.2 beats, so in the
        // final bar it runs 0.7 of a beat over the end and wraps to the start.
        for (auto [at, note] :
             {std::pair{0.0f, root}, std::pair{2 * beat, root}, std::pair{3.5f * beat, root + 7}})
            Add(b,
                Note{.start = t0 + at,
                     .length = beat * 1.2f,
                     .freq = Midi(note),
                     .gain = 0.32f,
                     .attack = 0.006f,
                     .decay = 0.25f,
                     .release = 0.08f,
                     .timbre = Timbre::Pluck},
                true);
        // Tune.
        for (int step = 0; step < 8; ++step) {
            const int idx = s.melody[bar][step];
            if (idx < 0) continue;
            // The remainder picks the chord tone and the quotient the octave. Index 4 on {60, 64,
            // 67} gives 64 + 12 = 76, and a leadOctave of 12 lifts it to 88.
            const float n = static_cast<float>(chord[idx % 3] + 12 * (idx / 3)) + s.leadOctave;
            // Each note lasts two and a half steps, so it overlaps the following ones and rings on
            // through a short rest.
            Add(b,
                Note{.start = t0 + step * eighth,
                     .length = eighth * 2.5f,
                     .freq = Midi(n),
                     .gain = 0.2f,
                     .attack = 0.003f,
                     .decay = 0.16f,
                     .release = 0.06f,
                     .timbre = s.lead},
                true);
        }
        // Percussion: a light shaker on every eighth, claps on 2 and 4 in the bonus tune.
        for (int step = 0; step < 8; ++step)
            Add(b,
                Noise{.start = t0 + step * eighth,
                      .length = 0.06f,
                      .gain = step % 2 ? 0.05f : 0.03f,
                      .attack = 0.004f,
                      .decay = 0.015f,
                      .lowpassHz = 9000,
                      .highpassHz = 4000,
                      .seed = seed++},
                true);
        // Beats count from zero here, so 1 and 3 are the second and fourth. Claps draw from the
        // same seed counter as the shaker, so turning them on also changes the shaker noise of
        // later bars.
        if (s.claps)
            for (int b2 : {1, 3})
                Add(b,
                    Noise{.start = t0 + b2 * beat,
                          .length = 0.12f,
                          .gain = 0.12f,
                          .attack = 0.002f,
                          .decay = 0.03f,
                          .lowpassHz = 2500,
                          .highpassHz = 700,
                          .seed = seed++},
                    true);
    }
}

}  // namespace

Buffer LevelMusic() {
    const Song song{
        .bpm = 104,
        .chords = {{{60, 64, 67},
                    {57, 60, 64},
                    {53, 57, 60},
                    {55, 59, 62},
                    {60, 64, 67},
                    {57, 60, 64},
                    {50, 53, 57},
                    {55, 59, 62}}},
        .melody = {{{2, -1, 3, 4, -1, 3, 2, -1},
                    {1, -1, 2, 3, -1, -1, 2, 1},
                    {2, -1, 3, 4, 5, -1, 4, -1},
                    {3, -1, 2, -1, 1, 2, -1, -1},
                    {2, -1, 3, 4, -1, 3, 2, -1},
                    {1, -1, 2, 3, -1, 4, 3, -1},
                    {2, 3, 4, -1, 3, -1, 2, -1},
                    {1, -1, 0, -1, 1, -1, -1, -1}}},
        .lead = Timbre::Marimba,
        .leadOctave = 12,
        .claps = false,
    };
    // 32 beats at 104 bpm, about 18.46 s. The 8 must match the bar count in Render: a longer
    // buffer would end in silence, and a shorter one would fold whole bars over the opening.
    Buffer b(8 * 4 * 60.0f / song.bpm);
    Render(b, song);
    return b;
}

Buffer BonusMusic() {
    const Song song{
        .bpm = 126,
        .chords = {{{53, 57, 60},
                    {50, 53, 57},
                    {58, 62, 65},
                    {48, 52, 55},
                    {53, 57, 60},
                    {50, 53, 57},
                    {55, 58, 62},
                    {48, 52, 55}}},
        .melody = {{{3, 4, 5, 4, 3, -1, 4, -1},
                    {2, -1, 3, 4, 3, -1, 2, -1},
                    {3, 4, 5, -1, 4, 3, 4, -1},
                    {2, 3, 4, -1, 5, -1, 4, -1},
                    {3, 4, 5, 4, 3, -1, 4, -1},
                    {2, -1, 3, 4, 5, -1, 4, 3},
                    {2, 3, 4, 3, 2, -1, 1, -1},
                    {2, -1, 3, -1, 4, -1, -1, -1}}},
        .lead = Timbre::Bell,
        .leadOctave = 12,
        .claps = true,
    };
    // The same 32 beats at 126 bpm take about 15.24 s.
    Buffer b(8 * 4 * 60.0f / song.bpm);
    Render(b, song);
    return b;
}

}  // namespace content
