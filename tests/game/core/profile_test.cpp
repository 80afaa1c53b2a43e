#include "game/core/profile.h"

#include "game/core/event_manager.h"
#include "support/game_fixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

class ProfileTest : public GameFixture {};

TEST_F(ProfileTest, FirstStartHasDefaultsAndSaysSoOnce) {
    Profile* p = Profile::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Coins(), 0);
    EXPECT_EQ(p->Gem(), 0);
    EXPECT_EQ(p->LevelNumber(), 1);
    EXPECT_EQ(p->KeyAmount(), 0);
    EXPECT_EQ(p->PlayerName(), "Player");
    EXPECT_TRUE(p->FirstOpen());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Init game data!"), 1u);
    EXPECT_FALSE(prefs().HasKey("user.dat"));  // written at the first save, not at once
}

TEST_F(ProfileTest, WritesAreCoalescedToOnePerFrameButEventsAreNot) {
    struct Counter : engine::Component {
        int coins = 0;
        void On(GameEvent, engine::Component*, const EventParam&) { coins++; }
    };
    Counter& c = engine::GameObject::Create("C").AddComponent<Counter>();
    EventManager::Instance()->AddListener(GameEvent::OnCoinChange, OnEvent(&c, &Counter::On));
    Profile* p = Profile::Instance();
    const int before = prefs().WriteCount();
    p->SetCoins(10);
    p->SetCoins(10);  // unchanged value still posts
    EXPECT_EQ(c.coins, 2);
    Step();
    EXPECT_EQ(prefs().WriteCount() - before, 1);
    EXPECT_EQ(
        prefs().GetString("user.dat"),
        R"({"vip":false,"firstOpen":true,"rateShowed":false,"coins":10,"gem":0,"level":1,"keyAmount":0,"playerName":"Player"})");
    Step();
    EXPECT_EQ(prefs().WriteCount() - before, 1);
}

TEST_F(ProfileTest, PauseWritesAtOnceAndQuitClearsFirstOpen) {
    Profile::Instance();
    const int before = prefs().WriteCount();
    world().SendApplicationPause(true);
    EXPECT_EQ(prefs().WriteCount() - before, 1);
    world().SendApplicationPause(false);
    EXPECT_EQ(prefs().WriteCount() - before, 1);
    Restart();
    EXPECT_FALSE(Profile::Instance()->FirstOpen());
}

TEST_F(ProfileTest, UnparsableRecordFallsBackToDefaultsAndIsOverwritten) {
    for (const char* bad : {"{not json", "[1,2]", R"({"coins":"many"})"}) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(prefs().SetString("user.dat", bad).ok());
        Restart(/*orderly=*/false);
        Profile* p = Profile::Instance();
        EXPECT_EQ(p->Coins(), 0);
        EXPECT_EQ(p->LevelNumber(), 1);
        p->SetLevelNumber(3);
        Step();
        EXPECT_NE(prefs().GetString("user.dat").find("\"level\":3"), std::string::npos);
    }
}

TEST_F(ProfileTest, AFailedWriteIsRetriedSoNothingEarnedIsLost) {
    Profile* p = Profile::Instance();
    prefs().SetFailWrites(true);
    p->SetCoins(250);
    Step(3);
    EXPECT_FALSE(prefs().HasKey("user.dat"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);  // "Init game data!" and one failure line
    prefs().SetFailWrites(false);
    Step();
    EXPECT_NE(prefs().GetString("user.dat").find("\"coins\":250"), std::string::npos);
}

TEST_F(ProfileTest, MissingMembersTakeDefaultsAndUnknownOnesAreIgnored) {
    ASSERT_TRUE(prefs().SetString("user.dat", R"({"coins":7,"future":true})").ok());
    Profile* p = Profile::Instance();
    EXPECT_EQ(p->Coins(), 7);
    EXPECT_EQ(p->LevelNumber(), 1);
    EXPECT_EQ(p->PlayerName(), "Player");
}

TEST_F(ProfileTest, SettingsReadSwitchesFromTheirKeys) {
    UserSettings* s = UserSettings::Instance();
    struct Case {
        std::optional<int> stored;
        bool expected;
    };
    for (const Case& c :
         {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{-3, false}}) {
        if (c.stored)
            ASSERT_TRUE(prefs().SetInt("SoundOn", *c.stored).ok());
        else
            ASSERT_TRUE(prefs().DeleteKey("SoundOn").ok());
        EXPECT_EQ(s->SoundOn(), c.expected);
    }
    s->SetMusicOn(false);
    EXPECT_EQ(prefs().GetInt("MusicOn", 9), 0);
    EXPECT_FLOAT_EQ(s->LevelListPosition(), 1.0f);
    s->SetLevelListPosition(0.25f);
    EXPECT_FLOAT_EQ(s->LevelListPosition(), 0.25f);
}

TEST_F(ProfileTest, ClearUserDataDeletesEveryKey) {
    Profile::Instance()->SetCoins(5);
    Step();
    ASSERT_TRUE(prefs().SetInt("SoundOn", 0).ok());
    Profile::ClearUserData();
    EXPECT_TRUE(prefs().Keys().empty());
}

}  // namespace
