/*
 * Holds the recipes for the game's sound effects and lists them, with the two music loops, in one
 * bank. Each builder allocates a buffer of fixed length and mixes notes and noise into it;
 * MakeBank pairs these builders with clip names and target loudness. Nothing is synthesised until
 * ClipRecipe::Render calls the stored function, and Render then fades and levels the result.
 * Because levelling rescales the whole clip, the gains inside a builder set the balance between
 * its layers and not the final volume.
 */
#include "content/sounds/sound_bank.h"

#include "content/sounds/music_recipes.h"

namespace content {

using synth::Buffer;
using synth::Midi;
using synth::Noise;
using synth::Note;
using synth::Timbre;

namespace {

// A cartoon "bop": a falling sine thump with a puff of low noise.
Buffer Bop(float freq, float weight) {
    // The weight runs from 0 to 1. A heavier hit rings longer and has duller noise: at 1 the decay
    // is 0.075 s and the noise is cut at 900 Hz, at 0 they are 0.045 s and 1700 Hz.
    Buffer b(0.24f);
    Add(b, Note{.start = 0,
                .length = 0.22f,
                .freq = freq,
                .freqEnd = freq * 0.4f,
                .gain = 0.8f,
                .attack = 0.003f,
                .decay = 0.045f + 0.03f * weight});
    // Seeding from the pitch gives each punch its own noise without another parameter, and the
    // same noise on each rendering.
    Add(b, Noise{.length = 0.08f,
                 .gain = 0.35f,
                 .decay = 0.015f,
                 .lowpassHz = 900 + 800 * (1 - weight),
                 .seed = static_cast<uint32_t>(freq)});
    return b;
}

// A squeaky cartoon "eek" that falls away.
Buffer Eek(float freq) {
    Buffer b(0.32f);
    // A 900 Hz cry slides down to 612 Hz while the vibrato sways it by 3.5% either way, a little
    // over three times in 0.3 s.
    Add(b, Note{.length = 0.3f,
                .freq = freq,
                .freqEnd = freq * 0.68f,
                .gain = 0.5f,
                .attack = 0.01f,
                .decay = 0.12f,
                .release = 0.05f,
                .vibratoHz = 11,
                .vibratoDepth = 0.035f,
                .timbre = Timbre::Triangle});
    return b;
}

// A low impact in three layers: a falling body, a short knock and a puff of dull noise. At 110 Hz
// the body drops to 49.5 Hz.
Buffer Thud(float freq, uint32_t seed) {
    Buffer b(0.3f);
    Add(b,
        Note{.length = 0.28f, .freq = freq, .freqEnd = freq * 0.45f, .gain = 0.8f, .decay = 0.07f});
    // A ratio of 2.7 is not a whole multiple of the body's pitch, so the knock is heard as a
    // struck object and not as part of one musical tone.
    Add(b, Note{.length = 0.12f,
                .freq = freq * 2.7f,
                .gain = 0.2f,
                .decay = 0.02f,
                .timbre = Timbre::Marimba});
    Add(b, Noise{.length = 0.1f, .gain = 0.3f, .decay = 0.02f, .lowpassHz = 700, .seed = seed});
    return b;
}

// A pop-gun: a bright puff of noise and a quick falling pip.
Buffer PopGun(float freq, float body) {
    Buffer b(0.3f);
    // The seed is fixed, so the two shots share the same noise and differ only in the falling pip
    // and the low thump below.
    Add(b, Noise{.length = 0.12f,
                 .gain = 0.5f,
                 .decay = 0.025f,
                 .lowpassHz = 5000,
                 .highpassHz = 600,
                 .seed = 7});
    Add(b, Note{.length = 0.2f,
                .freq = freq,
                .freqEnd = freq * 0.3f,
                .gain = 0.5f,
                .decay = 0.03f + 0.03f * body});
    // The low thump scales with body: a gain of 0.08 for the light shot (0.2) and 0.4 for the
    // heavy one (1.0).
    Add(b, Note{.length = 0.26f, .freq = 90, .freqEnd = 50, .gain = 0.4f * body, .decay = 0.06f});
    return b;
}

// Two glassy notes: the coin and key chime.
Buffer Chime() {
    Buffer b(0.55f);
    Add(b, Note{.length = 0.2f,
                .freq = Midi(83),
                .gain = 0.45f,
                .attack = 0.002f,
                .decay = 0.09f,
                .timbre = Timbre::Bell});
    // Five semitones above the first note and 75 ms later, while that one still rings. It ends at
    // 0.545 s, just inside the 0.55 s buffer.
    Add(b, Note{.start = 0.075f,
                .length = 0.47f,
                .freq = Midi(88),
                .gain = 0.5f,
                .attack = 0.002f,
                .decay = 0.2f,
                .release = 0.06f,
                .timbre = Timbre::Bell});
    return b;
}

// One tick of a drawn wall: a tiny wooden note that bends up by 6%, so 1200 Hz ends at 1272 Hz.
Buffer Tick(float freq) {
    Buffer b(0.06f);
    Add(b, Note{.length = 0.055f,
                .freq = freq,
                .freqEnd = freq * 1.06f,
                .gain = 0.5f,
                .attack = 0.0015f,
                .decay = 0.012f,
                .timbre = Timbre::Marimba});
    return b;
}

// The parameter is a MIDI note number, not a frequency, so adding 12 below gives the octave above.
Buffer PieceHome(float note) {
    Buffer b(0.36f);
    // Starts about a semitone flat and slides up to the true pitch over the length of the note, so
    // the piece sounds as if it settles into place.
    Add(b, Note{.length = 0.34f,
                .freq = Midi(note) * 0.94f,
                .freqEnd = Midi(note),
                .gain = 0.6f,
                .attack = 0.003f,
                .decay = 0.13f,
                .release = 0.05f,
                .timbre = Timbre::Marimba});
    Add(b, Note{.start = 0.01f,
                .length = 0.2f,
                .freq = Midi(note + 12),
                .gain = 0.12f,
                .decay = 0.06f,
                .timbre = Timbre::Bell});
    return b;
}

Buffer DrawStart() {
    Buffer b(0.18f);
    // Rises exactly one octave, 320 to 640 Hz; the noise layer below swells in more slowly, over
    // 30 ms, as a soft brush behind it.
    Add(b, Note{.length = 0.16f,
                .freq = 320,
                .freqEnd = 640,
                .gain = 0.45f,
                .attack = 0.012f,
                .decay = 0.08f,
                .release = 0.04f,
                .timbre = Timbre::Triangle});
    Add(b, Noise{.length = 0.15f,
                 .gain = 0.12f,
                 .attack = 0.03f,
                 .decay = 0.05f,
                 .lowpassHz = 2500,
                 .highpassHz = 400,
                 .seed = 11});
    return b;
}

Buffer FoodPick() {
    Buffer b(0.15f);
    // Rises by almost an octave, which sets it apart from the falling hits and shots.
    Add(b, Note{.length = 0.13f,
                .freq = 520,
                .freqEnd = 980,
                .gain = 0.5f,
                .attack = 0.003f,
                .decay = 0.05f,
                .release = 0.03f});
    return b;
}

Buffer SpikePop() {
    Buffer b(0.22f);
    Add(b, Noise{.length = 0.06f,
                 .gain = 0.45f,
                 .decay = 0.012f,
                 .lowpassHz = 3000,
                 .highpassHz = 300,
                 .seed = 23});
    // Falls from 900 to 260 Hz under the noise burst, which is over after 60 ms and only marks the
    // onset.
    Add(b, Note{.length = 0.2f,
                .freq = 900,
                .freqEnd = 260,
                .gain = 0.45f,
                .attack = 0.002f,
                .decay = 0.06f,
                .release = 0.03f,
                .timbre = Timbre::Triangle});
    return b;
}

// A rising C major run leads into a held chord with a bass note and a sparkle on top. The run's
// notes start 0.1 s apart; the last starts at 0.3 s and rings until 0.7 s, so it overlaps the
// chord at 0.45 s and leaves no gap.
Buffer WinJingle() {
    Buffer b(1.9f);
    const float run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        Add(b, Note{.start = 0.1f * i,
                    .length = 0.4f,
                    .freq = Midi(run[i]),
                    .gain = 0.5f,
                    .decay = 0.14f,
                    .release = 0.08f,
                    .timbre = Timbre::Marimba});
    // The chord ends at 1.87 s, inside the 1.9 s buffer. A change to its start or length needs the
    // buffer size checked too.
    for (float n : {84.0f, 88.0f, 91.0f})
        Add(b, Note{.start = 0.45f,
                    .length = 1.42f,
                    .freq = Midi(n),
                    .gain = 0.22f,
                    .attack = 0.006f,
                    .decay = 0.45f,
                    .release = 0.3f,
                    .timbre = Timbre::Bell});
    // Three octaves below the chord's lowest note, 84, and started together with it.
    Add(b, Note{.start = 0.45f,
                .length = 1.0f,
                .freq = Midi(48),
                .gain = 0.4f,
                .attack = 0.01f,
                .decay = 0.3f,
                .release = 0.2f,
                .timbre = Timbre::Pluck});
    // The same four steps as the opening run, two octaves higher and much quieter.
    const float sparkle[] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i)
        Add(b, Note{.start = 0.6f + 0.07f * i,
                    .length = 0.3f,
                    .freq = Midi(sparkle[i]),
                    .gain = 0.08f,
                    .decay = 0.08f,
                    .timbre = Timbre::Bell});
    return b;
}

Buffer CoinLand() {
    Buffer b(0.2f);
    Add(b, Note{.length = 0.19f,
                .freq = Midi(91),
                .gain = 0.45f,
                .attack = 0.0015f,
                .decay = 0.05f,
                .release = 0.04f,
                .timbre = Timbre::Bell});
    // Five semitones up and only 20 ms late, at less than half the gain, so the pair is heard as
    // one bright clink and not as two notes.
    Add(b, Note{.start = 0.02f,
                .length = 0.16f,
                .freq = Midi(96),
                .gain = 0.2f,
                .decay = 0.04f,
                .timbre = Timbre::Bell});
    return b;
}

Buffer ButtonTap() {
    Buffer b(0.1f);
    Add(b, Note{.length = 0.09f,
                .freq = 560,
                .freqEnd = 500,
                .gain = 0.6f,
                .attack = 0.0015f,
                .decay = 0.025f,
                .timbre = Timbre::Marimba});
    // A 20 ms click that gives the tap its contact; the marimba note carries the pitch.
    Add(b, Noise{.length = 0.02f,
                 .gain = 0.15f,
                 .attack = 0.001f,
                 .decay = 0.004f,
                 .lowpassHz = 3500,
                 .seed = 5});
    return b;
}

Buffer ChestOpen() {
    Buffer b(0.9f);
    // The slow 0.12 s attack makes this noise swell like a lid moving, while the low thump below
    // sounds at once.
    Add(b, Noise{.length = 0.35f,
                 .gain = 0.18f,
                 .attack = 0.12f,
                 .decay = 0.2f,
                 .release = 0.1f,
                 .lowpassHz = 1800,
                 .highpassHz = 250,
                 .seed = 31});
    Add(b, Note{.length = 0.1f, .freq = 140, .freqEnd = 90, .gain = 0.5f, .decay = 0.04f});
    // The run starts at 0.12 s, when the noise has reached full level, and its notes follow every
    // 0.06 s up to 0.36 s.
    const float run[] = {67, 72, 76, 79, 84};
    for (int i = 0; i < 5; ++i)
        Add(b, Note{.start = 0.12f + 0.06f * i,
                    .length = 0.35f,
                    .freq = Midi(run[i]),
                    .gain = 0.4f,
                    .decay = 0.12f,
                    .release = 0.08f,
                    .timbre = Timbre::Marimba});
    // Sparkles on 96, 100 and 104, starting at 0.45, 0.53 and 0.61 s, after the last note of the
    // run has begun.
    for (int i = 0; i < 3; ++i)
        Add(b, Note{.start = 0.45f + 0.08f * i,
                    .length = 0.4f,
                    .freq = Midi(96 + 4 * i),
                    .gain = 0.1f,
                    .decay = 0.12f,
                    .release = 0.1f,
                    .timbre = Timbre::Bell});
    return b;
}

Buffer ChestSurprise() {
    Buffer b(1.5f);
    // Two short stabs of the same triad, at 0 and 0.14 s. Each lasts 0.12 s, which leaves 20 ms of
    // silence so they are heard apart.
    for (int stab = 0; stab < 2; ++stab)
        for (float n : {72.0f, 76.0f, 79.0f})
            Add(b, Note{.start = 0.14f * stab,
                        .length = 0.12f,
                        .freq = Midi(n),
                        .gain = 0.2f,
                        .attack = 0.006f,
                        .decay = 0.2f,
                        .release = 0.03f,
                        .timbre = Timbre::Triangle});
    // The held answer to the stabs, with the octave added. The long decay keeps it sustained, and
    // it ends at 1.45 s in a 1.5 s buffer.
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f})
        Add(b, Note{.start = 0.3f,
                    .length = 1.15f,
                    .freq = Midi(n),
                    .gain = 0.17f,
                    .attack = 0.02f,
                    .decay = 0.8f,
                    .release = 0.35f,
                    .vibratoHz = 5.5f,
                    .vibratoDepth = 0.006f,
                    .timbre = Timbre::Triangle});
    // The remainder repeats the pattern 96, 99, 102 twice over the held chord.
    for (int i = 0; i < 6; ++i)
        Add(b, Note{.start = 0.32f + 0.09f * i,
                    .length = 0.35f,
                    .freq = Midi(96 + (i % 3) * 3),
                    .gain = 0.07f,
                    .decay = 0.1f,
                    .release = 0.1f,
                    .timbre = Timbre::Bell});
    return b;
}

