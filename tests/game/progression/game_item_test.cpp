/*
 * Follows an item catalogue from its JSON definition, through the in-memory record of owned,
 * current and new items, to the text kept in the preferences. The usual path is to store or delete
 * that text, restart the world, act through the singleton, then compare its answers with the
 * stored text and the write count. The record is read at the first access after a restart, so text
 * has to be in place before that access. Write counts are taken as a baseline just before the step
 * under test, because earlier steps may have written too.
 */
#include "game/progression/game_item.h"

#include <set>

#include "game/progression/arena_item.h"
#include "game/progression/catalogue_fixture.h"
#include "game/progression/outfit_item.h"

using namespace game;
using engine::LogLevel;
using testing_support::CatalogueFixture;

namespace {

// The accessors fetch the singleton on each call, so they stay valid across a restart; a reference
// kept from before one would belong to the old world.
class GameItemTest : public CatalogueFixture {
  protected:
    OutfitItem& skins() { return *OutfitItem::Instance(); }
    ArenaItem& arenas() { return *ArenaItem::Instance(); }
    std::string Stored(const char* key = "OutfitItem_SAVE_DATA") { return prefs().GetString(key); }
    // Writes straight to the preferences, past the catalogue, so a record already in memory does
    // not change. ASSERT_TRUE ends only this helper, not the calling test.
    void Store(const std::string& text, const char* key = "OutfitItem_SAVE_DATA") {
        ASSERT_TRUE(prefs().SetString(key, text).ok());
    }
};

TEST_F(GameItemTest, FirstStartOwnsTheDefaultItemAndWritesNothing) {
    struct Case {
        std::vector<std::string> list;
        bool full;
    };
    // With a single-entry list the default item is the whole catalogue, so it counts as full from
    // the start.
    for (const Case& c : {Case{{"a", "b", "c"}, false}, Case{{"solo"}, true}}) {
        SCOPED_TRACE(c.list.size());
        SetCatalogue("OutfitItem", "TestSkins", c.list);
        RestartWithAssets();
        ASSERT_TRUE(prefs().DeleteAll().ok());
        const int writes = prefs().WriteCount();
        EXPECT_EQ(skins().Current(), c.list[0]);
        ASSERT_NE(skins().Record(), nullptr);
        EXPECT_EQ(skins().Record()->owned, std::vector<std::string>{c.list[0]});
        // Current() falls back to the first list entry while the record's own field stays empty;
        // the default is worked out on reading, not stored.
        EXPECT_TRUE(skins().Record()->current.empty());
        EXPECT_FALSE(skins().HasNew());
        EXPECT_EQ(skins().IsFull(), c.full);
        EXPECT_EQ(prefs().WriteCount(), writes);
        EXPECT_FALSE(prefs().HasKey("OutfitItem_SAVE_DATA"));
    }
}

TEST_F(GameItemTest, SelectingPostsSavesAndClearsTheNewMarkEvenWhenUnchanged) {
    auto& probe = Probe();
    skins().Unlock("c", false);
    ASSERT_TRUE(skins().IsNew("c"));
    // Unlocking a new item posts the event as well, so the count restarts here to measure
    // SetCurrent alone.
    probe.count = 0;
    skins().SetCurrent("c");
    EXPECT_EQ(probe.count, 1);
    EXPECT_FALSE(skins().IsNew("c"));
    EXPECT_FALSE(skins().HasNew());
    // The default "a" is already in the owned list, and "c" is appended after it. The comparison
    // is with the exact text, so it also fixes the member order of the save format.
    EXPECT_EQ(
        Stored(),
        R"({"current":"c","owned":["a","c"],"newUnlocks":[],"unlockIndex":0,"unlockProgress":0.0})");
    const int writes = prefs().WriteCount();
    skins().SetCurrent("c");
    EXPECT_EQ(probe.count, 2);
    EXPECT_EQ(prefs().WriteCount(), writes + 1);
    // Any name is accepted, owned or not.
    skins().SetCurrent("nowhere");
    EXPECT_EQ(skins().Current(), "nowhere");
}

TEST_F(GameItemTest, UnlockWithAndWithoutEquip) {
    // One unlock and its expected effects. The field current is consulted only when equip is set;
    // otherwise the earlier selection must remain.
    struct Case {
        const char* name;
        std::string id;
        bool equip;
        bool event;
        bool written;
        std::string current;
        std::vector<std::string> owned;
        std::vector<std::string> fresh;
    };
    const std::vector<Case> cases = {
        {"new, kept aside", "b", false, true, true, "a", {"a", "b"}, {"b"}},
        {"new, equipped", "b", true, true, true, "b", {"a", "b"}, {}},
        {"owned, equipped", "a", true, false, false, "a", {"a"}, {}},
        {"owned, not equipped", "a", false, false, false, "a", {"a"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartWithAssets();
        // Removes what the previous case saved. This works after the restart because the record
        // has not been read yet.
        ASSERT_TRUE(prefs().DeleteAll().ok());
        auto& probe = Probe();
        // Selecting something other than the default makes the re-equipping of "a" visible. The
        // name is not in the catalogue, and Unlock takes it all the same.
        skins().Unlock("zzz", true);  // something else owned and selected first
        probe.count = 0;
        const int writes = prefs().WriteCount();
        const std::string before = Stored();
        skins().Unlock(c.id, c.equip);
        EXPECT_EQ(probe.count, c.event ? 1 : 0);
        EXPECT_EQ(prefs().WriteCount(), writes + (c.written ? 1 : 0));
        if (!c.written) {
            EXPECT_EQ(Stored(), before);
        }
        const std::string expectCurrent = c.equip ? c.current : "zzz";
        EXPECT_EQ(skins().Current(), expectCurrent);
        std::vector<std::string> owned = c.owned;
        // "zzz" was acquired right after the default, so it belongs at position 1: an expected {a,
        // b} becomes {a, zzz, b}.
        owned.insert(owned.begin() + 1, "zzz");
        EXPECT_EQ(skins().Record()->owned, owned);
        EXPECT_EQ(skins().Record()->newUnlocks, c.fresh);
        EXPECT_EQ(skins().HasNew(), !c.fresh.empty());
        EXPECT_EQ(skins().IsNew(c.id), !c.fresh.empty());
    }
}

TEST_F(GameItemTest, ReEquippingAnOwnedItemIsWrittenWithTheNextChange) {
    skins().Unlock("b", true);
    skins().Unlock("a", true);
    EXPECT_EQ(skins().Current(), "a");
    // Equipping an owned item changes only the record in memory, so the stored text still names
    // "b". The next change that saves writes the whole record and carries the new selection with
    // it.
    EXPECT_NE(Stored().find(R"("current":"b")"), std::string::npos);
    skins().SetUnlockProgress(0.5f);
    EXPECT_NE(Stored().find(R"("current":"a")"), std::string::npos);
    EXPECT_NE(Stored().find(R"("unlockProgress":0.5)"), std::string::npos);
}

TEST_F(GameItemTest, NextRewardItemSkipsOwnedEntries) {
    struct Case {
        const char* name;
        // The index is wrapped into the list before use: 7 modulo 5 is 2, and -3 wraps to 2 as
        // well, both giving "c". If the entry there is owned, the search starts again from
        // position 0 and takes the first unowned one.
        int32_t unlockIndex;
        std::vector<std::string> owned;
        std::string expected;
    };
    // List: a b c d e.
    const std::vector<Case> cases = {
        {"new player: first unowned", 0, {"a"}, "b"},
        {"index 7 of 5 looks at position 2", 7, {"a"}, "c"},
        {"position 2 owned: first unowned from 0", 7, {"a", "c", "b"}, "d"},
        {"negative stored index still lands in the list", -3, {"a"}, "c"},
        {"everything owned", 2, {"a", "b", "c", "d", "e"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameItemSave record;
        record.owned = c.owned;
        record.unlockIndex = c.unlockIndex;
        Store(engine::JsonRecord::ToJson(record));
        RestartWithAssets();
        EXPECT_EQ(skins().GetItemInProgress(), c.expected);
        EXPECT_EQ(skins().IsFull(), c.expected.empty());
    }
    // With nothing left, the empty name finds no template.
    EXPECT_EQ(skins().GetTemplate(skins().GetItemInProgress()), nullptr);
}

TEST_F(GameItemTest, CreateNewProgressAdvancesResetsAndSavesWithoutOverflow) {
    skins().SetUnlockProgress(0.75f);
    skins().CreateNewProgress();
    EXPECT_EQ(skins().UnlockIndex(), 1.0f);
    EXPECT_EQ(skins().UnlockProgress(), 0.0f);
    EXPECT_NE(Stored().find(R"("unlockIndex":1,"unlockProgress":0.0)"), std::string::npos);

    // This is the largest int32_t, so one more step would overflow; the index has to stay where it
    // is.
    Store(R"({"owned":["a"],"unlockIndex":2147483647})");
    RestartWithAssets();
    skins().CreateNewProgress();
    EXPECT_EQ(skins().UnlockIndex(), 2147483647.0f);
    // As a float, 2147483647 rounds to 2147483648, so the comparison above cannot tell close
    // values apart. The stored text shows the exact integer.
    EXPECT_NE(Stored().find(R"("unlockIndex":2147483647)"), std::string::npos);
}

TEST_F(GameItemTest, RandomItemDrawsFromTheWholeListButTheExcludedName) {
    skins().Unlock("b", true);
    std::set<std::string> seen;
    // With five equally likely names, the chance that a given one is missing after 200 draws is
    // 0.8 to the power 200, about 4e-20, so the full set can be expected each run.
    for (int i = 0; i < 200; ++i) seen.insert(skins().RandomItem(""));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c", "d", "e"}));  // owned and selected too
    seen.clear();
    for (int i = 0; i < 200; ++i) seen.insert(skins().RandomItem("c"));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "d", "e"}));

    SetCatalogue("OutfitItem", "TestSkins", {"x"});
    RestartWithAssets();
    // Excluding the only entry leaves nothing to draw, which gives an empty name. An empty
    // exclusion matches no entry, so "x" can be drawn again.
    EXPECT_EQ(skins().RandomItem("x"), "");
    EXPECT_EQ(skins().RandomItem(""), "x");
}

TEST_F(GameItemTest, MissingAssetActsAsAnEmptyCatalogueAndSaysSoEachTime) {
    std::filesystem::remove(assets / "OutfitItem.json");
    // The stored record names items on purpose: without a definition the getters must not answer
    // from it, and the setters must not overwrite it.
    Store(R"({"current":"b","owned":["a","b"]})");
    RestartWithAssets();
    const int writes = prefs().WriteCount();
    OutfitItem& s = skins();
    EXPECT_EQ(s.Define(), nullptr);
    EXPECT_EQ(s.DefaultItem(), "");
    EXPECT_EQ(s.Current(), "");
    EXPECT_FALSE(s.Owned("a"));
    EXPECT_FALSE(s.HasNew());
    EXPECT_FALSE(s.IsNew("a"));
    EXPECT_EQ(s.UnlockIndex(), 0.0f);
    EXPECT_EQ(s.UnlockProgress(), 0.0f);
    EXPECT_TRUE(s.IsFull());
    EXPECT_EQ(s.GetItemInProgress(), "");
    EXPECT_EQ(s.RandomItem(""), "");
    EXPECT_EQ(s.GetTemplate("a"), nullptr);
    EXPECT_FALSE(s.GetPreview("a"));
    s.Unlock("c", true);
    s.SetCurrent("c");
    s.SetUnlockProgress(1);
    s.CreateNewProgress();
    EXPECT_EQ(prefs().WriteCount(), writes);
    EXPECT_EQ(Stored(),
              R"({"current":"b","owned":["a","b"]})");  // the player's record is untouched
    // The 17 calls made through s must yield at least 18 messages, so the error is reported again
    // on each access rather than once per run.
    EXPECT_GE(log.Count(LogLevel::Error, "Please create ItemDefine asset and name to OutfitItem"),
              18u);

    // The asset coming back later is picked up at the next access.
    SetCatalogue("OutfitItem", "TestSkins", {"a", "b"});
    // "b" comes from the record stored at the start, so the attempts to unlock and select "c" left
    // no trace.
    EXPECT_EQ(s.Current(), "b");
}

TEST_F(GameItemTest, AnAssetThatIsNotADefinitionIsReportedAndTreatedAsMissing) {
    // The three texts fail at different levels: a member of the wrong type, text that does not
    // parse, and valid JSON that is an array instead of an object.
    for (const char* bad : {"{\"list\": 3}", "not json", "[]"}) {
        SCOPED_TRACE(bad);
        assets.Write("OutfitItem.json", bad);
        RestartWithAssets();
        // The definition is loaded at the access below, so clearing after the restart ties both
        // messages to that load.
        log.Clear();
        EXPECT_EQ(skins().Define(), nullptr);
        EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "ItemDefine 'OutfitItem'"));
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "Please create ItemDefine asset and name to OutfitItem"));
    }
}

