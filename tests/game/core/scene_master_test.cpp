// The scene director's queue (one request per frame, in order) and its loading overlay
// (showing, expired, fading, inactive), on the game's real scenes.
#include "game/core/scene_master.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/loading_panel.h"
#include "game/core/profile.h"
#include "support/boot_fixture.h"

using namespace game;
using testing_support::BootFixture;
using Names = std::vector<std::string>;

namespace {

// Adds short reads of the live world to the booted game. They look the scene list and the panel up
// on each call, so they stay right after a reload has replaced scenes.
class SceneMasterTest : public BootFixture {
  protected:
    Names Loaded() { return world().LoadedSceneNames(); }
    LoadingPanel& panel() { return *director().loadingPanel; }
    // A reference to a destroyed object tests false, so a missing child counts as off and is not
    // dereferenced.
    bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    // Steps until the physics clock has moved `seconds` further.
    void StepFixed(double seconds) {
        // The clock is a sum of floating-point steps; the small slack keeps a rounding error from
        // costing one extra step. Whole frames are stepped, so the clock may end slightly past the
        // target.
        const double end = world().time().fixedTime + seconds - 1e-6;
        while (world().time().fixedTime < end) Step();
    }
};

TEST_F(SceneMasterTest, StartingInTheLevelSceneOpensMainBesideItAndTheLevelStarts) {
    // Stops before any frame has run, so the start-up state can be seen: only the level scene is
    // loaded and the manager is not initialized.
    Boot(0);
    EXPECT_FALSE(GameManager::Initialized);
    EXPECT_EQ(Loaded(), Names{"Gameplay"});
    Step();
    EXPECT_EQ(Loaded(), (Names{"Gameplay", "Main"}));
    EXPECT_TRUE(GameManager::Initialized);
    EXPECT_EQ(gameplay().State(), Gameplay::GameState::WarmUp);
    Step();
    EXPECT_EQ(director().requestsDone(), Names{"Open Main"});
    EXPECT_EQ(director().ScenesAfterRequests(), std::vector<Names>{(Names{"Gameplay", "Main"})});
}

TEST_F(SceneMasterTest, RequestsOfOneFrameAreCarriedOutOnTheNextFramesInOrder) {
    Boot();
    // Three requests go in during one frame and each Step takes one from the front. Shop is
    // therefore really loaded for two frames before its own close request comes up.
    director().OpenScene(SceneID::Shop);
    director().OpenScene(SceneID::RewardSkin);
    director().CloseScene(SceneID::Shop);
    EXPECT_EQ(Loaded(), (Names{"Gameplay", "Main"}));  // nothing happens before a frame
    Step();
    EXPECT_EQ(Loaded(), (Names{"Gameplay", "Main", "Shop"}));
    Step();
    EXPECT_EQ(Loaded(), (Names{"Gameplay", "Main", "Shop", "RewardSkin"}));
    Step();
    EXPECT_EQ(Loaded(), (Names{"Gameplay", "Main", "RewardSkin"}));
    // Frames with an empty queue must add nothing to the record of requests done.
    Step(3);
    EXPECT_EQ(director().requestsDone(),
              (Names{"Open Main", "Open Shop", "Open RewardSkin", "Close Shop"}));
    EXPECT_EQ(director().ScenesAfterRequests(),
              (std::vector<Names>{{"Gameplay", "Main"},
                                  {"Gameplay", "Main", "Shop"},
                                  {"Gameplay", "Main", "Shop", "RewardSkin"},
                                  {"Gameplay", "Main", "RewardSkin"}}));
    EXPECT_TRUE(director().sceneActions.empty());
}

TEST_F(SceneMasterTest, ChestRoomCloseShowsLoadingThenUnloadsReloadsAndFindsNothingToClose) {
    Boot();
    director().OpenScene(SceneID::ChestRoom);
    director().OpenScene(SceneID::RewardSkin);
    Step(3);
    ASSERT_EQ(Loaded(), (Names{"Gameplay", "Main", "ChestRoom", "RewardSkin"}));
    // Held as a checked reference, not a pointer, so it can be asked later whether the old level
    // was destroyed.
    const engine::Ref<Gameplay> oldLevel(&gameplay());

    director().ShowLoading(3, false);
    director().CloseScene(SceneID::RewardSkin);
    director().ReloadScene(SceneID::Gameplay);
    director().CloseScene(SceneID::ChestRoom);
    // The overlay appears within the ShowLoading call, ahead of the queued scene work it has to
    // cover.
    EXPECT_EQ(panel().CurrentState(), LoadingPanel::State::Showing);
    EXPECT_TRUE(On(panel().loadingObject));
    EXPECT_FALSE(On(panel().shieldObject));
    Step();
    EXPECT_EQ(Loaded(), (Names{"Gameplay", "Main", "ChestRoom"}));
    Step();
    // Reloading the level scene takes every other scene down with it, so Main and ChestRoom are
    // gone although the close for ChestRoom is still queued.
    EXPECT_EQ(Loaded(), Names{"Gameplay"});
    EXPECT_FALSE(oldLevel);
    ASSERT_NE(Gameplay::Instance, nullptr);
    // Gives the remaining ChestRoom close its frame. Closing a scene that is no longer loaded must
    // change nothing and log no error.
    Step(2);
    EXPECT_EQ(Loaded(), Names{"Gameplay"});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // The overlay lives across the reload, still covering it.
    EXPECT_EQ(panel().CurrentState(), LoadingPanel::State::Showing);
    EXPECT_EQ(director().ScenesAfterRequests().back(), Names{"Gameplay"});
}

TEST_F(SceneMasterTest, ShopCloseReloadsFirstAndTheCloseFindsNoShop) {
    Boot();
    director().OpenScene(SceneID::Shop);
    Step(2);
    ASSERT_EQ(Loaded(), (Names{"Gameplay", "Main", "Shop"}));
    // The order is the point here: the reload runs first and removes Shop, which leaves the close
    // with nothing to do.
    director().ReloadScene(SceneID::Gameplay);
    director().CloseScene(SceneID::Shop);
    Step();
    EXPECT_EQ(Loaded(), Names{"Gameplay"});
    Step(2);
    EXPECT_EQ(Loaded(), Names{"Gameplay"});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SceneMasterTest, AnUnknownRequestIsDroppedAndTheNextWaitsItsFrame) {
    Boot();
    // Put straight into the queue because 7 matches no action the director carries out. It still
    // uses up a frame: one Step removes it and leaves the Shop request waiting.
    director().sceneActions.emplace_back(static_cast<SceneMaster::SceneActionType>(7),
                                         SceneID::Shop);
    director().OpenScene(SceneID::Shop);
    Step();
    EXPECT_EQ(director().sceneActions.size(), 1u);
    EXPECT_EQ(Loaded(), (Names{"Gameplay", "Main"}));
    Step();
    EXPECT_EQ(Loaded(), (Names{"Gameplay", "Main", "Shop"}));
}

// Replay plays the level on screen again, before and after its win; winning a replay
// does not move progress on a second time; the override lasts one load only.
TEST_F(SceneMasterTest, ReplayPlaysTheSameLevelAndProgressNeitherSkipsNorMovesBack) {
    Boot();
    auto saved = [] { return Profile::Instance()->LevelNumber(); };
    auto win = [&] { gameplay().ChangeState(Gameplay::GameState::End); };
    // This local name hides the fixture's Step() for the rest of the test, so frames are advanced
    // through StepUntilNewLevel.
    struct Step {
        const char* what;
        void (Gameplay::*action)();
        bool winFirst;
        int played;  // the level the new scene plays
        int saved;   // the saved number once it is up
    };
    // The rows run in order on one game and build on each other. The first win saves 2 while level
    // 1 is replayed; winning that replay keeps 2; next then plays 2, and one more win and next
    // plays and saves 3.
    const Step steps[] = {
        {"replay before a win", &Gameplay::Replay, false, 1, 1},
        {"replay after the win", &Gameplay::Replay, true, 1, 2},
        {"win the replay, replay again", &Gameplay::Replay, true, 1, 2},
        {"win the replay, then next", &Gameplay::NextLevel, true, 2, 2},
        {"win, then next", &Gameplay::NextLevel, true, 3, 3},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        if (st.winFirst) win();
        (gameplay().*st.action)();
        // The action only asks for a reload. gameplay() must be fetched again after this wait,
        // because the old level object is replaced.
        ASSERT_TRUE(StepUntilNewLevel());
        EXPECT_EQ(gameplay().playedLevelNumber(), st.played);
        EXPECT_EQ(Gameplay::CurrentLevelNumber(), st.played);
        EXPECT_EQ(saved(), st.saved);
    }
    // A replay asked for, then any other reload (the shop closing): the override is
    // used by the first load and gone after it.
    gameplay().PlayOnNextLoad(1);
    director().ReloadScene(SceneID::Gameplay);
    ASSERT_TRUE(StepUntilNewLevel());
    EXPECT_EQ(gameplay().playedLevelNumber(), 1);
    director().ReloadScene(SceneID::Gameplay);
    ASSERT_TRUE(StepUntilNewLevel());
    EXPECT_EQ(gameplay().playedLevelNumber(), 3);
    // Next drops a replay asked for in the same frame.
    gameplay().Replay();
    gameplay().NextLevel();
    // Both calls queued a reload, so two new levels arrive. The check comes after the second, and
    // the level stays 3 because nothing was won.
    ASSERT_TRUE(StepUntilNewLevel());
    ASSERT_TRUE(StepUntilNewLevel());
    EXPECT_EQ(gameplay().playedLevelNumber(), 3);
}

TEST_F(SceneMasterTest, TheOverlaySurvivesReloadsBeforeItWasEverShown) {
    Boot();
    const engine::Ref<LoadingPanel> before = director().loadingPanel;
    ASSERT_TRUE(before);
    EXPECT_EQ(LoadingPanel::Instance, before.Get());
    // The panel has not been shown yet, so this covers a reload that happens before its first use.
    gameplay().Replay();
    ASSERT_TRUE(StepUntilNewLevel());
    EXPECT_TRUE(before);
    EXPECT_EQ(director().loadingPanel, before);
    director().ShowLoading(1, true);
    EXPECT_EQ(panel().CurrentState(), LoadingPanel::State::Showing);
}

// ---- The overlay ----------------------------------------------------------------------

TEST_F(SceneMasterTest, ShieldShowsForItsTimeThenExpiresThenFadesToInactive) {
    Boot();
    director().ShowLoading(1.5f, true);
    EXPECT_TRUE(On(panel().shieldObject));
    EXPECT_FALSE(On(panel().loadingObject));
    EXPECT_FLOAT_EQ(panel().alpha(), 1);
    StepFixed(1.48);
    EXPECT_EQ(panel().CurrentState(), LoadingPanel::State::Showing);
    // The two stretches add up to 1.52 s, just past the 1.5 s asked for, where the first stopped
    // short at 1.48 s.
    StepFixed(0.04);  // the first physics step after 1.5 s of physics time
    EXPECT_EQ(panel().CurrentState(), LoadingPanel::State::Expired);
    EXPECT_TRUE(panel().gameObject().activeSelf());
    EXPECT_FLOAT_EQ(panel().alpha(), 1);
    // The countdown goes on below zero while the panel stays on.
    const float left = director().showLoadingTime;
    StepFixed(0.1);
    EXPECT_LT(director().showLoadingTime, left);

    director().HideLoading();
    EXPECT_EQ(panel().CurrentState(), LoadingPanel::State::Fading);
    // Halfway through the 0.2 s fade the alpha must lie strictly between its ends; the next 0.12 s
    // carries it past the end.
    StepSeconds(0.1);
    EXPECT_GT(panel().alpha(), 0.0f);
    EXPECT_LT(panel().alpha(), 1.0f);
    StepSeconds(0.12);
    EXPECT_EQ(panel().CurrentState(), LoadingPanel::State::Inactive);
    // Inactive: the countdown stops.
    const float stopped = director().showLoadingTime;
    StepFixed(0.1);
    EXPECT_EQ(director().showLoadingTime, stopped);
}

TEST_F(SceneMasterTest, ZeroTimeHidesItsChildAtTheNextPhysicsStep) {
    Boot();
    // Even with no time to run, the child is switched on at once and goes only when the physics
    // clock moves.
    director().ShowLoading(0, false);
    EXPECT_TRUE(On(panel().loadingObject));
    StepFixed(0.02);
    EXPECT_EQ(panel().CurrentState(), LoadingPanel::State::Expired);
}

TEST_F(SceneMasterTest, HideDuringAFadeRestartsItAndShowDuringAFadeCancelsIt) {
    Boot();
    director().ShowLoading(5, false);
    director().HideLoading();
    StepSeconds(0.1);
    const float midway = panel().alpha();
    ASSERT_GT(midway, 0.0f);
    ASSERT_LT(midway, 1.0f);
    // A second hide fades from where the first one was, over a full 0.2 s.
    director().HideLoading();
    // This is 0.25 s after the first hide, so a fade that had not restarted would be over. The
    // 0.07 s that follow make 0.22 s from the second hide, which ends it.
    StepSeconds(0.15);
    EXPECT_EQ(panel().CurrentState(), LoadingPanel::State::Fading);
    StepSeconds(0.07);
    EXPECT_EQ(panel().CurrentState(), LoadingPanel::State::Inactive);

    director().ShowLoading(5, false);
    director().HideLoading();
    StepSeconds(0.1);
    director().ShowLoading(5, true);
    // Longer than a whole fade, so a fade still running underneath would show up as a lower alpha
    // or an inactive panel.
    StepSeconds(0.5);
    EXPECT_EQ(panel().CurrentState(), LoadingPanel::State::Showing);
    EXPECT_FLOAT_EQ(panel().alpha(), 1);
    EXPECT_TRUE(On(panel().shieldObject));
}

TEST_F(SceneMasterTest, BannerStripIsFiftyOrNinetyDensityUnitsHigh) {
    struct Case {
        int width, height;
        float dpi, pixels;
    };
    // Pixels per density unit are dpi / 160: at 480 dpi that is 3, so 1080 pixels are 360 units
    // and the strip is 50 * 3 = 150. A width of exactly 720 units still gets the lower strip, 50 *
    // 2 = 100.
    EXPECT_FLOAT_EQ(LoadingPanel::BannerHeightPixels(1080, 480), 150);     // 360 dp wide
    EXPECT_FLOAT_EQ(LoadingPanel::BannerHeightPixels(1536, 160), 90);      // 1536 dp wide
    EXPECT_FLOAT_EQ(LoadingPanel::BannerHeightPixels(720 * 2, 320), 100);  // exactly 720 dp: 50
    Boot();
    for (const Case& c :
         {Case{1080, 1920, 480, 150}, Case{1536, 2048, 160, 90}, Case{540, 960, 240, 75}}) {
        // The screen changes under a panel that already exists, so each ShowBannerShield call has
        // to size the strip anew.
        world().screen() = {c.width, c.height, c.dpi};
        director().ShowBannerShield();
        engine::GameObject* strip = panel().bannerShield.Get();
        ASSERT_NE(strip, nullptr);
        EXPECT_TRUE(strip->activeSelf());
        const float scale = panel().GetComponent<engine::Canvas>()->scaleFactor();
        // The rectangle is measured in canvas units; multiplying by the canvas scale gives screen
        // pixels, which is what the table holds.
        EXPECT_NEAR(engine::RectTransform::Of(*strip).size().y * scale, c.pixels, 0.01f) << c.width;
    }
}

}  // namespace
