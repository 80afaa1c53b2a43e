// The toast layer of the real game: toasts one at a time, in the order asked for, each
// for its duration, whatever the game's time scale.
#include "game/ui/toast_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/platform_services.h"
#include "support/boot_fixture.h"

namespace {

class ToastLayerTest : public testing_support::BootFixture {
  protected:
    game::ToastLayer& layer() { return *world().FindObjectOfType<game::ToastLayer>(true); }
    // What the layer shows at each 0.25 s of real time, "" for nothing, for `seconds`.
    std::vector<std::string> Timeline(double seconds) {
        std::vector<std::string> seen;
        for (int i = 0; i < static_cast<int>(seconds * 4); ++i) {
            StepSeconds(0.25);
            seen.push_back(layer().showing() ? layer().current().text : "");
        }
        return seen;
    }
};

TEST_F(ToastLayerTest, ToastsShowOneAtATimeInOrderForTheirDuration) {
    Boot();
    engine::ToastService& toasts = engine::PlatformServices::Get(world()).toasts();
    world().time().timeScale = 0;  // as under a full-screen ad: toasts keep real time
    toasts.Show("one");
    toasts.Show("two", engine::Toast::Duration::Long);
    toasts.Show("three");
    const std::vector<std::string> seen = Timeline(9);
    auto count = [&](const std::string& text) {
        return std::count(seen.begin(), seen.end(), text);
    };
    // Short toasts about 2 s, long ones 3.5 s (quarter-second samples).
    EXPECT_NEAR(count("one"), 8, 1);
    EXPECT_NEAR(count("two"), 14, 1);
    EXPECT_NEAR(count("three"), 8, 1);
    // In order, each whole, none twice.
    std::vector<std::string> order;
    for (const std::string& s : seen)
        if (!s.empty() && (order.empty() || order.back() != s)) order.push_back(s);
    EXPECT_EQ(order, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(seen.back(), "") << "the last one goes too";
    EXPECT_EQ(toasts.shown(), (std::vector<std::string>{"one", "two", "three"}));
}

}  // namespace