TEST_F(GameItemTest, DamagedRecordsKeepWhatReadsAndTheOriginalText) {
    struct Case {
        const char* name;
        std::string text;
        // An unreadable record gives an empty owned list, unlike a first start, which owns the
        // default. Current() still falls back to "a" even when "a" is not owned, as in the case
        // that owns only "b".
        std::vector<std::string> owned;
        std::string current;
        int32_t unlockIndex;
    };
    const std::vector<Case> cases = {
        {"not JSON: empty record, no default item", "{oops", {}, "a", 0},
        {"wrong shape", R"(["a","b"])", {}, "a", 0},
        {"a bad member keeps the owned list",
         R"({"current":7,"owned":["a","c"],"unlockIndex":"x","unlockProgress":"half"})",
         {"a", "c"},
         "a",
         0},
        {"a bad entry keeps the rest of the list",
         R"({"current":"c","owned":["a",{"x":1},"c"],"unlockIndex":4})",
         {"a", "c"},
         "c",
         4},
        {"an index out of range", R"({"owned":["a","d"],"unlockIndex":1e12})", {"a", "d"}, "a", 0},
        {"a null progress", R"({"owned":["b"],"unlockProgress":null})", {"b"}, "a", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the aside copies left by the previous case too; otherwise the count of one below
        // would not hold.
        ASSERT_TRUE(prefs().DeleteAll().ok());
        Store(c.text);
        RestartWithAssets();
        log.Clear();
        EXPECT_EQ(skins().Current(), c.current);
        ASSERT_NE(skins().Record(), nullptr);
        EXPECT_EQ(skins().Record()->owned, c.owned);
        EXPECT_EQ(skins().Record()->unlockIndex, c.unlockIndex);
        EXPECT_EQ(skins().UnlockProgress(), 0.0f);
        EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "OutfitItem_SAVE_DATA: reset "));
        EXPECT_EQ(Stored(), c.text);  // nothing is written before the first change

        // The first change is what copies the damaged text aside and then replaces it. The copy's
        // key has a variable ending, so it is looked up by its prefix.
        skins().Unlock("e", false);
        std::vector<std::string> aside;
        for (const std::string& k : prefs().Keys())
            if (k.starts_with("OutfitItem_SAVE_DATA.bad-")) aside.push_back(k);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(prefs().GetString(aside[0]), c.text);
        std::vector<std::string> owned = c.owned;
        owned.push_back("e");
        EXPECT_EQ(engine::JsonRecord::FromJson<GameItemSave>(Stored())->owned, owned);
        // One more write, not two: the second change saves the record without making another copy.
        const int writes = prefs().WriteCount();
        skins().SetCurrent("e");  // copied aside once only
        EXPECT_EQ(prefs().WriteCount(), writes + 1);
    }
}

