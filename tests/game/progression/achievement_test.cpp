// The daily missions on a hand-built manager: the draw by the day of the month, progress
// and completion over the bus, the notices one by one, the claim, the badge, and what a
// bad record or catalogue falls back to.
#include "game/progression/achievement.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/json_record.h"
#include "engine/platform/platform_services.h"
#include "game/core/achievement_earned.h"
#include "game/core/profile.h"
#include "game/progression/mission_button.h"
#include "game/progression/mission_item_view.h"
#include "support/game_fixture.h"

namespace {

using game::Achievement;
using game::AchievementEntity;
using game::Mission;

// With the default bounds and multiple the target comes out as 1 × 1 = 1, so a single unit of
// progress completes such a mission. The {0} in the description is where the notice puts the
// target.
AchievementEntity Entry(const std::string& id, int32_t min = 1, int32_t max = 1,
                        int32_t multiple = 1) {
    return {id, "Name of " + id, "Do {0} of " + id, min, max, multiple};
}

// Ids run m0, m1 and so on, all distinct. Each entry's target is 20, 30 or 40, so one unit of
// progress never completes a mission drawn from here.
std::vector<AchievementEntity> Catalogue(int n) {
    std::vector<AchievementEntity> entries;
    for (int i = 0; i < n; ++i) entries.push_back(Entry("m" + std::to_string(i), 2, 5, 10));
    return entries;
}

// Each test builds its manager with Make, feeds it through the bus with Earn and reads the saved
// record back with Stored. The preferences outlive Restart, which is how a second Make plays the
// next run of the game; a reference from an earlier Make is not used past a Restart.
class AchievementTest : public testing_support::GameFixture {
  protected:
    // The local date's day of the month the next manager sees.
    void SetDay(int day, int month = 3) {
        auto clock = std::make_unique<engine::FakeClock>();
        clock->SetDate({2024, month, day});
        engine::PlatformServices::Get(world()).SetClock(std::move(clock));
    }
    // The clock has to be set before the object goes active, because the manager compares the day
    // with its record while it is being set up. By the return the missions are loaded or drawn, so
    // tests read a.data without a Step.
    Achievement& Make(std::vector<AchievementEntity> catalogue, int day = 14, int month = 3) {
        SetDay(day, month);
        world().BeginConstruction(nullptr);
        engine::GameObject& go = engine::GameObject::Create("Missions");
        go.SetActive(false);  // the recipe's fields first, then the life-cycle
        Achievement& a = go.AddComponent<Achievement>();
        a.achievementList.achievements = std::move(catalogue);
        a.missionName =
            &engine::GameObject::Create("Name", &go.transform()).AddComponent<engine::Text>();
        a.missionDesc =
            &engine::GameObject::Create("Desc", &go.transform()).AddComponent<engine::Text>();
        // Only now may the manager wake: its catalogue and both notice texts are in place.
        go.SetActive(true);
        world().EndConstruction();
        return a;
    }
    // Needs a record that was already saved, since parse throws on text that is not JSON. The
    // check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    game::AchievementSave Stored() {
        game::AchievementSave save;
        EXPECT_TRUE(engine::JsonRecord::ReadInto(
                        nlohmann::json::parse(prefs().GetString(Achievement::SAVE_NAME)), save)
                        .ok());
        return save;
    }
    // Goes over the event bus with no sender, the way game code reports progress, so it needs no
    // reference to the manager under test.
    static void Earn(const std::string& id, int32_t amount) {
        game::PostAchievement(nullptr, id.c_str(), amount);
    }
    // A set drops repeats, so its size equals the number of missions only when no entry was drawn
    // twice.
    static std::set<std::string> Ids(const Achievement& a) {
        std::set<std::string> ids;
        for (const Mission& m : a.data.dailyMissions) ids.insert(m.achievement.id);
        return ids;
    }
};

