// Every shipped level is played headless from its file, as `antline --script` plays it:
// its reference solution must win within the file's winWithin, its par must be about
// 1.25 times the solution's time, and, unless the file says the ants win it on their own
// (needsDrawing false), doing nothing must not win within winWithin, nor within three
// times the solution's time (up to 120 s), over seeds 1 to 3. A level with a key: its
// solution's ants take it, and without input no ant reaches it within winWithin.
//
// These are the slowest tests of all: they are built into antline_level_tests in the
// optimised build only, and `make test` runs them there once (ctest -L levels), in
// parallel, never under the sanitizers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "app/level_run.h"
#include "content/level_file.h"
#include "engine/core/log.h"
#include "engine/storage/asset_store.h"
#include "game/progression/upgrade_effects.h"
#include "game/progression/upgrade_panel.h"

namespace {

const std::vector<content::LevelDesign>& Shipped() {
    static const std::vector<content::LevelDesign> levels = [] {
        auto all = content::LoadAllLevels(engine::AssetStore{});
        return all.ok() ? *all : std::vector<content::LevelDesign>{};
    }();
    return levels;
}

std::vector<int> Numbers(bool onlyNeedingDrawing) {
    std::vector<int> numbers;
    for (const auto& design : Shipped())
        if (design.needsDrawing || !onlyNeedingDrawing) numbers.push_back(design.number);
    return numbers;
}

// Level 3, "a_gentle_turn" -> "L03_a_gentle_turn"
std::string CaseName(const testing::TestParamInfo<int>& info) {
    const content::LevelDesign& design = Shipped()[static_cast<size_t>(info.param) - 1];
    std::string name = (info.param < 10 ? "L0" : "L") + std::to_string(info.param) + "_";
    for (char c : design.id) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class ShippedLevel : public testing::TestWithParam<int> {
  protected:
    const content::LevelDesign& design() const {
        return Shipped()[static_cast<size_t>(GetParam()) - 1];
    }
    engine::LogCapture log{engine::LogCapture::Stderr::Silence};
};

// A player's par: a quarter more than the solution's time, to the half second above.
constexpr double PAR_FACTOR = 1.25;
// Doing nothing must take this many times the solution's time to win, or never win in
// IDLE_LIMIT seconds.
constexpr double IDLE_FACTOR = 3;
constexpr double IDLE_LIMIT = 120;

TEST_P(ShippedLevel, SolutionWinsWithinItsBound) {
    const auto out = app::PlayLevel(design().number, design().solution, design().winWithin);
    ASSERT_TRUE(out.error.empty()) << out.error;
    EXPECT_EQ(out.playedFile, design().path) << "the saved level number picks the level's template";
    EXPECT_TRUE(out.problems.empty()) << out.problems.front();
    EXPECT_TRUE(out.won) << design().path << ": " << out.home << " of " << design().foodPieces
                         << " pieces home after " << design().winWithin << " s; ants released "
                         << out.ants.released << ", spiked " << out.ants.spike << ", lost "
                         << out.ants.outOfView;
    if (design().needsDrawing) {
        EXPECT_GE(out.walls, 1);
    }
    const double par = std::ceil(out.time * PAR_FACTOR * 2) / 2;
    EXPECT_NEAR(design().par, par, 1.0)
        << design().path << ": the solution wins in " << out.time << " s, so its par should be "
        << par << " (scripts/level-tool report lists every level's time)";
    EXPECT_EQ(out.keyTaken, design().key.has_value())
        << design().path
        << (design().key ? ": the solution's ants never reach the key"
                         : ": a key was taken in a level without one");
}

// The speed upgrade at every level to its cap: the ants walk faster, and every reference
// solution must still win (the upgrade's cap is chosen so).
TEST_P(ShippedLevel, SolutionWinsAtEverySpeedUpgradeToItsCap) {
    const std::string key =
        std::string(game::UpgradePanel::UPGRADE_LEVEL_KEY) + game::UpgradeEffects::SPEED;
    for (int32_t speed = 1; speed <= game::UpgradeEffects::SPEED_MAX_LEVEL; ++speed) {
        const auto out = app::PlayLevel(design().number, design().solution, design().winWithin, {},
                                        {{key, speed}});
        ASSERT_TRUE(out.error.empty()) << out.error;
        EXPECT_TRUE(out.won) << design().path << ": " << out.home << " of " << design().foodPieces
                             << " pieces home after " << design().winWithin << " s at speed level "
                             << speed << "; ants spiked " << out.ants.spike << ", lost "
                             << out.ants.outOfView;
    }
}

// Levels whose file does not say the ants win them on their own.
class DrawingLevel : public ShippedLevel {};

TEST_P(DrawingLevel, DoingNothingTakesThreeTimesTheSolutionOrNeverWins) {
    const auto solved = app::PlayLevel(design().number, design().solution, design().winWithin);
    ASSERT_TRUE(solved.won) << design().path << ": its solution does not win";
    const double bound =
        std::max<double>(design().winWithin, std::min(IDLE_FACTOR * solved.time, IDLE_LIMIT));
    for (std::uint64_t seed : {1, 2, 3}) {
        const auto out = app::PlayLevel(design().number, nullptr, bound, {}, {}, seed);
        EXPECT_FALSE(out.won) << design().path << ", seed " << seed << ": won without drawing in "
                              << out.time << " s, against " << solved.time
                              << " s for the solution (first piece home at " << out.firstHome
                              << " s)";
        // Left alone long enough, wandering ants may find the key; within the time the
        // solution is given they must not.
        EXPECT_FALSE(out.keyTaken && out.keyTime <= design().winWithin)
            << design().path << ", seed " << seed << ": the ants reach the key on their own at "
            << out.keyTime << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, testing::ValuesIn(Numbers(false)), CaseName);
INSTANTIATE_TEST_SUITE_P(Levels, DrawingLevel, testing::ValuesIn(Numbers(true)), CaseName);

}  // namespace