TEST_F(GameItemTest, UnknownNamesAndMissingMembersAreNotDamage) {
    // "ghost" is in no catalogue list, "extra" is no member of the record, and several members are
    // absent. None of this may raise a warning or lose the ownership.
    Store(R"({"owned":["a","ghost"],"extra":true})");
    RestartWithAssets();
    log.Clear();
    EXPECT_TRUE(skins().Owned("ghost"));
    EXPECT_EQ(skins().Current(), "a");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    skins().Unlock("b", false);
    // The prefix ends in a dot, so it matches aside copies but not the record's own key.
    for (const std::string& k : prefs().Keys())
        EXPECT_FALSE(k.starts_with("OutfitItem_SAVE_DATA."));
}

TEST_F(GameItemTest, ARefusedWriteIsRetriedUntilTheStoreTakesIt) {
    skins();
    prefs().SetFailWrites(true);
    skins().Unlock("b", true);
    EXPECT_TRUE(skins().Unsaved());
    EXPECT_EQ(skins().Current(), "b");  // the player keeps it in memory
    // The log must say that the save failed, because the catalogue itself goes on as if the change
    // had worked.
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "OutfitItem_SAVE_DATA could not be saved"));
    StepSeconds(3);
    EXPECT_TRUE(skins().Unsaved());
    prefs().SetFailWrites(false);
    // Retries run as world time passes, with no further change needed; nine seconds is the wait
    // allowed here for one to succeed.
    StepSeconds(9);
    EXPECT_FALSE(skins().Unsaved());
    EXPECT_NE(Stored().find(R"("owned":["a","b"])"), std::string::npos);

    // Still refused at quit: quit tries once more; a write that goes through there is kept.
    prefs().SetFailWrites(true);
    // The write is refused during the unlock and allowed again just before the restart, with no
    // step between. Only the attempt made at quit can have stored "c".
    skins().Unlock("c", false);
    prefs().SetFailWrites(false);
    RestartWithAssets();
    EXPECT_TRUE(skins().Owned("c"));
}

