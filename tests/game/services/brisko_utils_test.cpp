// Brisko::Utils (the toast over the bridge and its user-interface thread, the layer and
// random helpers), Brisko::RandomPercent and the names the Analytics facade builds.
#include "game/services/brisko_utils.h"

#include <gtest/gtest.h>

#include "engine/platform/android_side.h"
#include "engine/platform/platform_services.h"
#include "game/core/profile.h"
#include "game/services/analytics.h"
#include "support/boot_fixture.h"

namespace {

using Brisko::Utils;
using testing_support::BootFixture;

// The services are asked from world() at each call and not kept in a member, so a test that calls
// Restart between cases works on the services of the world it has now.
class BriskoUtilsTest : public BootFixture {
  protected:
    engine::PlatformServices& services() { return engine::PlatformServices::Get(world()); }
};

TEST_F(BriskoUtilsTest, ToastsAreMadeOnTheUiThreadAndShownInCallOrder) {
    Boot();
    Utils::Toast("No AD available");
    Utils::Toast("Need more key");
    EXPECT_TRUE(services().toasts().shown().empty()) << "Toast returns before the toast shows";
    // Toast only hands the work over, so the frames have to run between the two expectations: the
    // empty list before them proves that nothing shows during the call, the full list after them
    // that nothing was lost.
    Step(2);
    EXPECT_EQ(services().toasts().shown(),
              (std::vector<std::string>{"No AD available", "Need more key"}));
    EXPECT_TRUE(Utils::PluginReady);
}

// The phone's side as the bridge finds it: the player class without an activity, or no
// toast class at all. Neither crashes the game; the toast just does not show.
TEST_F(BriskoUtilsTest, WithoutAnActivityOrAToastClassNothingShows) {
    struct Case {
        const char* name;
        // A plain function pointer, so the case lambdas capture nothing and can change only the
        // bridge they are given.
        void (*breakIt)(engine::NativeBridge& bridge);
        bool pluginReady;
        const char* logged;  // an error line containing this, or none
    };
    const Case cases[] = {
        {"no activity",
         [](engine::NativeBridge& bridge) {
             engine::JavaClass player;
             player.name = engine::android::PLAYER_CLASS;
             // The class and its field are both found here, but the field yields an empty
             // reference. This is why the case expects PluginReady to stay true: the flag turns
             // false only in the case where the player class itself is missing.
             player.staticFields["currentActivity"] = [] {
                 return engine::JavaValue{engine::JavaRef()};
             };
             bridge.RegisterClass(player);
         },
         true, nullptr},
        {"no toast class",
         [](engine::NativeBridge& bridge) { bridge.UnregisterClass(engine::android::TOAST_CLASS); },
         true, "android.widget.Toast"},
        {"no player class",
         [](engine::NativeBridge& bridge) {
             bridge.UnregisterClass(engine::android::PLAYER_CLASS);
         },
         false, "com.antline.engine.GamePlayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new start for each case, since the case before it has replaced or removed a class in
        // the bridge.
        Restart();
        Boot();
        // Cleared after the boot, so that an error line found below was written after the phone's
        // side was broken.
        log.Clear();
        c.breakIt(services().bridge());
        Utils::Toast("one");
        Step(2);
        // The second toast is asked for when the first has already failed, which shows that a
        // failure leaves Toast callable.
        Utils::Toast("two");
        Step(2);
        EXPECT_TRUE(services().toasts().shown().empty());
        EXPECT_EQ(Utils::PluginReady, c.pluginReady);
        // A null entry means that the log is not checked, not that it has to be empty.
        if (c.logged) {
            EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, c.logged));
        }
    }
}

TEST_F(BriskoUtilsTest, SetLayerRecursivelyReachesEveryDescendant) {
    Utils::SetLayerRecursively(nullptr, 5);  // nothing to do, nothing breaks
    engine::GameObject& root = engine::GameObject::Create("Root");
    engine::GameObject& child = engine::GameObject::Create("Child", &root.transform());
    engine::GameObject& grandchild = engine::GameObject::Create("Grandchild", &child.transform());
    engine::GameObject& sibling = engine::GameObject::Create("Sibling", &root.transform());
    // Starting at the middle of the tree shows that the walk goes down only: the parent and the
    // sibling keep layer 0 while the grandchild follows.
    Utils::SetLayerRecursively(&child, 9);
    EXPECT_EQ(root.layer, 0);
    EXPECT_EQ(sibling.layer, 0);
    EXPECT_EQ(child.layer, 9);
    EXPECT_EQ(grandchild.layer, 9);
    // The second pass also overwrites the 9 set before, so a layer that is already set does not
    // stop the walk.
    Utils::SetLayerRecursively(&root, 5);
    for (const engine::GameObject* go : {&root, &child, &grandchild, &sibling})
        EXPECT_EQ(go->layer, 5) << go->name();
}

TEST_F(BriskoUtilsTest, RandomPercentDrawsByWeightAndRandomSignIsNeverZero) {
    // The usable weights are 3 and 1, 4 in all, so of 8000 draws about 6000 give index 1 and 2000
    // give index 2. The ratio is 3, and the tolerance of 0.35 leaves several standard deviations
    // for chance.
    const Brisko::RandomPercent percent({0, 3, 1, -2});
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 8000; ++i) counts[percent.RandomValue()]++;
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[3], 0) << "a negative weight adds nothing";
    EXPECT_NEAR(static_cast<double>(counts[1]) / counts[2], 3.0, 0.35);
    int signs[3] = {0, 0, 0};
    // The shift by one turns the signs -1 and 1 into the indices 0 and 2; a zero would be counted
    // at index 1. With about 500 expected on each side, the bound of 400 is far outside normal
    // scatter.
    for (int i = 0; i < 1000; ++i) signs[Utils::RandomSign() + 1]++;
    EXPECT_EQ(signs[1], 0);
    EXPECT_GT(signs[0], 400);
    EXPECT_GT(signs[2], 400);
}

TEST_F(BriskoUtilsTest, AnalyticsBuildTheirEventNames) {
    Boot();
    game::Analytics& a = *game::Analytics::Instance();
    game::Profile::Instance()->SetLevelNumber(12);
    a.LevelComplete();
    a.LevelStart();
    // The last two arguments leave no trace in the expected event: its name is the action and the
    // type joined by an underscore, with no parameter, whether they are filled or empty.
    a.AdEvent(game::AdAction::Request, game::AdType::Interstitial, "sdk", "placement");
    a.AdEvent(game::AdAction::FailedShow, game::AdType::RewardedVideo, "", "");
    a.LogEvent("enter_chest_room");
    a.LogEvent("coin_in_shop", "placement", "shop");
    using E = engine::AnalyticsEvent;
    const std::vector<E> expected = {
        {"level_12_win", std::nullopt},
        {"level_12_start", std::nullopt},
        {"Request_Interstitial", std::nullopt},
        {"FailedShow_RewardedVideo", std::nullopt},
        {"enter_chest_room", std::nullopt},
        {"coin_in_shop", std::make_pair(std::string("placement"), std::string("shop"))},
    };
    const auto& events = services().analytics().events();
    // Events from the boot may come first, so just the last six are compared. This check has to
    // stop the test when there are fewer, or the iterator below would start before the beginning
    // of the list.
    ASSERT_GE(events.size(), expected.size());
    EXPECT_EQ(std::vector<E>(events.end() - static_cast<long>(expected.size()), events.end()),
              expected);
}

}  // namespace
