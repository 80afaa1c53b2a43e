#include "content/sounds/sound_bank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/platform/application.h"
#include "game/core/background_music.h"
#include "game/core/sfx_const.h"

namespace content {
namespace {

using synth::ToDb;

const ClipRecipe* Find(const std::string& name) {
    for (const ClipRecipe& r : SoundBank())
        if (r.name == name) return &r;
    return nullptr;
}

// Every clip rendered once for all the tests here.
const synth::Buffer& Rendered(const ClipRecipe& recipe) {
    static std::map<std::string, synth::Buffer> clips;
    auto it = clips.find(recipe.name);
    if (it == clips.end()) it = clips.emplace(recipe.name, recipe.Render()).first;
    return it->second;
}

engine::Result<engine::WaveFile> Shipped(const std::string& name) {
    engine::AssetStore store;
    auto bytes = store.ReadBytes("Sounds/" + name, {".wav"});
    if (!bytes) return bytes.status();
    return engine::WaveFile::Decode(*bytes);
}

TEST(SoundBankTest, EveryNameTheGameCanAskForHasAClipThatDecodes) {
    std::vector<std::string> wanted = game::SFXConst::AllNames();
    for (const std::string& t : game::BackgroundMusic::Tracks()) wanted.push_back(t);
    for (const std::string& name : wanted) {
        EXPECT_NE(Find(name), nullptr) << name << " has no recipe";
        auto wave = Shipped(name);
        EXPECT_TRUE(wave.ok()) << name << ": " << wave.status().message();
    }
}

TEST(SoundBankTest, ShippedClipsAreWhatTheRecipesMake) {
    // Run the make_sounds tool after changing a recipe; this fails until then.
    for (const ClipRecipe& recipe : SoundBank()) {
        auto wave = Shipped(recipe.name);
        ASSERT_TRUE(wave.ok()) << recipe.name << ": " << wave.status().message();
        const engine::WaveFile made = synth::ToWave(Rendered(recipe));
        ASSERT_EQ(wave->sampleRate, made.sampleRate) << recipe.name;
        ASSERT_EQ(wave->samples.size(), made.samples.size()) << recipe.name;
        int worst = 0;
        for (std::size_t i = 0; i < made.samples.size(); ++i)
            worst = std::max(worst, std::abs(wave->samples[i] - made.samples[i]));
        EXPECT_LE(worst, 2) << recipe.name << " differs from its recipe";  // rounding only
    }
}

// Listening is not possible here, so the ear's checks are made on the numbers.
TEST(SoundBankTest, ClipsAreShortLevelledAndFreeOfClicks) {
    for (const ClipRecipe& recipe : SoundBank()) {
        const synth::Buffer& clip = Rendered(recipe);
        const std::vector<float>& s = clip.samples;
        ASSERT_FALSE(s.empty()) << recipe.name;
        const float peak = synth::Peak(s);
        EXPECT_LE(peak, 0.9f) << recipe.name << " clips";
        if (recipe.kind == ClipRecipe::Kind::Effect) {
            EXPECT_GE(clip.seconds(), 0.05f) << recipe.name;
            EXPECT_LE(clip.seconds(), 2.0f) << recipe.name << " is long for an effect";
            // Levelled: its loudest moment where the recipe says, within half a dB.
            EXPECT_NEAR(ToDb(synth::LoudestWindowRms(s)), recipe.levelDb, 0.5f) << recipe.name;
            EXPECT_GE(recipe.levelDb, -26.0f) << recipe.name << " would be too faint";
            EXPECT_LE(recipe.levelDb, EFFECT_DB) << recipe.name << " louder than the rest";
            // Starts and ends in silence: no click when it starts or stops.
            EXPECT_LT(std::abs(s.front()), 1e-3f) << recipe.name;
            EXPECT_LT(std::abs(s.back()), 1e-3f) << recipe.name;
        } else {
            EXPECT_GE(clip.seconds(), 10.0f) << recipe.name << " would repeat too soon";
            EXPECT_LE(clip.seconds(), 40.0f) << recipe.name;
            double sum = 0;
            for (float v : s) sum += static_cast<double>(v) * v;
            EXPECT_NEAR(ToDb(static_cast<float>(std::sqrt(sum / s.size()))), recipe.levelDb, 0.5f)
                << recipe.name;
            // A loop: the step from its last sample to its first is no bigger than the
            // steps inside it, so the seam does not click.
            float largestStep = 0;
            for (std::size_t i = 1; i < s.size(); ++i)
                largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << recipe.name;
            EXPECT_LT(std::abs(s.front() - s.back()), 0.05f) << recipe.name;
        }
    }
}

TEST(SoundBankTest, NamesAreUnique) {
    std::set<std::string> names;
    for (const ClipRecipe& r : SoundBank()) EXPECT_TRUE(names.insert(r.name).second) << r.name;
}

}  // namespace
}  // namespace content
