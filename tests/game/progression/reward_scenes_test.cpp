/*
 * Checks the two reward scenes, one offering a skin and one an arena, by entering them, pressing
 * skip or claim and looking at what changed. The helpers build a scene by hand, and the offer is
 * already made when they return. Entering a scene is also what advances the catalogue's unlock
 * counter, so the number of visits decides which item comes next. The outcome is read from state
 * that outlives the scene: the owned and current items, the stored newest arena and the last
 * request queued with SceneMaster. Before a scene is entered again, the old one is destroyed and a
 * step is run.
 */
#include "engine/graphics/figure_renderer.h"
#include "game/core/scene_master.h"
#include "game/progression/arena_item.h"
#include "game/progression/catalogue_fixture.h"
#include "game/progression/outfit_item.h"
#include "game/progression/reward_arena.h"
#include "game/progression/reward_skin.h"

using namespace game;
using testing_support::CatalogueFixture;

namespace {

class RewardScenesTest : public CatalogueFixture {
  protected:
    // Registers a template for each of the five skins, with a renderer on a child object, so that
    // tests can look below the template's root. Only "grass" gets a preview image, which leaves
    // "snow" as the arena without one.
    RewardScenesTest() {
        for (const char* name : {"a", "b", "c", "d", "e"})
            world().RegisterTemplate(std::string("TestSkins/") + name,
                                     [](engine::GameObject& root) {
                                         engine::GameObject::Create("Model", &root.transform())
                                             .AddComponent<engine::FigureRenderer>();
                                     });
        assets.Write("TestArenas/Preview/grass.png", "png");
    }
    OutfitItem& skins() { return *OutfitItem::Instance(); }
    ArenaItem& arenas() { return *ArenaItem::Instance(); }