TEST_F(GameItemTest, AnAsideCopyThatCannotBeWrittenKeepsTheOriginal) {
    Store("{oops");
    RestartWithAssets();
    prefs().SetFailWrites(true);  // from the read on: the copy cannot be made there
    skins().Unlock("b", false);
    // The copy has to succeed before the record's key is overwritten. Replacing it first would
    // lose the only copy of the damaged text.
    EXPECT_EQ(Stored(), "{oops");
    EXPECT_TRUE(skins().Unsaved());
    prefs().SetFailWrites(false);
    StepSeconds(1);
    EXPECT_FALSE(skins().Unsaved());
    std::vector<std::string> aside;
    for (const std::string& k : prefs().Keys())
        if (k.starts_with("OutfitItem_SAVE_DATA.bad-")) aside.push_back(k);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(prefs().GetString(aside[0]), "{oops");
    // Only "b" is owned and nothing is selected: the record started empty because the text did not
    // parse, and the default item is not added to it.
    EXPECT_EQ(
        Stored(),
        R"({"current":"","owned":["b"],"newUnlocks":["b"],"unlockIndex":0,"unlockProgress":0.0})");
}

TEST_F(GameItemTest, EachCatalogueIsItsOwnSingletonWithItsOwnRecord) {
    OutfitItem* s = OutfitItem::Instance();
    ArenaItem* a = ArenaItem::Instance();
    EXPECT_EQ(s->gameObject().name(), "OutfitItem (Singleton)");
    EXPECT_EQ(a->gameObject().name(), "ArenaItem (Singleton)");
    EXPECT_EQ(OutfitItem::Instance(), s);
    s->Unlock("b", true);
    a->Unlock("snow", false);
    EXPECT_FALSE(a->Owned("b"));
    EXPECT_FALSE(s->Owned("snow"));
    // Each catalogue saves under its own key, so "snow" must show up in the arena text and not in
    // the outfit text.
    EXPECT_NE(Stored("ArenaItem_SAVE_DATA").find("snow"), std::string::npos);
    EXPECT_EQ(Stored().find("snow"), std::string::npos);

    // Survives a scene load; once destroyed, gone for the rest of the run.
    world().RegisterScene("CatalogueTestScene", [](engine::Scene&) {});
    world().LoadScene("CatalogueTestScene");
    Step();
    EXPECT_EQ(OutfitItem::Instance(), s);
    world().Destroy(&s->gameObject());
    // The step lets the destruction take effect. After that Instance() returns null with a warning
    // rather than building a second singleton, so callers have to expect null.
    Step();
    log.Clear();
    EXPECT_EQ(OutfitItem::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, "[Singleton] Instance 'OutfitItem' already destroyed. Returning null."));
    EXPECT_EQ(ArenaItem::Instance(), a);
}