Buffer FeverStart() {
    Buffer b(0.95f);
    // Climbs two octaves, 280 to 1120 Hz, in 0.55 s. A decay of 1 s is longer than the note, so
    // the sweep stays strong up to its release.
    Add(b, Note{.length = 0.55f,
                .freq = 280,
                .freqEnd = 1120,
                .gain = 0.35f,
                .attack = 0.05f,
                .decay = 1.0f,
                .release = 0.1f,
                .vibratoHz = 14,
                .vibratoDepth = 0.02f,
                .timbre = Timbre::Triangle});
    // The bells start at 0.45 s, before the sweep has ended, and climb in steps of three
    // semitones: 88, 91, 94, 97.
    for (int i = 0; i < 4; ++i)
        Add(b, Note{.start = 0.45f + 0.06f * i,
                    .length = 0.45f,
                    .freq = Midi(88 + 3 * i),
                    .gain = 0.16f,
                    .decay = 0.15f,
                    .release = 0.12f,
                    .timbre = Timbre::Bell});
    return b;
}

// A star of the win panel filling: a bright bell and a marimba under it, each star a
// step higher than the one before, with a short sparkle on top.
Buffer StarFill(float note) {
    // For note 84 the marimba plays 72, sliding up from about half a semitone flat, the bell plays
    // 84, and the sparkle plays 96, 100 and 104.
    Buffer b(0.6f);
    Add(b, Note{.length = 0.3f,
                .freq = Midi(note - 12) * 0.97f,
                .freqEnd = Midi(note - 12),
                .gain = 0.45f,
                .attack = 0.003f,
                .decay = 0.12f,
                .release = 0.05f,
                .timbre = Timbre::Marimba});
    Add(b, Note{.start = 0.01f,
                .length = 0.55f,
                .freq = Midi(note),
                .gain = 0.4f,
                .attack = 0.002f,
                .decay = 0.22f,
                .release = 0.1f,
                .timbre = Timbre::Bell});
    for (int i = 0; i < 3; ++i)
        Add(b, Note{.start = 0.06f + 0.04f * i,
                    .length = 0.2f,
                    .freq = Midi(note + 12 + 4 * i),
                    .gain = 0.1f,
                    .decay = 0.06f,
                    .timbre = Timbre::Bell});
    return b;
}

