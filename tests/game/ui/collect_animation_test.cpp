// The reward burst's timings: a 0.6 s burst, icon i landing at d + 0.6 + 0.08 i (game
// time), the completion at d + 0.6 + 0.05 n (real time), step fractions i / (n - 1).
#include "game/ui/collect_animation.h"

#include <cmath>

#include "engine/tween/tweens.h"
#include "support/game_fixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

class CollectAnimationTest : public GameFixture {
  protected:
    // An origin at 0 with an icon template, and a target 500 units away.
    CollectAnimation& MakeBurst(int amount = 10, bool autoStart = false, float delay = 0) {
        world().BeginConstruction(nullptr);
        engine::GameObject& origin = engine::GameObject::Create("Burst");
        engine::GameObject::Create("Icon", &origin.transform());
        CollectAnimation& burst = origin.AddComponent<CollectAnimation>();
        burst.amount = amount;
        burst.autoStart = autoStart;
        burst.delay = delay;
        engine::GameObject& target = engine::GameObject::Create("Target");
        target.transform().localPosition = {300, 400, 0};
        burst.target = &target.transform();
        world().EndConstruction();
        return burst;
    }
    double Now() { return world().time().time; }
};

TEST_F(CollectAnimationTest, IconsAreMadeOnceFromTheFirstChildAndStayHidden) {
    CollectAnimation& burst = MakeBurst(4);
    ASSERT_EQ(burst.icons.size(), 4u);
    EXPECT_EQ(burst.transform().childCount(), 5);
    EXPECT_FALSE(burst.transform().GetChild(0)->gameObject().activeSelf());
    for (auto& icon : burst.icons) {
        EXPECT_FALSE(icon->activeSelf());
        EXPECT_EQ(icon->transform().parent(), &burst.transform());
    }
}

TEST_F(CollectAnimationTest, DefaultBurstLandsIconByIconAndCompletesAtOnePointSix) {
    CollectAnimation& burst = MakeBurst();
    std::vector<std::pair<double, float>> steps;
    std::vector<double> eventSteps;
    double completed = -1, completeEvent = -1;
    burst.stepEvent.AddListener([&](float) { eventSteps.push_back(Now()); });
    burst.completeEvent.AddListener([&] { completeEvent = Now(); });
    const double start = Now();
    burst.Collect([&] { completed = Now(); }, [&](float p) { steps.emplace_back(Now(), p); });

    for (auto& icon : burst.icons) EXPECT_TRUE(icon->activeSelf());
    StepSeconds(0.6);
    // The burst spreads the icons inside the radius around the origin: apart from each
    // other and, most of them, well away from the origin (a point in a ball lies within
    // a fifth of its radius once in 125 draws).
    std::vector<engine::Vector3> spread;
    int away = 0;
    for (auto& icon : burst.icons) {
        const engine::Vector3 p = icon->transform().localPosition;
        EXPECT_LE(glm::length(p), burst.radius + 1e-3f);
        away += glm::length(p) > 0.2f * burst.radius;
        for (const engine::Vector3& q : spread) EXPECT_GT(glm::distance(p, q), 1e-3f);
        spread.push_back(p);
    }
    EXPECT_GE(away, 8);
    // Each flight starts from where the burst left its icon: halfway through icon 0's
    // flight (0.6 s to 1.1 s) it is halfway there along the line from its burst point.
    StepSeconds(0.25);
    const engine::Vector3 target = burst.target->position();
    const engine::Vector3 from = burst.transform().TransformPoint(spread[0]);
    const engine::Vector3 mid = burst.icons[0]->transform().position();
    const float along = glm::dot(mid - from, glm::normalize(target - from));
    EXPECT_GT(along, 0.5f * glm::distance(from, target));  // out-quad: past half by then
    EXPECT_LT(along, glm::distance(from, target));
    EXPECT_NEAR(glm::length(glm::cross(mid - from, glm::normalize(target - from))), 0, 0.5f);
    StepSeconds(1.25);

    ASSERT_EQ(steps.size(), 10u);
    ASSERT_EQ(eventSteps.size(), 10u);
    const double frame = 1.0 / 60;
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(steps[i].first - start, 1.1 + 0.08 * i, frame + 1e-6) << i;
        EXPECT_FLOAT_EQ(steps[i].second, static_cast<float>(i) / 9.0f);
        EXPECT_EQ(eventSteps[i], steps[i].first);
        // Landed icons are hidden, at the target.
        EXPECT_FALSE(burst.icons[i]->activeSelf());
        EXPECT_NEAR(glm::distance(burst.icons[i]->transform().position(), burst.target->position()),
                    0, 1e-3);
    }
    EXPECT_NEAR(completed - start, 1.6, frame + 1e-6);
    EXPECT_EQ(completeEvent, completed);
    // With ten icons the completion comes before the last icons land.
    EXPECT_LT(completed, steps.back().first);
}

