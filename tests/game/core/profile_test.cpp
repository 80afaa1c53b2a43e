/*
 * Drives Profile and UserSettings against the fixture's preference store and checks what reaches
 * the "user.dat" record and when. Profile reads its record when it is first reached in a run, so a
 * test that needs stored data puts it in the store before calling Instance, after a Restart if a
 * profile is already live. Setters change memory and post events at once, while the write waits
 * for the next Step; a pause writes immediately. A damaged record goes through a further stage,
 * where its original text must be copied to another key before "user.dat" may be replaced.
 */
#include "game/core/profile.h"

#include "game/core/event_manager.h"
#include "game/core/user_settings.h"
#include "support/game_fixture.h"

using namespace game;
using engine::Result;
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
    // Counting from here leaves out writes made before the first setter, so the differences below
    // belong to this test alone.
    const int before = prefs().WriteCount();
    p->SetCoins(10);
    p->SetCoins(10);  // unchanged value still posts
    EXPECT_EQ(c.coins, 2);
    Step();
    EXPECT_EQ(prefs().WriteCount() - before, 1);
    // The whole text is compared, which pins member names, order and formatting as well as the
    // coin value.
    EXPECT_EQ(
        prefs().GetString("user.dat"),
        R"({"vip":false,"firstOpen":true,"rateShowed":false,"coins":10,"gem":0,"level":1,"keyAmount":0,"playerName":"Player"})");
    // With nothing changed since the last write, a further frame must not write again.
    Step();
    EXPECT_EQ(prefs().WriteCount() - before, 1);
}

TEST_F(ProfileTest, PauseWritesAtOnceAndQuitClearsFirstOpen) {
    Profile::Instance();
    const int before = prefs().WriteCount();
    // No setter was called and no frame is stepped, so the one write comes from the pause itself.
    // Resuming adds none.
    world().SendApplicationPause(true);
    EXPECT_EQ(prefs().WriteCount() - before, 1);
    world().SendApplicationPause(false);
    EXPECT_EQ(prefs().WriteCount() - before, 1);
    Restart();
    // The default is true, so reading false shows that the cleared flag was stored before the new
    // run began.
    EXPECT_FALSE(Profile::Instance()->FirstOpen());
}

// The keys "user.dat.bad-..." the store holds.
std::vector<std::string> AsideKeys(engine::PrefStore& prefs) {
    std::vector<std::string> keys;
    // Searching backwards from position 0 can match only at the start of the key, so this is a
    // prefix test and "user.dat" itself is left out.
    for (const std::string& k : prefs.Keys())
        if (k.rfind("user.dat.bad-", 0) == 0) keys.push_back(k);
    return keys;
}

