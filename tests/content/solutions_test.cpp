// Every shipped level is played headless from its file, as `antline --script` plays it:
// its reference solution must win within the file's winWithin, and, unless the file says
// the ants win it on their own (needsDrawing false), doing nothing must not. A level with
// a key: its solution's ants take it, and without input no ant reaches it.
#include <gtest/gtest.h>

#include <cctype>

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

TEST_P(DrawingLevel, DoingNothingDoesNotWin) {
    const auto out = app::PlayLevel(design().number, nullptr, design().winWithin);
    EXPECT_FALSE(out.won) << design().path << " is won without drawing after " << out.time
                          << " s (first piece home at " << out.firstHome << " s)";
    EXPECT_FALSE(out.keyTaken) << design().path << ": the ants reach the key on their own";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, testing::ValuesIn(Numbers(false)), CaseName);
INSTANTIATE_TEST_SUITE_P(Levels, DrawingLevel, testing::ValuesIn(Numbers(true)), CaseName);

}  // namespace