TEST_F(CollectAnimationTest, CompletionRunsOnRealTimeAndFlightsOnGameTime) {
    CollectAnimation& burst = MakeBurst(2);
    world().time().timeScale = 0.5f;
    double completed = -1;
    int landed = 0;
    const double realStart = world().time().realtimeSinceStartup;
    burst.Collect([&] { completed = world().time().realtimeSinceStartup; },
                  [&](float) { landed++; });
    // 0.5 + 0.6 + 0.1 = 1.2 s of real time; the first landing needs 1.1 s of game time (2.2 s
    // real).
    for (int i = 0; i < 80; ++i) Step();
    EXPECT_NEAR(completed - realStart, 1.2, 1.0 / 60 + 1e-6);
    EXPECT_EQ(landed, 0);
    for (int i = 0; i < 70; ++i) Step();
    EXPECT_EQ(landed, 2);
}

TEST_F(CollectAnimationTest, NoIconsStartNoTweenYetTheCompletionComes) {
    CollectAnimation& burst = MakeBurst(0);
    EXPECT_TRUE(burst.icons.empty());
    double completed = -1;
    const double start = Now();
    burst.Collect([&] { completed = Now(); });
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1u);  // the completion's delayed call alone
    StepSeconds(1.2);
    EXPECT_NEAR(completed - start, 0.5 + 0.6, 1.0 / 60 + 1e-6);
}

TEST_F(CollectAnimationTest, ALoneIconPassesOne) {
    CollectAnimation& burst = MakeBurst(1);
    float fraction = -1;
    burst.Collect({}, [&](float p) { fraction = p; });
    StepSeconds(1.3);
    EXPECT_FLOAT_EQ(fraction, 1.0f);
}

TEST_F(CollectAnimationTest, AutoStartPlaysAtEveryEnableAfterItsRealTimeDelay) {
    CollectAnimation& now = MakeBurst(3, true, 0);
    int completions = 0;
    now.completeEvent.AddListener([&] { completions++; });
    EXPECT_TRUE(now.icons[0]->activeSelf());  // played at once
    StepSeconds(1.5);
    EXPECT_EQ(completions, 1);
    now.gameObject().SetActive(false);
    now.gameObject().SetActive(true);
    StepSeconds(1.5);
    EXPECT_EQ(completions, 2);

    CollectAnimation& later = MakeBurst(3, true, 0.5f);
    EXPECT_FALSE(later.icons[0]->activeSelf());
    StepSeconds(0.45);
    EXPECT_FALSE(later.icons[0]->activeSelf());
    StepSeconds(0.1);
    EXPECT_TRUE(later.icons[0]->activeSelf());
}

TEST_F(CollectAnimationTest, TheCallerHearsTheCompletionEvenWhenTheBurstIsGone) {
    CollectAnimation& burst = MakeBurst(3);
    bool completed = false;
    int events = 0;
    burst.completeEvent.AddListener([&] { events++; });
    burst.Collect([&] { completed = true; });
    world().Destroy(&burst.gameObject());
    StepSeconds(1.5);
    EXPECT_TRUE(completed);
    EXPECT_EQ(events, 0);
}

}  // namespace
