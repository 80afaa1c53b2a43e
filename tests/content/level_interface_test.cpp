// The level screen as the player meets it, headless: warm-up, the first touch, the fever
// as pieces come home, the win with its reward, and the way on to the next level under
// the loading overlay.
#include <gtest/gtest.h>

#include "content/level_builder.h"
#include "content/screens/level_screen.h"
#include "content/screens/settings_screen.h"
#include "content/screens/shop_screen.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/nav/nav_surface.h"
#include "engine/platform/run_report.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/core/level_progress.h"
#include "game/core/loading_panel.h"
#include "game/core/profile.h"
#include "game/level/ant.h"
#include "game/level/draw_guide.h"
#include "game/level/fever.h"
#include "game/level/food.h"
#include "game/level/free_draw.h"
#include "game/ui/collect_key_ui.h"
#include "game/ui/global_coin.h"
#include "game/ui/level_bar.h"
#include "game/ui/level_ui.h"
#include "support/level_screen_fixture.h"

using namespace game;
using engine::Vector3;
using testing_support::LevelScreenFixture;

namespace {

class LevelInterfaceTest : public LevelScreenFixture {
  protected:
    std::string TextAt(const std::string& path) {
        engine::GameObject* go = world().Find(path);
        const engine::Text* t = go ? go->GetComponentInChildren<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    engine::Vector3 ScreenOf3(engine::Vector3 p) {
        return engine::Camera::main()->WorldToScreenPoint(p);
    }
    LoadingPanel& overlay() { return *director().loadingPanel; }
};

TEST_F(LevelInterfaceTest, WarmUpShowsTheCaptionTheChapterAndTheHintButNoGauge) {
    Profile::Instance()->SetLevelNumber(7);  // saved before the level scene is built
    Boot();
    ASSERT_EQ(gameplay().State(), Gameplay::GameState::WarmUp);
    EXPECT_EQ(TextAt("LevelCanvas/Warmup/Caption"), "LEVEL 7");
    EXPECT_FALSE(Shown("LevelCanvas/Warmup/Tutorial"));  // the hint is for levels 1 to 3
    EXPECT_TRUE(Shown("HudCanvas/LevelBar/Group"));
    EXPECT_EQ(TextAt("HudCanvas/LevelBar/Group/Dots/Dot 1/Number"), "6");
    EXPECT_TRUE(Shown("HudCanvas/LevelBar/Group/Dots/Dot 2/Current"));
    EXPECT_TRUE(Shown("HudCanvas/LevelBar/Group/Dots/Dot 5/Special"));
    EXPECT_FLOAT_EQ(
        world().Find("HudCanvas/LevelBar/Group/Fill")->GetComponent<engine::UiImage>()->fillAmount,
        0.25f);
    EXPECT_EQ(TextAt("HudCanvas/Counters/Coins/Amount"), "0");
    EXPECT_EQ(TextAt("HudCanvas/Counters/Gems/Amount"), "0");
    EXPECT_FALSE(Shown("LevelCanvas/Fever/Gauge"));
    EXPECT_FALSE(Shown("WinPanel"));
}

TEST_F(LevelInterfaceTest, TheFirstTouchOnTheLevelStartsPlayAndDrawsFromThatTouch) {
    Boot();
    ASSERT_TRUE(Shown("LevelCanvas/Warmup/Tutorial"));
    StepSeconds(1);
    ASSERT_EQ(gameplay().State(), Gameplay::GameState::WarmUp);  // waiting is not playing
    Stroke(-2, 1);
    EXPECT_EQ(gameplay().State(), Gameplay::GameState::Play);
    EXPECT_TRUE(engine::RunSignals::Of(world()).WasRaised("level-start"));
    EXPECT_EQ(gameplay().GetFreeDraw()->stats.walls, 1);
    ASSERT_EQ(gameplay().GetFreeDraw()->stats.pointsPerWall.size(), 1u);
    EXPECT_GE(gameplay().GetFreeDraw()->stats.pointsPerWall[0], 2);
    EXPECT_FALSE(Shown("LevelCanvas/Warmup/Caption"));
    EXPECT_FALSE(Shown("LevelCanvas/Warmup/Tutorial"));
    EXPECT_TRUE(Shown("LevelCanvas/Fever/Gauge"));
    EXPECT_FLOAT_EQ(Fever::Value(), 0);
}

// In the spider's level, driving the spider is the first move: play starts with it, as
// with a touch. Elsewhere those keys are nothing to the level.
TEST_F(LevelInterfaceTest, TheSpidersKeysStartPlayInItsLevelOnly) {
    const auto& levels = content::Levels();
    int spiderLevel = 0;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].id == "spider_walk") spiderLevel = static_cast<int>(i) + 1;
    ASSERT_GT(spiderLevel, 0);
    for (int level : {1, spiderLevel}) {
        Profile::Instance()->SetLevelNumber(level);
        Boot();
        StepSeconds(0.5);
        ASSERT_EQ(gameplay().State(), Gameplay::GameState::WarmUp);
        world().input().SetAxis("Vertical", 1);
        Step();
        world().input().SetAxis("Vertical", 0);
        EXPECT_EQ(gameplay().State(),
                  level == 1 ? Gameplay::GameState::WarmUp : Gameplay::GameState::Play)
            << "level " << level;
        EXPECT_EQ(Shown("LevelCanvas/Warmup/Caption"), level == 1) << "level " << level;
        Restart();
    }
}