    // Enters the skin reward scene: a root with its controller and a holder on layer 5.
    RewardSkin& EnterSkinReward() {
        world().BeginConstruction(nullptr);
        engine::GameObject& root = engine::GameObject::Create("RewardSkin");
        RewardSkin& scene = root.AddComponent<RewardSkin>();
        engine::GameObject& holder = engine::GameObject::Create("Holder", &root.transform());
        // Set before construction ends, because the offered skin is put under the holder and given
        // its layer by the time this helper returns.
        holder.layer = 5;
        scene.skinWraper = &holder.transform();
        world().EndConstruction();
        return scene;
    }
    RewardArena& EnterArenaReward() {
        world().BeginConstruction(nullptr);
        engine::GameObject& root = engine::GameObject::Create("RewardArena");
        RewardArena& scene = root.AddComponent<RewardArena>();
        scene.preview = &engine::GameObject::Create("Preview", &root.transform())
                             .AddComponent<engine::UiImage>();
        world().EndConstruction();
        return scene;
    }
    // The last scene request, as "Close RewardSkin".
    std::string LastRequest() {
        // Looks at the newest request without removing it, and returns an empty string when there
        // is none.
        auto& actions = SceneMaster::Instance()->sceneActions;
        if (actions.empty()) return "";
        return std::string(SceneActionName(actions.back().type)) + " " +
               SceneName(actions.back().sceneID);
    }
};

TEST_F(RewardScenesTest, SkippingAdvancesTheCounterAndTheOffersFollowIt) {
    // A new player owns "a": the first offer is "b" through the fallback (index 0 owned);
    // skipping leaves the index at 1, which points at "b" again; skipping that moves on.
    std::vector<std::string> offers;
    for (int visit = 0; visit < 3; ++visit) {
        RewardSkin& scene = EnterSkinReward();
        offers.push_back(scene.skinInProgress);
        // Checked before the skip: the counter has already moved on entry, from 0 to 1 on the
        // first visit. The next pass expects just one more, so skipping itself adds nothing.
        EXPECT_EQ(skins().UnlockIndex(), visit + 1.0f);
        scene.OnSkipClick();
        EXPECT_EQ(LastRequest(), "Close RewardSkin");
        world().Destroy(&scene.gameObject());
        Step();
    }
    EXPECT_EQ(offers, (std::vector<std::string>{"b", "b", "c"}));
    // Three skipped offers leave only the starting skin owned.
    EXPECT_EQ(skins().Record()->owned, std::vector<std::string>{"a"});
}

TEST_F(RewardScenesTest, ClaimingASkinOwnsAndSelectsItAtOnce) {
    auto& probe = Probe();
    RewardSkin& scene = EnterSkinReward();
    ASSERT_EQ(scene.skinInProgress, "b");
    // The offered skin's whole template is shown under the holder, on the holder's layer.
    engine::Transform& holder = *scene.skinWraper.Get();
    ASSERT_EQ(holder.childCount(), 1);
    engine::Transform* model = holder.GetChild(0)->Find("Model");
    ASSERT_NE(model, nullptr);
    // "Model" is a child of the template's root, so this proves that the layer reaches the whole
    // hierarchy and not just the top object.
    EXPECT_EQ(model->gameObject().layer, 5);
    // Reset after entering, so that only what the claim itself triggers is counted.
    probe.count = 0;
    scene.OnClaimClick();
    EXPECT_EQ(probe.count, 1);
    EXPECT_TRUE(skins().Owned("b"));
    EXPECT_EQ(skins().Current(), "b");
    // The claimed skin is selected at once, so nothing is left to mark as new. A claimed arena
    // behaves differently, as the last test shows.
    EXPECT_FALSE(skins().HasNew());
    EXPECT_EQ(LastRequest(), "Close RewardSkin");
}

TEST_F(RewardScenesTest, AFullCatalogueOffersNothingAndClaimingGrantsNothing) {
    // With the starting "a" these four make all five skins owned, so there is nothing left to
    // offer.
    for (const char* s : {"b", "c", "d", "e"}) skins().Unlock(s, false);
    RewardSkin& scene = EnterSkinReward();
    EXPECT_EQ(scene.skinInProgress, "");
    EXPECT_EQ(scene.skinWraper.Get()->childCount(), 0);
    scene.OnClaimClick();
    EXPECT_FALSE(skins().Owned(""));
    // The exact size also catches an empty name or a duplicate added by the claim.
    EXPECT_EQ(skins().Record()->owned.size(), 5u);

    // "sand" is owned from the start, so these two complete the arenas.
    for (const char* s : {"grass", "snow"}) arenas().Unlock(s, false);
    RewardArena& arena = EnterArenaReward();
    EXPECT_EQ(arena.arenaInProgress, "");
    arena.OnClaimClick();
    EXPECT_FALSE(arenas().Owned(""));
}

TEST_F(RewardScenesTest, AnArenaOfferIsRecordedAsNewestClaimedOrNot) {
    RewardArena& skipped = EnterArenaReward();
    EXPECT_EQ(skipped.arenaInProgress, "grass");
    EXPECT_EQ(skipped.preview.Get()->sprite, "TestArenas/Preview/grass");
    // Stored on entry, before either button is pressed; the skip below leaves it as it is.
    EXPECT_EQ(prefs().GetString("NewestArenaKey"), "grass");
    EXPECT_EQ(arenas().UnlockIndex(), 1.0f);
    skipped.OnSkipClick();
    EXPECT_EQ(LastRequest(), "Close RewardArena");
    EXPECT_EQ(prefs().GetString("NewestArenaKey"), "grass");
    EXPECT_FALSE(arenas().Owned("grass"));
    // Being the newest offer is enough for "grass" to be drawn here, although it is not owned.
    EXPECT_EQ(arenas().RandomOwnedItem(arenas().LastArena()), "grass");  // a free try
    world().Destroy(&skipped.gameObject());
    Step();

    arenas().Play("grass");
    RewardArena& claimed = EnterArenaReward();
    EXPECT_EQ(claimed.arenaInProgress, "grass");  // the counter points at it now
    claimed.OnClaimClick();
    EXPECT_TRUE(arenas().Owned("grass"));
    // Claiming an arena marks it as new but does not select it: "sand" stays current, even though
    // "grass" has been played and is now owned.
    EXPECT_TRUE(arenas().HasNew());
    EXPECT_EQ(arenas().Current(), "sand");
    world().Destroy(&claimed.gameObject());
    Step();

    // An arena without a preview image shows none.
    RewardArena& third = EnterArenaReward();
    // The third visit finds the counter at 2, which points at "snow". The missing image leaves the
    // sprite empty but does not withdraw the offer.
    EXPECT_EQ(third.arenaInProgress, "snow");
    EXPECT_EQ(third.preview.Get()->sprite, "");
}

}  // namespace
