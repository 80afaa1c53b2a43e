// The level caption and the chapter bar, built by hand the way the level scene builds
// them: dots with the five children (ahead, passed, current, number, special).
#include "game/ui/level_bar.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/profile.h"
#include "game/ui/level_ui.h"
#include "support/game_fixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

// Checks the level caption and the chapter bar by driving them from outside and reading back which
// child objects are on. A test saves a level in the profile, builds a bar with MakeBar, then
// either steps a frame so that Start lays it out or calls Init with a level directly. Dot picks
// one dot, and Look and Number turn its children into strings to compare. The level start and end
// reactions are triggered by posting on the EventManager, so the component must be enabled or
// started first.
class LevelBarTest : public GameFixture {
  protected:
    // Created on first use and then shared, so a test that builds several bars hangs them all
    // under one canvas.
    engine::GameObject& canvas() {
        if (!canvas_) canvas_ = &engine::GameObject::Create("Canvas");
        if (!canvas_->GetComponent<engine::Canvas>()) canvas_->AddComponent<engine::Canvas>();
        return *canvas_;
    }
    // A bar of `dots` dots inside a group, laid out when Start runs (next frame).
    LevelBar& MakeBar(int dots, int startAppearLevel = 1, bool withGroup = true) {
        // LevelBar is added before the objects it refers to exist, so barGroup, fill and dotGroup
        // are assigned inside this bracket, ahead of the first frame.
        world().BeginConstruction(nullptr);
        engine::GameObject& root = engine::GameObject::Create("LevelBar", &canvas().transform());
        LevelBar& bar = root.AddComponent<LevelBar>();
        bar.startAppearLevel = startAppearLevel;
        engine::GameObject& group = engine::GameObject::Create("Group", &root.transform());
        bar.barGroup = &group.AddComponent<engine::CanvasGroup>();
        bar.fill =
            &engine::GameObject::Create("Fill", &group.transform()).AddComponent<engine::UiImage>();
        if (withGroup) {
            engine::GameObject& dotsObject = engine::GameObject::Create("Dots", &group.transform());
            for (int i = 0; i < dots; ++i) {
                engine::GameObject& dot =
                    engine::GameObject::Create("Dot", &dotsObject.transform());
                // The creation order is a contract: On, Look and Number find these children by
                // index, 0 for Ahead through 4 for Special.
                for (const char* role : {"Ahead", "Passed", "Current", "Number", "Special"})
                    engine::GameObject::Create(role, &dot.transform());
                dot.transform().GetChild(3)->gameObject().AddComponent<engine::Text>();
            }
            bar.dotGroup = &dotsObject;
        }
        world().EndConstruction();
        return bar;
    }
    void SetLevel(int level) { Profile::Instance()->SetLevelNumber(level); }
    // Needs a bar built with its dot group, and i below the number of dots.
    engine::GameObject& Dot(LevelBar& bar, int i) {
        return bar.dotGroup->transform().GetChild(i)->gameObject();
    }
    // Reads the child's own flag, not its state in the hierarchy, so a dot's look can be checked
    // while the whole bar is hidden.
    bool On(engine::GameObject& dot, int child) {
        return dot.transform().GetChild(child)->gameObject().activeSelf();
    }
    // The first child found on wins, so a dot with both Ahead and Current on reads "ahead".
    // Special is independent and adds a star, as in "ahead*".
    std::string Look(engine::GameObject& dot) {
        std::string s = On(dot, 0)   ? "ahead"
                        : On(dot, 1) ? "passed"
                        : On(dot, 2) ? "current"
                                     : "none";
        if (On(dot, 4)) s += "*";
        return s;
    }
    // Works while the number is hidden, as on the special dot, but the Text component must still
    // exist.
    std::string Number(engine::GameObject& dot) {
        return dot.transform().GetChild(3)->gameObject().GetComponent<engine::Text>()->text;
    }

  private:
    engine::GameObject* canvas_ = nullptr;
};