TEST_F(GameItemTest, TemplatesAndPreviewsAreFoundByItemName) {
    world().RegisterTemplate("TestSkins/b", [](engine::GameObject& root) {
        engine::GameObject::Create("Model", &root.transform());
    });
    // The preview is looked up under the catalogue's folder in Preview, and the result is the
    // resource path without its extension.
    assets.Write("TestSkins/Preview/b.png", "png bytes");
    engine::GameObject* t = skins().GetTemplate("b");
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->transform().Find("Model"), nullptr);
    EXPECT_EQ(skins().GetPreview("b"), std::optional<std::string>("TestSkins/Preview/b"));
    EXPECT_EQ(skins().GetTemplate("c"), nullptr);
    EXPECT_FALSE(skins().GetPreview("c"));
    // A name never reaches outside the catalogue's folder of the resource store.
    assets.Write("secret.png", "png bytes");
    // From TestSkins/Preview, two steps up lead to the store's root, where secret.png does exist.
    // The empty result therefore comes from refusing the name, not from a missing file.
    EXPECT_FALSE(skins().GetPreview("../../secret"));
}

TEST_F(GameItemTest, ArenaPreferencesNeitherInitialiseNorTouchTheRecord) {
    // With the definition gone, touching the record would log an error. The zero error count at
    // the end shows that these preferences work without it.
    std::filesystem::remove(assets / "ArenaItem.json");
    RestartWithAssets();
    log.Clear();
    ArenaItem& a = arenas();
    EXPECT_EQ(a.LastArena(), "");
    EXPECT_EQ(a.NewestItem(), "");
    a.OnNewItem("snow");
    EXPECT_EQ(prefs().GetString("NewestArenaKey"), "snow");
    // Playing any arena clears the newest mark, even though the one played here, "grass", is not
    // the one marked, "snow".
    a.Play("grass");
    EXPECT_EQ(prefs().GetString("LastArenaKey"), "grass");
    EXPECT_EQ(a.NewestItem(), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_FALSE(prefs().HasKey("ArenaItem_SAVE_DATA"));
}

TEST_F(GameItemTest, RandomOwnedArenaPrefersTheNewestThenDrawsAmongOwned) {
    ArenaItem& a = arenas();
    // The argument is the name to avoid. When it is the only one owned it is returned anyway, so
    // the result is not empty.
    EXPECT_EQ(a.RandomOwnedItem("sand"), "sand");  // only the default is owned
    a.SetNewestItem("snow");                       // offered, not owned
    EXPECT_EQ(a.RandomOwnedItem("snow"), "snow");
    a.Play("snow");
    // Playing cleared the newest mark, so the choice falls back to the owned arenas, and "snow" is
    // not owned yet.
    EXPECT_EQ(a.RandomOwnedItem("snow"), "sand");
    a.Unlock("grass", false);
    a.Unlock("snow", false);
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) seen.insert(a.RandomOwnedItem("snow"));
    // All three arenas are owned by now, and only the avoided "snow" drops out of the draw.
    EXPECT_EQ(seen, (std::set<std::string>{"sand", "grass"}));

    // Level templates are found by name in the arena catalogue's folder, even though "3" is not an
    // entry of its list.
    world().RegisterTemplate("TestArenas/3", [](engine::GameObject&) {});
    EXPECT_NE(a.GetLevelTemplate("3"), nullptr);
    EXPECT_EQ(a.GetLevelTemplate("4"), nullptr);
}

}  // namespace