// The caption hides itself when play starts (its own listener, not its parent's hiding),
// and listens last, so that taking itself off the bus during the delivery passes over
// no other listener of the level's start.
TEST_F(LevelInterfaceTest, TheCaptionHidesItselfAndEveryListenerOfThePlayStartRuns) {
    Profile::Instance()->SetLevelNumber(3);  // a level with a drawing guide
    Boot();
    LevelUI* caption = world().FindObjectOfType<LevelUI>();
    ASSERT_NE(caption, nullptr);
    const auto& listeners = EventManager::Instance()->Listeners[GameEvent::OnLevelStart];
    ASSERT_GE(listeners.size(), 3u);
    EXPECT_TRUE(listeners.back() == OnEvent(caption, &LevelUI::OnLevelStart))
        << "a listener of OnLevelStart was added after the caption's";
    DrawGuide* guide = world().FindObjectOfType<DrawGuide>();
    ASSERT_NE(guide, nullptr) << "level 3 has a guide";
    ASSERT_FALSE(guide->started);

    gameplay().Play();
    EXPECT_FALSE(caption->gameObject().activeSelf()) << "the caption hid itself";
    EXPECT_TRUE(Shown("LevelCanvas/Warmup")) << "its parent stays";
    EXPECT_FALSE(Shown("LevelCanvas/Warmup/Tutorial"));
    EXPECT_TRUE(guide->started);
    EXPECT_TRUE(Shown("LevelCanvas/Fever/Gauge"));
}

TEST_F(LevelInterfaceTest, NothingOnTheWarmUpScreenCatchesATouch) {
    Boot();
    StepSeconds(0.5);
    // Only the controls take presses (skip, the shop button, the settings gear, the level
    // select's button; level 1 has no guide to hint at), and only inside their own
    // rectangles.
    const engine::GameObject* skip = world().Find(content::LevelScreenTaps::SKIP);
    const engine::GameObject* shop = world().Find(content::ShopButtonTaps::OPEN);
    const engine::GameObject* gear = world().Find(content::SettingsTaps::GEAR);
    const engine::GameObject* levels = world().Find(content::LevelScreenTaps::LEVELS);
    ASSERT_NE(skip, nullptr);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(gear, nullptr);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(world().Find(content::LevelScreenTaps::HINT), nullptr);
    for (float y = 5; y < 1920; y += 60)
        for (float x = 5; x < 1080; x += 60)
            if (auto* hit = engine::UiSystem::Raycast(world(), {x, y})) {
                const engine::GameObject* on = &hit->gameObject();
                ASSERT_TRUE(on == skip || on == shop || on == gear || on == levels)
                    << on->name() << " at " << x << ", " << y;
            }
}

TEST_F(LevelInterfaceTest, TouchesTheOverlayTakesStartNothing) {
    Boot();
    // The loading overlay's shield keeps the touch from the level.
    director().ShowLoading(1, true);
    Stroke(-2, 1);
    EXPECT_EQ(gameplay().State(), Gameplay::GameState::WarmUp);
    EXPECT_EQ(gameplay().GetFreeDraw()->stats.walls, 0);
    director().HideLoading();
    StepSeconds(0.3);
    Stroke(-2, 1);
    EXPECT_EQ(gameplay().State(), Gameplay::GameState::Play);
}