TEST_F(ProfileTest, ABadRecordKeepsWhatReadsAndTheOriginalIsKeptAside) {
    struct Case {
        const char* stored;
        int coins, gem, level;
        bool firstOpen;
        const char* warning;  // names what was reset
    };
    // Only unreadable members fall back. In the second case 50 coins survive, while gem 1.5
    // becomes 0 and level 3000000000, beyond the signed 32-bit limit of 2147483647, becomes 1.
    // Text that is not a JSON object loses everything.
    const Case cases[] = {
        {R"({"coins":"1234","level":9,"gem":7,"firstOpen":false})", 0, 7, 9, false,
         "user.dat: reset member 'coins' (expected an integer, found string) to its default"},
        {R"({"coins":50,"gem":1.5,"level":3000000000,"keyAmount":2})", 50, 0, 1, true,
         "user.dat: reset member 'gem' (expected an integer, found a fractional number), "
         "member 'level' (number out of range for this integer member) to their defaults"},
        {"{not json", 0, 0, 1, true, "user.dat: reset the whole record (malformed JSON"},
        {"[1,2]", 0, 0, 1, true, "user.dat: reset the whole record (expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Removes the copy kept by the previous case, since exactly one is expected below.
        for (const std::string& k : prefs().Keys()) ASSERT_TRUE(prefs().DeleteKey(k).ok());
        ASSERT_TRUE(prefs().SetString("user.dat", c.stored).ok());
        // An orderly restart would save the live profile of the previous case over the text just
        // stored.
        Restart(/*orderly=*/false);
        log.Clear();
        Profile* p = Profile::Instance();
        EXPECT_EQ(p->Coins(), c.coins);
        EXPECT_EQ(p->Gem(), c.gem);
        EXPECT_EQ(p->LevelNumber(), c.level);
        EXPECT_EQ(p->FirstOpen(), c.firstOpen);
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        std::string warning;
        for (const engine::LogLine& line : log.Lines())
            if (line.level == engine::LogLevel::Warning) warning = line.text;
        EXPECT_EQ(warning.rfind(c.warning, 0), 0u) << warning;

        const std::vector<std::string> aside = AsideKeys(prefs());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(warning.find("kept under '" + aside[0] + "'"), std::string::npos) << warning;
        // This change makes the next frame save, so the checks after it see a replaced "user.dat"
        // beside an untouched copy.
        p->SetKeyAmount(4);
        Step();
        EXPECT_EQ(prefs().GetString(aside[0]), c.stored);
        Result<UserData> saved =
            engine::JsonRecord::FromJson<UserData>(prefs().GetString("user.dat"));
        ASSERT_TRUE(saved.ok()) << saved.status().message();
        EXPECT_EQ(saved->level, c.level);
        EXPECT_EQ(saved->gem, c.gem);
        EXPECT_EQ(saved->keyAmount, 4);
    }
}

TEST_F(ProfileTest, ADamagedRecordIsNotOverwrittenBeforeItsCopyIsKept) {
    const std::string damaged = R"({"coins":"1234","level":9})";
    ASSERT_TRUE(prefs().SetString("user.dat", damaged).ok());
    Restart(/*orderly=*/false);
    // Failure is switched on before the profile is first reached, so the attempt to keep a copy
    // while loading fails too.
    prefs().SetFailWrites(true);
    Profile* p = Profile::Instance();
    EXPECT_EQ(p->LevelNumber(), 9);
    EXPECT_TRUE(AsideKeys(prefs()).empty());
    p->SetCoins(10);
    Step(2);
    EXPECT_EQ(prefs().GetString("user.dat"), damaged);

    // The store takes writes again, but the first one still fails: that must be the copy,
    // and the record must wait for it.
    prefs().SetFailWrites(false);
    prefs().FailNextWrites(1);
    Step();
    EXPECT_EQ(prefs().GetString("user.dat"), damaged);
    // The single failure was spent on the copy in the previous frame. This frame stores the copy
    // and then the record, with coins 10 and the level 9 that was read.
    Step();
    const std::vector<std::string> aside = AsideKeys(prefs());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(prefs().GetString(aside[0]), damaged);
    EXPECT_NE(prefs().GetString("user.dat").find(R"("coins":10,"gem":0,"level":9)"),
              std::string::npos)
        << prefs().GetString("user.dat");
}

TEST_F(ProfileTest, AFailedWriteIsRetriedSoNothingEarnedIsLost) {
    Profile* p = Profile::Instance();
    prefs().SetFailWrites(true);
    p->SetCoins(250);
    Step(3);
    EXPECT_FALSE(prefs().HasKey("user.dat"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);  // "Init game data!" and one failure line
    prefs().SetFailWrites(false);
    // No setter is called again: the change from the failed frames is still pending and goes out
    // by itself.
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
    // A missing key means on, and a negative number means off just like 0. The same settings
    // object sees each change to the store, so it reads the key on every call.
    for (const Case& c :
         {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{-3, false}}) {
        if (c.stored)
            ASSERT_TRUE(prefs().SetInt("SoundOn", *c.stored).ok());
        else
            ASSERT_TRUE(prefs().DeleteKey("SoundOn").ok());
        EXPECT_EQ(s->SoundOn(), c.expected);
    }
    s->SetMusicOn(false);
    // The fallback of 9 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(prefs().GetInt("MusicOn", 9), 0);
    EXPECT_FLOAT_EQ(s->LevelListPosition(), 1.0f);
    s->SetLevelListPosition(0.25f);
    EXPECT_FLOAT_EQ(s->LevelListPosition(), 0.25f);
}

TEST_F(ProfileTest, ClearUserDataDeletesEveryKey) {
    Profile::Instance()->SetCoins(5);
    // Gets "user.dat" written, so that both a record and a setting are there to delete.
    Step();
    ASSERT_TRUE(prefs().SetInt("SoundOn", 0).ok());
    Profile::ClearUserData();
    EXPECT_TRUE(prefs().Keys().empty());
}

}  // namespace