TEST_F(AchievementTest, TheDrawTakesOneEntryFewerThanTheCatalogueUpToThree) {
    struct Case {
        int entries;
        size_t missions;
    };
    // The count is min(3, entries - 1): 5 entries would give 4 but stop at 3, 3 give 2, and a
    // single entry gives none.
    for (const Case c : {Case{5, 3}, Case{4, 3}, Case{3, 2}, Case{2, 1}, Case{1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries");
        // Every case runs on day 14, so without deleting the record the second case would load the
        // first one's missions instead of drawing.
        Restart();
        (void)prefs().DeleteKey(Achievement::SAVE_NAME);
        Achievement& a = Make(Catalogue(c.entries));
        EXPECT_EQ(a.data.dailyMissions.size(), c.missions);
        EXPECT_EQ(Ids(a).size(), c.missions) << "no entry twice";
        EXPECT_EQ(a.data.lastDay, 14);
        EXPECT_EQ(Stored().dailyMissions.size(), c.missions) << "the draw is saved at once";
    }
}

TEST_F(AchievementTest, TargetsAreTheRandomFactorTimesTheMultiple) {
    std::set<int32_t> seen;
    // Forty draws make a missing value very unlikely: with three equally likely factors, about 3 ×
    // (2/3)^40, or less than one in a million.
    for (int i = 0; i < 40; ++i)
        seen.insert(Achievement::NewMission(Entry("get-ranks", 2, 5, 10)).require);
    // Factors 2, 3 and 4 times the multiple 10; a factor of 5 would show up as 50.
    EXPECT_EQ(seen, (std::set<int32_t>{20, 30, 40})) << "the upper bound is left out";

    // These entries leave nothing to chance: 3 × 7 = 21, 4 × 5 = 20, and 0 × 0 is raised to 1. The
    // huge one, 2 × 2000000000 = 4000000000, does not fit in int32_t and stops at its largest
    // value instead of wrapping to a negative target.
    const struct {
        AchievementEntity entry;
        int32_t require;
    } fixed[] = {
        {Entry("equal", 3, 3, 7), 21},     // equal bounds: the lower one
        {Entry("reversed", 4, 2, 5), 20},  // max below min: the lower one
        {Entry("zero", 0, 0, 0), 1},       // a target is at least 1
        {Entry("huge", 2, 2, 2000000000), 2147483647},
    };
    for (const auto& f : fixed)
        EXPECT_EQ(Achievement::NewMission(f.entry).require, f.require) << f.entry.id;
}

TEST_F(AchievementTest, TheSameDayKeepsTheMissionsAndAnotherDayDrawsAnew) {
    Achievement& first = Make(Catalogue(9), 14);
    const std::string id = first.data.dailyMissions[0].achievement.id;
    Earn(id, 1);
    // A copy, not a reference, as it is compared with managers built after the Restart.
    const auto kept = first.data.dailyMissions;

    // The same day of another month keeps them too: only the day of the month counts.
    for (int month : {3, 4}) {
        Restart();
        Achievement& again = Make(Catalogue(9), 14, month);
        ASSERT_EQ(again.data.dailyMissions.size(), kept.size());
        // Comparing the JSON covers all stored fields at once, the target included, which a new
        // draw of the same entry could change.
        EXPECT_EQ(engine::JsonRecord::ToJson(again.data.dailyMissions[0]),
                  engine::JsonRecord::ToJson(kept[0]));
        EXPECT_EQ(again.data.dailyMissions[0].current, 1);
    }

    Restart();
    Achievement& next = Make(Catalogue(9), 15);
    EXPECT_EQ(next.data.lastDay, 15);
    EXPECT_EQ(next.data.dailyMissions.size(), 3u);
    // Zero progress also holds if the new draw happens to pick the mission that had 1 yesterday.
    for (const Mission& m : next.data.dailyMissions) EXPECT_EQ(m.current, 0);

    // An empty catalogue draws nothing and leaves the old missions and day.
    Restart();
    // The record in the preferences is the one of day 15, so day 16 would call for a draw if there
    // were anything to draw from.
    Achievement& empty = Make({}, 16);
    EXPECT_EQ(empty.data.lastDay, 15);
    EXPECT_EQ(empty.data.dailyMissions.size(), 3u);
}

TEST_F(AchievementTest, ProgressIsCappedAndCompletesOnceWithOneNotice) {
    Achievement& a = Make({Entry("get-ranks", 1, 1, 50), Entry("win-levels", 1, 1, 3)});
    ASSERT_EQ(a.data.dailyMissions.size(), 1u);
    // Which of the two entries was drawn is random, so the mission is replaced by a known one with
    // target 50. "win-levels" is then in the catalogue but not a mission of the day.
    a.data.dailyMissions[0] = Achievement::NewMission(Entry("get-ranks", 1, 1, 50));
    int notices = 0;
    std::string noticeId;
    // A local struct cannot capture the test's variables, so it reaches them through pointers,
    // which must be set before it is registered. The any_cast throws unless the notice carries its
    // id as a std::string.
    struct Listener : engine::Component {
        int* count;
        std::string* id;
        void On(game::GameEvent, engine::Component*, const game::EventParam& p) {
            ++*count;
            *id = std::any_cast<std::string>(p);
        }
    };
    Listener& listener = engine::GameObject::Create("Listener").AddComponent<Listener>();
    listener.count = &notices;
    listener.id = &noticeId;
    game::EventManager::Instance()->AddListener(game::GameEvent::OnMissionNotice,
                                                game::OnEvent(&listener, &Listener::On));

    Earn("Get-Ranks", 70);  // ids are compared exactly
    Earn("win-levels", 70);
    // The right event and the right id, but a bare string with no amount: the manager must ignore
    // a payload of another shape.
    game::EventManager::Instance()->PostNotification(game::GameEvent::OnTriggerAchievement, nullptr,
                                                     std::string("get-ranks"));
    EXPECT_EQ(a.data.dailyMissions[0].current, 0) << "other ids and other messages move nothing";
    EXPECT_EQ(notices, 0);

    Earn("get-ranks", 30);
    EXPECT_EQ(a.data.dailyMissions[0].current, 30);
    EXPECT_FALSE(a.data.dailyMissions[0].completed);
    // 30 + 70 = 100 is cut to the target of 50.
    Earn("get-ranks", 70);
    EXPECT_EQ(a.data.dailyMissions[0].current, 50);
    EXPECT_TRUE(a.data.dailyMissions[0].completed);
    // No frame has been stepped since the completion, so the notice is still waiting in the queue.
    EXPECT_EQ(a.noticeQueue.size(), 1u);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(noticeId, "get-ranks");
    EXPECT_TRUE(Stored().dailyMissions[0].completed) << "saved at once";

    Earn("get-ranks", 20);  // a completed mission takes no more
    EXPECT_EQ(a.data.dailyMissions[0].current, 50);
    EXPECT_EQ(a.noticeQueue.size(), 1u);
    EXPECT_EQ(notices, 1);
}

TEST_F(AchievementTest, NoticesShowOneAtATimeInCompletionOrder) {
    Achievement& a = Make(Catalogue(4));
    // Set by hand because a draw never holds the same id twice. Each target is 1, and "b" stands
    // second in the list but is earned first, which tells completion order from list order.
    a.data.dailyMissions = {Achievement::NewMission(Entry("a")),
                            Achievement::NewMission(Entry("b")),
                            Achievement::NewMission(Entry("a"))};
    Earn("b", 1);
    Earn("a", 1);  // two missions at once: two notices
    ASSERT_EQ(a.noticeQueue.size(), 3u);

    std::vector<std::string> shown;
    for (int round = 0; round < 3; ++round) {
        // One frame takes the next notice off the queue and shows it, so 2, 1 and then 0 remain
        // over the three rounds.
        Step();
        EXPECT_TRUE(a.showing);
        shown.push_back(a.missionName->text);
        Step(3);  // the notice stays until its animation ends
        EXPECT_EQ(a.missionName->text, shown.back());
        EXPECT_EQ(a.noticeQueue.size(), 2u - static_cast<size_t>(round));
        // Called by hand in place of the animation's end; until then the next notice has to wait.
        a.OnShowComplete();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Name of b", "Name of a", "Name of a"}));
    EXPECT_EQ(a.missionDesc->text, "Do 1 of a");
    EXPECT_EQ(Achievement::NoticesShown(), (std::vector<std::string>{"b", "a", "a"}));
    Step();
    EXPECT_FALSE(a.showing);
}

TEST_F(AchievementTest, AClaimPaysFiftyGemsOnceAndTurnsTheBadgeOff) {
    Achievement& a = Make(Catalogue(4));
    world().BeginConstruction(nullptr);
    // The row is tied to the manager only by being its child. With three missions and one row, the
    // row shows the first mission.
    engine::GameObject& row = engine::GameObject::Create("Row", &a.transform());
    game::MissionItemView& view = row.AddComponent<game::MissionItemView>();
    engine::GameObject& claim = engine::GameObject::Create("Claim", &row.transform());
    view.claimButton = &claim.AddComponent<engine::Button>();
    view.completedObject = &engine::GameObject::Create("Done", &row.transform());
    view.progressText =
        &engine::GameObject::Create("Progress", &row.transform()).AddComponent<engine::Text>();
    engine::GameObject& button = engine::GameObject::Create("MissionButton");
    game::MissionButton& missions = button.AddComponent<game::MissionButton>();
    engine::GameObject& badge = engine::GameObject::Create("Badge", &button.transform());
    missions.noticeAnimation = &badge.AddComponent<engine::Text>();
    world().EndConstruction();

    const Mission first = a.data.dailyMissions[0];
    a.OpenMenu();
    EXPECT_EQ(view.progressText->text, "0/" + std::to_string(first.require));
    EXPECT_FALSE(view.claimButton->IsInteractable());
    // The direct call bypasses the button's disabled state, so the view itself has to refuse the
    // claim.
    view.OnClaimClick();  // not completed: nothing to claim
    EXPECT_EQ(game::Profile::Instance()->Gem(), 0);
    EXPECT_FALSE(missions.BadgeShown());

    Earn(first.achievement.id, first.require);
    EXPECT_TRUE(missions.BadgeShown());
    // The menu is opened again to refresh the row, which was filled before the mission was
    // completed.
    a.OpenMenu();
    EXPECT_TRUE(view.claimButton->IsInteractable());
    view.OnClaimClick();
    // The second click must pay nothing, hence a single REWARD_GEM in the balance.
    view.OnClaimClick();
    EXPECT_EQ(game::Profile::Instance()->Gem(), game::MissionItemView::REWARD_GEM);
    EXPECT_TRUE(Stored().dailyMissions[0].claimed);
    EXPECT_FALSE(claim.activeSelf());
    EXPECT_TRUE(view.completedObject->activeSelf());
    // The other two missions are not completed, so nothing is left to claim.
    EXPECT_FALSE(missions.BadgeShown());

    // A claimed mission stays claimed in the next run of the same day: nothing to pay.
    Restart();
    Achievement& again = Make(Catalogue(4));
    EXPECT_TRUE(again.data.dailyMissions[0].claimed);
    EXPECT_FALSE(again.HasNew());
}

TEST_F(AchievementTest, RowsBeyondTheMissionsAreHidden) {
    Achievement& a = Make(Catalogue(3));  // two missions
    world().BeginConstruction(nullptr);
    std::vector<engine::GameObject*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(&engine::GameObject::Create("Row", &a.transform()));
        // The text sits on the row's own object, which lets the check below find it with
        // GetComponent.
        rows.back()->AddComponent<game::MissionItemView>().nameText =
            &rows.back()->AddComponent<engine::Text>();
    }
    world().EndConstruction();
    a.OpenMenu();
    EXPECT_TRUE(rows[0]->activeSelf());
    EXPECT_TRUE(rows[1]->activeSelf());
    EXPECT_FALSE(rows[2]->activeSelf());
    EXPECT_EQ(rows[1]->GetComponent<engine::Text>()->text,
              a.data.dailyMissions[1].achievement.name);
}

TEST_F(AchievementTest, BadRecordsFallBackWithoutLosingWhatReads) {
    const Mission good = Achievement::NewMission(Entry("m1", 1, 1, 5));
    const std::string goodJson = engine::JsonRecord::ToJson(good);
    struct Case {
        const char* name;
        std::string stored;
        bool keepsMissions;  // the stored missions of day 14 survive
        int32_t current;     // of the first, when kept
    };
    // A record that cannot be read as a whole is dropped, even when the mission inside it is good,
    // as with the string lastDay. A readable one with bad progress is kept and the number pulled
    // into 0 to require: 99 becomes 5, -3 becomes 0.
    const Case cases[] = {
        {"not JSON", "{\"lastDay\":14,", false, 0},
        {"an array", "[1,2,3]", false, 0},
        {"lastDay a string", "{\"lastDay\":\"14\",\"dailyMissions\":[" + goodJson + "]}", false, 0},
        {"progress out of range",
         R"({"lastDay":14,"dailyMissions":[{"achievement":{"id":"m1","name":"n","description":"d",
            "minRequire":1,"maxRequire":1,"multipleRequire":5},"require":5,"current":99,
            "completed":false,"claimed":false}]})",
         true, 5},
        {"negative progress",
         R"({"lastDay":14,"dailyMissions":[{"achievement":{"id":"m1","name":"n","description":"d",
            "minRequire":1,"maxRequire":1,"multipleRequire":5},"require":5,"current":-3,
            "completed":false,"claimed":false}]})",
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Written after the Restart and before Make, as the manager reads the record during its
        // set-up.
        ASSERT_TRUE(prefs().SetString(Achievement::SAVE_NAME, c.stored).ok());
        Achievement& a = Make(Catalogue(4), 14);
        if (c.keepsMissions) {
            // The stored record holds one mission while a draw from four entries gives three, so
            // the count alone shows which of the two happened.
            ASSERT_EQ(a.data.dailyMissions.size(), 1u);
            EXPECT_EQ(a.data.dailyMissions[0].current, c.current);
        } else {
            EXPECT_EQ(a.data.dailyMissions.size(), 3u) << "drawn anew";
        }
        EXPECT_TRUE(a.Initialized);
    }
}

TEST_F(AchievementTest, TheCatalogueIsMendedEntryByEntry) {
    game::AchievementData data;
    // Only the first entry is sound. The empty id and the second "a" are removed, while "b" and
    // "c" are kept with a warning, which leaves a, b, c in their old order.
    data.achievements = {Entry("a", 2, 5), Entry(""), Entry("a"), Entry("b", 4, 2),
                         Entry("c", 0, 0, 0)};
    const std::vector<std::string> warnings = data.Mend();
    EXPECT_EQ(warnings.size(), 4u);
    ASSERT_EQ(data.achievements.size(), 3u);
    EXPECT_EQ(data.achievements[0].id, "a");
    EXPECT_EQ(data.achievements[1].maxRequire, 4) << "max below min: the target is min";
    EXPECT_EQ(data.achievements[2].id, "c");
}

}  // namespace