TEST_F(LevelInterfaceTest, PiecesBroughtHomeInPlayFillTheGaugeAndAFeverSpeedsTheAnts) {
    Profile::Instance()->SetLevelNumber(4);  // its ants bring nothing home undirected
    Boot();
    Ant::CollectCount++;  // during warm-up: counts for nothing
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Fever::Value(), 0);
    Ant::CollectCount--;  // and leaves every piece for play, so the fever comes before the win
    Step();
    gameplay().Play();
    Step();
    for (int piece = 0; piece < 2; ++piece) {
        Ant::CollectCount++;
        StepSeconds(0.6);
    }
    EXPECT_NEAR(Fever::Value(), 0.68f, 0.03f);  // less what the idle drain took between pieces
    EXPECT_FALSE(Fever::IsFevering());
    for (Ant* ant : world().FindObjectsOfType<Ant>()) EXPECT_FLOAT_EQ(ant->agent->speed, 2.4f);
    Ant::CollectCount++;
    StepSeconds(0.6);
    ASSERT_TRUE(Fever::IsFevering());
    EXPECT_TRUE(Shown("LevelCanvas/Fever/Banner"));
    StepSeconds(1);
    EXPECT_TRUE(Shown("LevelCanvas/FeverTint"));
    const auto ants = world().FindObjectsOfType<Ant>();
    ASSERT_FALSE(ants.empty());
    for (Ant* ant : ants) {
        EXPECT_NEAR(ant->agent->speed, 2.4f * 1.7f, 1e-4f);
        EXPECT_TRUE(ant->agent->isOnNavMesh());  // put back on the surface at its new speed
    }
    StepSeconds(10);
    EXPECT_FALSE(Fever::IsFevering());
    for (Ant* ant : world().FindObjectsOfType<Ant>()) EXPECT_FLOAT_EQ(ant->agent->speed, 2.4f);
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("LevelCanvas/FeverTint"));
    EXPECT_FALSE(Shown("LevelCanvas/Fever/Banner"));
}

// The "FEVER!" banner belongs to play: a win hides it at once (nothing peeks out behind
// the card), and a fever carried into the next level waits for the first touch, while
// the caption is on screen.
TEST_F(LevelInterfaceTest, TheFeverBannerShowsOnlyInPlayAndNeverWithTheCaption) {
    Profile::Instance()->SetLevelNumber(4);
    Boot();
    gameplay().Play();
    Step();
    Fever::Instance->ChangeAmount(1);
    StepSeconds(0.5);
    ASSERT_TRUE(Fever::IsFevering());
    EXPECT_TRUE(Shown("LevelCanvas/Fever/Banner"));
    Win();
    EXPECT_FALSE(Shown("LevelCanvas/Fever/Banner"));
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), "WinPanel/Next").ok());
    ASSERT_TRUE(StepUntilNewLevel());
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        ASSERT_TRUE(Fever::IsFevering());
        ASSERT_TRUE(Shown("LevelCanvas/Warmup/Caption"));
        ASSERT_FALSE(Shown("LevelCanvas/Fever/Banner")) << "frame " << frame;
    }
    gameplay().Play();
    Step();
    EXPECT_FALSE(Shown("LevelCanvas/Warmup/Caption"));
    EXPECT_TRUE(Shown("LevelCanvas/Fever/Banner"));
}