// Without a loudness the clip gets EFFECT_DB, so only effects meant to be quieter pass one.
ClipRecipe Effect(std::string name, std::function<Buffer()> make, float db = EFFECT_DB) {
    return {std::move(name), ClipRecipe::Kind::Effect, db, std::move(make)};
}

// Clip names are built here by joining a prefix and a number, so changing a loop's range changes
// which names exist. The lambdas copy the values they need, because they are called long after the
// loop variables are gone.
std::vector<ClipRecipe> MakeBank() {
    std::vector<ClipRecipe> bank;
    // The original effect table.
    const float punch[] = {200, 175, 230, 320, 290, 0, 0, 120, 105};
    // Numbers 6 and 7 are skipped, as those are impacts further down; their zeros in the table
    // only keep the index i - 1 in line.
    for (int i : {1, 2, 3, 4, 5, 8, 9}) {
        // 8 and 9 are heavy (1), 4 and 5 light (0), and 1 to 3 in between (0.5). So punch-8 is a
        // 120 Hz thump of weight 1 that falls to 48 Hz.
        const float weight = i >= 8 ? 1.0f : (i >= 4 ? 0.0f : 0.5f);
        bank.push_back(Effect("punch-" + std::to_string(i),
                              [f = punch[i - 1], weight] { return Bop(f, weight); }));
    }
    const float hurt[] = {900, 820, 980, 760, 1060};
    for (int i = 1; i <= 5; ++i)
        bank.push_back(Effect("hurt-" + std::to_string(i), [f = hurt[i - 1]] { return Eek(f); }));
    // Different seeds as well as pitches, so the two impacts do not share their noise.
    bank.push_back(Effect("impact-6", [] { return Thud(110, 41); }));
    bank.push_back(Effect("impact-7", [] { return Thud(180, 43); }));
    bank.push_back(Effect("pistol-shot-1", [] { return PopGun(700, 0.2f); }));
    bank.push_back(Effect("pistol-shot-2", [] { return PopGun(480, 1.0f); }));
    bank.push_back(Effect("collect-04", Chime));
    // The game's own.
    bank.push_back(Effect("draw-start", DrawStart, -19.0f));
    // The three ticks are 1200, 1350 and 1500 Hz.
    for (int i = 1; i <= 3; ++i)
        bank.push_back(Effect(
            "draw-tick-" + std::to_string(i), [i] { return Tick(1050.0f + 150.0f * i); },
            QUIET_EFFECT_DB));
    bank.push_back(Effect("food-pick", FoodPick, -18.0f));
    // MIDI notes a whole tone apart, so the three variants form a rising C, D, E.
    const float home[] = {84, 86, 88};
    for (int i = 1; i <= 3; ++i)
        bank.push_back(
            Effect("piece-home-" + std::to_string(i), [n = home[i - 1]] { return PieceHome(n); }));
    bank.push_back(Effect("spike-pop", SpikePop));
    bank.push_back(Effect("win-jingle", WinJingle));
    bank.push_back(Effect("coin-land", CoinLand, -20.0f));
    bank.push_back(Effect("button-tap", ButtonTap, -18.0f));
    bank.push_back(Effect("chest-open", ChestOpen));
    bank.push_back(Effect("chest-surprise", ChestSurprise));
    bank.push_back(Effect("fever-start", FeverStart));
    // C, E and G of one major chord, so three stars played in order climb through a triad.
    const float star[] = {84, 88, 91};
    for (int i = 1; i <= 3; ++i)
        bank.push_back(
            Effect("star-" + std::to_string(i), [n = star[i - 1]] { return StarFill(n); }));
    // Music.
    bank.push_back({"music-level", ClipRecipe::Kind::Music, MUSIC_DB, LevelMusic});
    bank.push_back({"music-bonus", ClipRecipe::Kind::Music, MUSIC_DB, BonusMusic});
    return bank;
}

}  // namespace

// Synthesises the clip afresh on each call and keeps no copy, so a caller that needs it again
// should hold on to the result.
synth::Buffer ClipRecipe::Render() const {
    Buffer b = make();
    if (kind == Kind::Music) {
        // The peak limit has to be written out to reach the wholeClip argument behind it; 0.89 is
        // about 1 dB below full scale.
        synth::Level(b, levelDb, 0.89f, /*wholeClip=*/true);  // a loop: no fades at its ends
    } else {
        synth::FadeEnds(b);  // first, so the levelling sees the clip as it will sound
        synth::Level(b, levelDb);
    }
    return b;
}

const std::vector<ClipRecipe>& SoundBank() {
    // Built on the first call and kept for the rest of the program, so references to its entries
    // stay valid.
    static const std::vector<ClipRecipe> bank = MakeBank();
    return bank;
}

}  // namespace content