TEST_F(LevelBarTest, CaptionShowsTheLevelWhenEnabledAndHidesWhenPlayStarts) {
    SetLevel(12);
    engine::GameObject& go = engine::GameObject::Create("Caption", &canvas().transform());
    // Switched off while the components are added, so the first enable happens with the label
    // present and the level saved.
    go.SetActive(false);
    engine::Text& label = go.AddComponent<engine::Text>();
    LevelUI& caption = go.AddComponent<LevelUI>();
    go.SetActive(true);
    EXPECT_EQ(label.text, "LEVEL 12");
    go.SetActive(false);
    caption.format = "Stage {0}";
    SetLevel(13);
    go.SetActive(true);  // formatted again at every enable
    EXPECT_EQ(label.text, "Stage 13");
    EventManager::Instance()->PostNotification(GameEvent::OnLevelStart);
    EXPECT_FALSE(go.activeSelf());
    // Without a label of its own there is nothing to format: a label below it belongs
    // to something else and keeps its text; it still goes when play starts.
    engine::GameObject& bare = engine::GameObject::Create("Bare", &canvas().transform());
    engine::GameObject& below = engine::GameObject::Create("Below", &bare.transform());
    engine::Text& other = below.AddComponent<engine::Text>();
    other.text = "keep";
    bare.AddComponent<LevelUI>();
    EXPECT_EQ(other.text, "keep");
    EXPECT_EQ(bare.GetComponent<engine::Text>(), nullptr);
    EventManager::Instance()->PostNotification(GameEvent::OnLevelStart);
    EXPECT_FALSE(bare.activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(LevelBarTest, ChapterOfFiveLaysOutNumbersLooksMarkerAndFill) {
    struct Case {
        int level;
        std::vector<std::string> numbers, looks;
        float fill;
    };
    // For level 7, (7 - 1) / 5 gives chapter 1, whose first number is 6; the level is one step
    // into the four gaps between five dots, so the fill is 1/4. In the last row no dot is current,
    // and its 0.25 equals the fill the row before leaves on the shared bar, so the order of these
    // rows matters.
    const Case cases[] = {
        {1, {"1", "2", "3", "4", "5"}, {"current", "ahead", "ahead", "ahead", "ahead*"}, 0},
        {5, {"1", "2", "3", "4", "5"}, {"passed", "passed", "passed", "passed", "current*"}, 1},
        {6, {"6", "7", "8", "9", "10"}, {"current", "ahead", "ahead", "ahead", "ahead*"}, 0},
        {7, {"6", "7", "8", "9", "10"}, {"passed", "current", "ahead", "ahead", "ahead*"}, 0.25f},
        {14,
         {"11", "12", "13", "14", "15"},
         {"passed", "passed", "passed", "current", "ahead*"},
         0.75f},
        // A stored level can be anything a 32-bit integer holds; the chapter around either
        // end still lays out (its numbers run past the type).
        {INT32_MAX,
         {"2147483646", "2147483647", "2147483648", "2147483649", "2147483650"},
         {"passed", "current", "ahead", "ahead", "ahead*"},
         0.25f},
        {INT32_MIN,
         {"-2147483644", "-2147483643", "-2147483642", "-2147483641", "-2147483640"},
         {"ahead", "ahead", "ahead", "ahead", "ahead*"},
         0.25f},
    };
    LevelBar& bar = MakeBar(5);
    for (const Case& c : cases) {
        bar.Init(c.level);
        EXPECT_EQ(bar.dotAmount, 5);
        // Widened before subtracting, because INT32_MIN - 1 would overflow. Division truncates
        // toward zero, so that level gives -429496729.
        EXPECT_EQ(bar.chapterIndex, (int64_t{c.level} - 1) / 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Number(Dot(bar, i)), c.numbers[i]) << "level " << c.level << " dot " << i;
            EXPECT_EQ(Look(Dot(bar, i)), c.looks[i]) << "level " << c.level << " dot " << i;
            // The number shows exactly where the marker does not.
            EXPECT_NE(On(Dot(bar, i), 3), On(Dot(bar, i), 4));
        }
        EXPECT_FLOAT_EQ(bar.fill->fillAmount, c.fill) << c.level;
    }
}

TEST_F(LevelBarTest, StartLaysOutTheSavedLevelAndHidesTheBarBeforeItsFirstLevel) {
    for (int level : {1, 2, 3, 4}) {
        SetLevel(level);
        LevelBar& bar = MakeBar(5, 3);
        Step();
        EXPECT_EQ(bar.gameObject().activeSelf(), level >= 3) << level;
        // Levels 1 to 4 all lie in the first chapter, so level - 1 is the dot's index.
        EXPECT_EQ(Look(Dot(bar, level - 1)), "current") << level;  // laid out even when hidden
        world().Destroy(&bar.gameObject());
        Step();
    }
}

TEST_F(LevelBarTest, WithoutDotsTheBarSaysSoAndOnlySetsItsVisibility) {
    // Level 1 is below the first level of 2, so the bar must end up hidden even though the layout
    // cannot run.
    LevelBar& bar = MakeBar(0, 2, false);
    bar.Init(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error: dotGroup is null!"));
    EXPECT_FALSE(bar.gameObject().activeSelf());
    EXPECT_EQ(bar.dotAmount, 1);  // untouched
}

TEST_F(LevelBarTest, ADotWithoutANumberLabelKeepsItsLook) {
    LevelBar& bar = MakeBar(5);
    engine::GameObject& dot = Dot(bar, 2);
    // Removed at once, since Init follows without a frame between. Only the component goes; the
    // child object stays, so the indices still hold.
    world().DestroyImmediate(
        dot.transform().GetChild(3)->gameObject().GetComponent<engine::Text>());
    // Leaves Current, Number and Special on, a mix that level 1 would never give the third dot:
    // had Init restyled it, it would read "ahead".
    dot.transform().GetChild(0)->gameObject().SetActive(false);
    dot.transform().GetChild(1)->gameObject().SetActive(false);
    bar.Init(1);
    EXPECT_EQ(Look(dot), "current*");  // as the template had it: every other child on
    EXPECT_EQ(Look(Dot(bar, 3)), "ahead");
}

TEST_F(LevelBarTest, LevelEndPopsTheCurrentDotIntoThePassedLookAfterOneSecond) {
    // Level 7 is the second of 6 to 10, hence dot index 1 below.
    SetLevel(7);
    LevelBar& bar = MakeBar(5);
    Step();
    engine::GameObject& current = Dot(bar, 1);
    ASSERT_EQ(Look(current), "current");
    // Turned off first, so that the check after the event proves the event turned it on.
    bar.barGroup->gameObject().SetActive(false);
    EventManager::Instance()->PostNotification(GameEvent::OnLevelEnd);
    EXPECT_TRUE(bar.barGroup->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(current.transform().localScale.x, 0.9f);
    EXPECT_FLOAT_EQ(Dot(bar, 2).transform().localScale.x, 1.0f);  // only the current dot
    // Stops just short of one second. The next two steps reach about 1.18 s, with the scale moving
    // but the look unchanged, and about 1.38 s, with both finished.
    StepSeconds(0.98);
    EXPECT_FLOAT_EQ(current.transform().localScale.x, 0.9f);
    EXPECT_EQ(Look(current), "current");
    StepSeconds(0.2);
    EXPECT_NE(current.transform().localScale.x, 0.9f);
    EXPECT_EQ(Look(current), "current");
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(current.transform().localScale.x, 1.1f);
    EXPECT_FLOAT_EQ(current.transform().localScale.z, 1.1f);
    EXPECT_EQ(Look(current), "passed");
}

TEST_F(LevelBarTest, LevelEndWithoutAGroupDoesNothing) {
    LevelBar& bar = MakeBar(5);
    Step();
    // Clears only the bar's reference; the group object remains, so the dots can still be
    // inspected.
    bar.barGroup.Reset();
    EventManager::Instance()->PostNotification(GameEvent::OnLevelEnd);
    EXPECT_FLOAT_EQ(Dot(bar, 0).transform().localScale.x, 1.0f);
    // Also rules out a delayed tween left waiting, which the scale alone might not reveal.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}

}  // namespace