TEST_F(LevelInterfaceTest, TheWinShowsTheLevelWonAndPaysItsCoinsWhenTheBurstLands) {
    Boot();
    gameplay().Play();
    Step();
    Win();
    EXPECT_TRUE(Shown("WinPanel"));
    EXPECT_EQ(TextAt("WinPanel/Card/Title"), "LEVEL 1");
    EXPECT_EQ(TextAt("WinPanel/Card/Reward/Amount"), "+50");
    EXPECT_FALSE(Shown("LevelCanvas/Fever/Gauge"));
    EXPECT_EQ(Profile::Instance()->LevelNumber(), 2);
    // The dimmed level behind the panel takes no walls.
    Stroke(-2, 1);
    EXPECT_EQ(gameplay().GetFreeDraw()->stats.walls, 0);
    StepSeconds(1.4);
    EXPECT_EQ(Profile::Instance()->Coins(), 0);  // not before the icons are in
    // The coins fly over every panel (the chapter bar, the counters), from the card's
    // coin to the counter's.
    engine::GameObject* icon = world().Find("RewardFlight/Burst/Icon (Clone)");
    ASSERT_NE(icon, nullptr);
    const int flightOrder = world().Find("RewardFlight")->GetComponent<engine::Canvas>()->sortOrder;
    for (const char* panel : {"LevelCanvas", "WinPanel", "HudCanvas"})
        EXPECT_LT(world().Find(panel)->GetComponent<engine::Canvas>()->sortOrder, flightOrder)
            << panel;
    const engine::Vector3 start = world().Find("RewardFlight/Burst")->transform().position();
    EXPECT_LT(
        glm::distance(start, world().Find("WinPanel/Card/Reward/Coin")->transform().position()),
        1.0f);
    StepSeconds(1.5);
    EXPECT_EQ(Profile::Instance()->Coins(), 50);
    EXPECT_EQ(TextAt("HudCanvas/Counters/Coins/Amount"), "50");
    // The chapter bar's dot has popped into the passed look.
    EXPECT_TRUE(Shown("HudCanvas/LevelBar/Group/Dots/Dot 1/Passed"));
    EXPECT_FALSE(Shown("HudCanvas/LevelBar/Group/Dots/Dot 1/Current"));
}

// What the top bar shows stays tidy: a large amount draws smaller inside its chip rather
// than over the icon, and the dot that popped on the win keeps its number in line with
// its neighbours'.
TEST_F(LevelInterfaceTest, LargeAmountsStayInTheirChipsAndThePoppedDotsNumberInLine) {
    Profile::Instance()->SetCoins(1234567);
    Boot();
    const engine::UiDrawList list = engine::UiSystem::BuildDrawList(world(), 1080, 1920);
    const engine::UiText* amount = nullptr;
    for (const engine::UiDrawCommand& c : list.commands)
        if (const auto* t = std::get_if<engine::UiText>(&c.item))
            if (!t->lines.empty() && !t->lines[0].runs.empty() &&
                t->lines[0].runs[0].text == "1234567")
                amount = t;
    ASSERT_NE(amount, nullptr) << "the coin counter shows the plain amount";
    const engine::UiRect icon =
        engine::RectTransform::Of(*world().Find("HudCanvas/Counters/Coins/Icon")).GetWorldRect();
    const engine::UiRect chip =
        engine::RectTransform::Of(*world().Find("HudCanvas/Counters/Coins")).GetWorldRect();
    EXPECT_GE(amount->lines[0].x, icon.xMax() - 2) << "runs over the icon";
    EXPECT_LE(amount->lines[0].x + amount->lines[0].width, chip.xMax() + 1) << "out of the chip";

    gameplay().Play();
    Step();
    Win();
    StepSeconds(1.6);  // the pop: 1 s, then 0.35 s
    auto number = [&](int dot) {
        return engine::RectTransform::Of(*world().Find("HudCanvas/LevelBar/Group/Dots/Dot " +
                                                       std::to_string(dot) + "/Number"))
            .GetWorldRect();
    };
    ASSERT_TRUE(Shown("HudCanvas/LevelBar/Group/Dots/Dot 1/Passed"));
    EXPECT_NEAR(number(1).center().y, number(2).center().y, 0.5f);
    EXPECT_NEAR(number(1).height, number(2).height, 0.5f);
}

