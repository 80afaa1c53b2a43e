// The chest room as the player reaches it: a level won with its key, NEXT, the room over
// the next level, chests tapped by their paths, CONTINUE back to play.
#include "content/screens/chest_room_screen.h"

#include "content/screens/win_panel.h"
#include "engine/platform/run_report.h"
#include "game/core/loading_panel.h"
#include "game/core/profile.h"
#include "game/level/key.h"
#include "game/progression/chest_room.h"
#include "game/services/brisko_utils.h"
#include "support/boot_fixture.h"

using namespace game;
using content::ChestRoomTaps;
using testing_support::BootFixture;

namespace {

class ChestRoomScreenTest : public BootFixture {
  protected:
    void Win() {
        gameplay().ChangeState(Gameplay::GameState::End);
        Step();
    }
    engine::Status Tap(const char* path) { return engine::EventSystem::ClickByPath(world(), path); }
    bool RoomOpen() { return world().FindObjectOfType<ChestRoom>() != nullptr; }
    // Wins, taps `button` and plays until the next level and whatever follows it are up.
    void WinAndTap(const char* button) {
        Win();
        ASSERT_TRUE(Tap(button).ok());
        ASSERT_TRUE(StepUntilNewLevel());
        Step(3);
    }
    nlohmann::ordered_json Section() {
        return engine::RunReport::Of(world()).Collect(world())["chestRoom"];
    }
};

TEST_F(ChestRoomScreenTest, AWinWithTheKeyOpensTheRoomOverTheNextLevel) {
    struct Case {
        bool holding;
        const char* button;
        bool opens;
    };
    const Case cases[] = {
        {true, content::WinPanelTaps::NEXT, true},
        {false, content::WinPanelTaps::NEXT, false},
        {true, content::WinPanelTaps::REPLAY, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.holding ? " with the key" : " without"));
        Restart();
        Boot();
        Profile::Instance()->SetKeyAmount(4);
        Key::Holding = c.holding;
        const int32_t level = gameplay().playedLevelNumber();
        WinAndTap(c.button);
        EXPECT_EQ(RoomOpen(), c.opens);
        EXPECT_EQ(Profile::Instance()->KeyAmount(), c.opens ? 1 : 4);
        if (c.opens) {
            EXPECT_EQ(gameplay().playedLevelNumber(), level + 1);  // over the next level
            EXPECT_FALSE(Key::Holding);
            EXPECT_EQ(gameplay().State(), Gameplay::GameState::WarmUp);
        }
    }
}

TEST_F(ChestRoomScreenTest, TapsOpenChestsAndContinueLeavesInTheRoomsOrder) {
    Boot();
    Key::Holding = true;
    WinAndTap(content::WinPanelTaps::NEXT);
    ASSERT_TRUE(RoomOpen());
    ChestRoom& room = *world().FindObjectOfType<ChestRoom>();
    room.bestPrizeIndex = 1;
    const int32_t coins = Profile::Instance()->Coins();
    ASSERT_TRUE(Tap(ChestRoomTaps::CHESTS[4]).ok());
    // The opened chest's tap has gone with it.
    EXPECT_FALSE(Tap(ChestRoomTaps::CHESTS[4]).ok());
    EXPECT_FALSE(Tap(ChestRoomTaps::VIDEOS[4]).ok());
    Brisko::Utils::mobileBuild = false;  // videos grant at once
    ASSERT_TRUE(Tap(ChestRoomTaps::MORE_KEY).ok());
    ASSERT_TRUE(Tap(ChestRoomTaps::CHESTS[0]).ok());
    ASSERT_TRUE(Tap(ChestRoomTaps::VIDEOS[8]).ok());
    nlohmann::ordered_json section = Section();
    EXPECT_EQ(section["open"], true);
    EXPECT_EQ(section["visits"], 1);
    EXPECT_EQ(section["keys"], 0);
    EXPECT_EQ(section["opened"], 3);
    EXPECT_EQ(section["bestPrizeIndex"], 1);
    ASSERT_EQ(section["prizes"].size(), 3u);
    EXPECT_EQ(section["prizes"][1], section["bestPrize"]);  // the second opening
    int32_t paid = 0;                                       // a skin prize pays no coins
    for (const auto& p : section["prizes"])
        if (p.contains("coins")) paid += p["coins"].get<int32_t>();
    EXPECT_EQ(Profile::Instance()->Coins() - coins, paid);

    ASSERT_TRUE(Tap(ChestRoomTaps::CLOSE).ok());
    const LoadingPanel& overlay = *director().loadingPanel.Get();
    EXPECT_EQ(overlay.CurrentState(), LoadingPanel::State::Showing);
    EXPECT_TRUE(overlay.loadingObject->activeSelf());  // the loading visual, not the shield
    const std::size_t before = director().requestsDone().size();
    Step(4);
    const auto& done = director().requestsDone();
    ASSERT_EQ(done.size(), before + 3);
    EXPECT_EQ(done[before], "Close RewardSkin");
    EXPECT_EQ(done[before + 1], "Reload Gameplay");
    EXPECT_EQ(done[before + 2], "Close ChestRoom");
    EXPECT_FALSE(RoomOpen());
    EXPECT_EQ(gameplay().playedLevelNumber(), 2);
    EXPECT_EQ(Section()["open"], false);
    EXPECT_EQ(Section()["opened"], 3);  // the visit stays in the report
}

}  // namespace