TEST_F(LevelInterfaceTest, ATakenKeyFliesToItsSlotBetweenTheCountersAndStays) {
    Boot();
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("HudCanvas/Counters/KeyIcon/Anim"));
    ASSERT_NE(CollectKeyUI::Instance.Get(), nullptr) << "the interface has no key icon";
    CollectKeyUI::Instance->Collect();  // what a key does when an ant takes it
    StepSeconds(0.3);
    engine::GameObject* anim = world().Find("HudCanvas/Counters/KeyIcon/Anim");
    ASSERT_NE(anim, nullptr);
    EXPECT_LT(engine::RectTransform::Of(*anim).anchoredPosition().y, -500) << "pops up mid-screen";
    EXPECT_GT(anim->transform().localScale.x, 1.3f);
    StepSeconds(3);
    ASSERT_TRUE(Shown("HudCanvas/Counters/KeyIcon/Anim"));
    const engine::Vector2 at = engine::RectTransform::Of(*anim).anchoredPosition();
    EXPECT_NEAR(at.x, 0, 1);
    EXPECT_NEAR(at.y, -105, 1);
    EXPECT_NEAR(anim->transform().localScale.x, 1, 1e-3);
}

TEST_F(LevelInterfaceTest, AWinBeforeTheFirstTouchTakesTheCaptionAway) {
    Boot();
    Win();
    EXPECT_FALSE(Shown("LevelCanvas/Warmup"));
    EXPECT_TRUE(Shown("WinPanel"));
}

TEST_F(LevelInterfaceTest, NextCoversTheReloadAndTheNewLevelUncoversItself) {
    Boot();
    Win();
    StepSeconds(0.5);
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), "WinPanel/Next").ok());
    EXPECT_EQ(overlay().CurrentState(), LoadingPanel::State::Showing);
    ASSERT_TRUE(StepUntilNewLevel());
    EXPECT_EQ(gameplay().playedLevelNumber(), 2);
    EXPECT_EQ(overlay().CurrentState(), LoadingPanel::State::Showing);
    StepSeconds(0.3);
    EXPECT_EQ(overlay().CurrentState(), LoadingPanel::State::Fading);
    StepSeconds(0.25);
    EXPECT_EQ(overlay().CurrentState(), LoadingPanel::State::Inactive);
    EXPECT_EQ(TextAt("LevelCanvas/Warmup/Caption"), "LEVEL 2");
    EXPECT_FLOAT_EQ(
        world().Find("HudCanvas/LevelBar/Group/Fill")->GetComponent<engine::UiImage>()->fillAmount,
        0.25f);
    // The quick tap came before the burst was over: the coins still came.
    StepSeconds(2);
    EXPECT_EQ(Profile::Instance()->Coins(), 50);
    EXPECT_EQ(TextAt("HudCanvas/Counters/Coins/Amount"), "50");
    // Replay plays the level just won again, covered the same way, and says so.
    Win();
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), "WinPanel/Replay").ok());
    EXPECT_EQ(overlay().CurrentState(), LoadingPanel::State::Showing);
    ASSERT_TRUE(StepUntilNewLevel());
    EXPECT_EQ(gameplay().playedLevelNumber(), 2);
    EXPECT_EQ(Profile::Instance()->LevelNumber(), 3);
    Step();
    EXPECT_EQ(TextAt("LevelCanvas/Warmup/Caption"), "LEVEL 2");
    EXPECT_FLOAT_EQ(
        world().Find("HudCanvas/LevelBar/Group/Fill")->GetComponent<engine::UiImage>()->fillAmount,
        0.25f);
}

TEST_F(LevelInterfaceTest, ReportTellsTheScenesTheOverlayTheCaptionTheCountersAndTheFever) {
    Boot();
    gameplay().Play();
    Step();
    nlohmann::ordered_json r = engine::RunReport::Of(world()).Collect(world());
    EXPECT_EQ(r["sceneFlow"]["requests"], nlohmann::ordered_json::array({"Open Main"}));
    EXPECT_EQ(r["sceneFlow"]["scenesAfterRequests"],
              nlohmann::ordered_json::parse(R"([["Gameplay","Main"]])"));
    EXPECT_EQ(r["sceneFlow"]["overlay"], "inactive");
    EXPECT_EQ(r["interface"]["caption"]["text"], "LEVEL 1");
    EXPECT_EQ(r["interface"]["caption"]["visible"], false);
    EXPECT_EQ(r["interface"]["coins"], "0");
    EXPECT_EQ(r["interface"]["gems"], "0");
    EXPECT_EQ(r["interface"]["fever"]["value"], 0.0);
    Win();
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), "WinPanel/Next").ok());
    StepUntilNewLevel();
    r = engine::RunReport::Of(world()).Collect(world());
    EXPECT_EQ(r["sceneFlow"]["requests"],
              nlohmann::ordered_json::parse(R"(["Open Main","Reload Gameplay"])"));
    EXPECT_EQ(r["sceneFlow"]["scenesAfterRequests"].back(),
              nlohmann::ordered_json::array({"Gameplay"}));
    EXPECT_EQ(r["sceneFlow"]["overlay"], "showing");
}

// The guide's hand traces the suggested line but never covers the food, which lies by the
// line's end in the levels with a guide.
TEST_F(LevelInterfaceTest, TheGuidesHandStaysOffTheFood) {
    for (int level : {3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        Restart();
        Profile::Instance()->SetLevelNumber(level);
        // From level 4 on the guide is a hint: this player has bought each one.
        LevelProgress::Instance()->RememberHint(content::Levels()[level - 1].id);
        Boot();
        DrawGuide* guide = world().FindObjectOfType<DrawGuide>();
        ASSERT_NE(guide, nullptr);
        engine::GameObject* hand = world().Find("LevelCanvas/GuideHand/Hand");
        const Vector3 food = ScreenOf3(gameplay().food()->transform().position());
        int seen = 0, ghosted = 0, wasUnder = 0;
        for (int frame = 0; frame < 60 * 4; ++frame) {
            Step();
            if (!hand || !hand->activeInHierarchy()) continue;
            const engine::UiRect r = engine::RectTransform::Of(*hand).GetWorldRect();
            seen++;
            const bool under =
                food.x > r.x && food.x < r.xMax() && food.y > r.y && food.y < r.yMax();
            if (under) {
                ghosted++;
                // Over the pile it is a ghost at most, once its fade has had a few frames.
                if (wasUnder >= 6) {
                    ASSERT_LE(hand->GetComponent<engine::UiImage>()->color.a, 0.3f)
                        << "the hand covers the food at frame " << frame;
                }
                wasUnder++;
            } else {
                wasUnder = 0;
            }
        }
        EXPECT_GT(seen, 60);
        EXPECT_LT(ghosted, seen / 2)
            << "the hand keeps off the pile most of the time, not only by fading";
    }
}

// ---- The drawing guide of a level file --------------------------------------------------

TEST_F(LevelInterfaceTest, AGuideFromTheLevelFileTracesInEveryCopyAndFadesWithPlay) {
    content::LevelDesign design;
    design.path = "guide-test";
    design.holes.push_back({{-3, -3}, 0, 1.0f});
    design.guide = {{-2, 1}, {0, 1.5f}, {2, 1}};
    world().RegisterTemplate("Test/GuidedLevel", [design](engine::GameObject& root) {
        content::BuildLevel(root, design);
    });
    Boot();
    engine::GameObject* proto = world().LoadTemplate("Test/GuidedLevel");
    ASSERT_NE(proto, nullptr);
    engine::GameObject& level = world().Instantiate(*proto);
    // In a level scene the caption listens last (see the test above); so it does here.
    engine::GameObject& caption = world().FindObjectOfType<LevelUI>()->gameObject();
    caption.SetActive(false);
    caption.SetActive(true);
    Step();
    DrawGuide* guide = level.GetComponentInChildren<DrawGuide>();
    ASSERT_NE(guide, nullptr);
    auto* line = guide->GetComponent<engine::LineRenderer>();
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_EQ(line->points, (std::vector<engine::Vector3>{{0, 0, 0}, {2, 0, 0.5f}, {4, 0, 0}}));
    ASSERT_EQ(guide->tracePoints().size(), 3u);
    EXPECT_NEAR(guide->tracePoints()[2].x, 2, 1e-5);
    EXPECT_NEAR(guide->tracePoints()[2].z, 1, 1e-5);
    const float before = line->color.a;
    ASSERT_GT(before, 0.0f);
    gameplay().Play();
    StepSeconds(0.3);
    // The copy's own line fades; the template's stays as it was.
    EXPECT_FLOAT_EQ(line->color.a, 0);
    EXPECT_FLOAT_EQ(proto->GetComponentInChildren<engine::LineRenderer>(true)->color.a, before);
    EXPECT_FLOAT_EQ(guide->transform().GetChild(0)->localScale.x, 0);
}

}  // namespace
