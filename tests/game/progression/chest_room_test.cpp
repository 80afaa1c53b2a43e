#include "game/progression/chest_room.h"

#include <limits>
#include <set>

#include "engine/platform/platform_services.h"
#include "engine/ui/legacy_animation.h"
#include "game/core/profile.h"
#include "game/core/scene_master.h"
#include "game/level/key.h"
#include "game/progression/catalogue_fixture.h"
#include "game/progression/outfit_item.h"
#include "game/services/brisko_utils.h"

using namespace game;
using testing_support::CatalogueFixture;

namespace {

// A room of three chests built by hand, over the catalogue fixture's skins a..e; every
// skin template has an animated model except "d".
class ChestRoomTest : public CatalogueFixture {
  protected:
    ChestRoomTest() { assets.Write("GameConst.json", R"({"characterLayer": 11, "UILayer": 5})"); }

    // The skins' templates belong to the run: every visit's world gets them.
    void RegisterSkinTemplates() {
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            const bool animated = std::string(name) != "d";
            world().RegisterTemplate(std::string("TestSkins/") + name,
                                     [animated](engine::GameObject& root) {
                                         engine::GameObject& model =
                                             engine::GameObject::Create("Model", &root.transform());
                                         engine::GameObject::Create("Hat", &model.transform());
                                         if (animated)
                                             model.AddComponent<engine::LegacyAnimation>();
                                     });
        }
    }

    uint64_t visitSeed_ = 0;
    static engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        return engine::GameObject::Create(name, &parent.transform());
    }
    // Each visit draws from its own seed: the loops below restart the world, and a fresh
    // world's source starts from the same seed every time.
    ChestRoom& Enter(int32_t keysBefore = 0) {
        world().random().Seed(++visitSeed_);
        RegisterSkinTemplates();
        Profile::Instance()->SetKeyAmount(keysBefore);
        world().BeginConstruction(nullptr);
        engine::GameObject& root = engine::GameObject::Create("ChestRoom");
        ChestRoom& room = root.AddComponent<ChestRoom>();
        engine::GameObject& wrapper = Child(root, "Chests");
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& chest = Child(wrapper, "Chest " + std::to_string(i));
            chest.AddComponent<ChestItemView>();
            Child(chest, "Special");
            Child(chest, "Chest");
            engine::GameObject& gemGroup = Child(chest, "Gems");
            Child(gemGroup, "Amount").AddComponent<engine::Text>();
            Child(Child(chest, "Item"), "Model");
            Child(chest, "Video");
            Child(chest, "VideoBadge");
        }
        room.chestWraper = &wrapper.transform();
        room.previewWraper = &Child(root, "Preview");
        room.gemsModel = &Child(root, "GemsModel");
        room.key = &Child(root, "Key").AddComponent<engine::UiImage>();
        room.getMoreKeyButton = &Child(root, "MoreKey").AddComponent<engine::Button>();
        room.closeButton = &Child(root, "Close").AddComponent<engine::Button>();
        room.gemText = &Child(root, "Coins").AddComponent<engine::Text>();
        room.guideText = &Child(root, "Guide");
        room.surprise = &Child(root, "Surprise");
        room.surprise->SetActive(false);
        world().EndConstruction();
        return room;
    }
    ChestItemView& Chest(ChestRoom& room, int i) { return *room.chests.at(i).Get(); }
    Profile& profile() { return *Profile::Instance(); }
    OutfitItem& skins() { return *OutfitItem::Instance(); }
    static bool Shown(const engine::GameObject& go) { return go.activeSelf(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& w) {
        return w.Get()->gameObject().activeSelf();
    }
    // A catalogue whose only skin has no animated model: the best prize is always coins.
    void OnlyCoinBestPrizes() {
        SetCatalogue("OutfitItem", "TestSkins", {"d"});
        RestartWithAssets();
    }
    bool Toasted(const std::string& text) {
        for (const std::string& t : engine::PlatformServices::Get(world()).toasts().shown())
            if (t == text) return true;
        return false;
    }
};

TEST_F(ChestRoomTest, EveryVisitStartsWithOneKeyAndShowsItsBestPrize) {
    for (int32_t before : {5, 0}) {
        SCOPED_TRACE(before);
        RestartWithAssets();
        Key::Holding = true;
        profile().SetCoins(1234);
        ChestRoom& room = Enter(before);
        EXPECT_EQ(profile().KeyAmount(), 1);
        EXPECT_FALSE(Key::Holding);
        EXPECT_EQ(room.chests.size(), 3u);
        EXPECT_EQ(room.openCount, 0);
        EXPECT_TRUE(room.bestPrizeIndex == 1 || room.bestPrizeIndex == 2);
        EXPECT_EQ(room.gemText.Get()->text, "1234");
        profile().SetCoins(1300);  // the text follows the balance
        EXPECT_EQ(room.gemText.Get()->text, "1300");
        // One key, nothing open: the hint only.
        EXPECT_FALSE(Shown(room.getMoreKeyButton));
        EXPECT_FALSE(Shown(room.closeButton));
        EXPECT_TRUE(Shown(*room.guideText.Get()));
        const auto& events = engine::PlatformServices::Get(world()).analytics().events();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().name, "enter_chest_room");
        // The best prize is a skin with a model (clone under the holder, on the UI layer),
        // drawn among a, b, c, e, or coins for "d".
        if (room.itemPreview) {
            EXPECT_EQ(room.bestPrize.gem, ChestRoom::SKIN_PRIZE_GEM);
            EXPECT_EQ(room.bestPrize.itemId, room.rewardSkin);
            EXPECT_EQ(room.itemPreview->transform().parent(), &room.previewWraper->transform());
            EXPECT_EQ(room.itemPreview->layer, 5);
            EXPECT_FALSE(Shown(*room.gemsModel.Get()));
        } else {
            EXPECT_EQ(room.rewardSkin, "d");
            EXPECT_TRUE(Shown(*room.gemsModel.Get()));
        }
    }
    // The skin drawn covers the whole catalogue, owned skins included.
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i) {
        RestartWithAssets();
        drawn.insert(Enter().rewardSkin);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(ChestRoomTest, TheOneKeyOpensOneChestForAFewCoins) {
    std::set<int32_t> amounts;
    for (int i = 0; i < 60; ++i) {
        RestartWithAssets();
        ChestRoom& room = Enter();
        ChestItemView& chest = Chest(room, 1);
        const int32_t before = profile().Coins();
        room.OpenChest(&chest);
        const int32_t paid = profile().Coins() - before;
        amounts.insert(paid);
        ASSERT_EQ(chest.data.gem, paid);
        EXPECT_EQ(chest.gem()->GetComponent<engine::Text>()->text, std::to_string(paid));
        EXPECT_FALSE(Shown(chest.chest()));
        EXPECT_TRUE(Shown(chest.gemGroup()));
        EXPECT_FALSE(Shown(chest.itemGroup()));
        EXPECT_FALSE(Shown(chest.special()));
        EXPECT_EQ(profile().KeyAmount(), 0);
        EXPECT_EQ(room.openCount, 1);
        // No key left: the icon dims, the key-for-video and close buttons show.
        const engine::Color c = room.key.Get()->color;
        EXPECT_EQ(c.r + c.g + c.b, 0);
        EXPECT_FLOAT_EQ(c.a, 0.2f);
        EXPECT_TRUE(Shown(room.getMoreKeyButton));
        EXPECT_TRUE(Shown(room.closeButton));
        EXPECT_FALSE(Shown(*room.guideText.Get()));
    }
    EXPECT_EQ(amounts, (std::set<int32_t>{50, 100, 150, 200, 250}));

    // With no key: a notice, nothing else.
    ChestRoom& room = Enter();
    room.OpenChest(&Chest(room, 0));
    const int32_t coins = profile().Coins();
    room.OpenChest(&Chest(room, 1));
    Step();  // the toast goes through the phone's interface thread
    EXPECT_TRUE(Toasted(ChestRoom::NEED_MORE_KEY));
    EXPECT_EQ(profile().Coins(), coins);
    EXPECT_EQ(room.openCount, 1);
    EXPECT_TRUE(Shown(Chest(room, 1).chest()));
}

// A hand-edited record at the edges: a debt shows as 0 and is kept; a prize on a full
// purse stops at the limit instead of wrapping round.
TEST_F(ChestRoomTest, CoinsAtTheEdgesShowNoDebtAndNeverWrap) {
    struct Case {
        int32_t stored;
        const char* shown;
        int32_t minAfter, maxAfter;  // the balance after one opening
    };
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    for (const Case& c : {Case{-5, "0", 45, 245}, Case{MAX, "2147483647", MAX, MAX},
                          Case{MAX - 10, "2147483637", MAX, MAX}}) {
        SCOPED_TRACE(c.stored);
        RestartWithAssets();
        profile().SetCoins(c.stored);
        ChestRoom& room = Enter();
        EXPECT_EQ(room.gemText.Get()->text, c.shown);
        EXPECT_EQ(profile().Coins(), c.stored);  // showing changes nothing stored
        room.OpenChest(&Chest(room, 1));
        EXPECT_GE(profile().Coins(), c.minAfter);
        EXPECT_LE(profile().Coins(), c.maxAfter);
    }
}

TEST_F(ChestRoomTest, TheBestPrizeComesOutAtTheSecondOrThirdOpening) {
    OnlyCoinBestPrizes();
    std::set<int32_t> bests;
    for (int index : {1, 2}) {
        for (int visit = 0; visit < 20; ++visit) {
            SCOPED_TRACE(index);
            RestartWithAssets();
            ChestRoom& room = Enter();
            room.bestPrizeIndex = index;
            profile().SetKeyAmount(3);
            for (int i = 0; i < 3; ++i) room.OpenChest(&Chest(room, i));
            for (int i = 0; i < 3; ++i) {
                ChestItemView& chest = Chest(room, i);
                const bool best = i == index;
                EXPECT_EQ(Shown(chest.special()), best);
                if (best) {
                    EXPECT_EQ(chest.data.gem, room.bestPrize.gem);
                }
                EXPECT_TRUE(Shown(chest.gemGroup()));
            }
            bests.insert(room.bestPrize.gem);
            EXPECT_FALSE(Shown(*room.surprise.Get()));  // coins come without the pop-up
            // Three open, no key: close only.
            EXPECT_FALSE(Shown(room.getMoreKeyButton));
            EXPECT_FALSE(Shown(*room.guideText.Get()));
            EXPECT_TRUE(Shown(room.closeButton));
        }
    }
    for (int32_t b : bests) {
        EXPECT_GE(b, 500);
        EXPECT_LE(b, 1000);
        EXPECT_EQ(b % 100, 0);
    }
    EXPECT_GE(bests.size(), 4u);
}

TEST_F(ChestRoomTest, ASkinPrizeIsOwnedAndNewButNotSelectedAndPopsTheSurprise) {
    ChestRoom* room = nullptr;
    for (int visit = 0; visit < 50 && (!room || !room->itemPreview); ++visit) {
        RestartWithAssets();
        room = &Enter();
    }
    ASSERT_TRUE(room->itemPreview) << "no visit drew a skin with a model";
    const std::string skin = room->rewardSkin;
    const bool ownedBefore = skins().Owned(skin);
    room->bestPrizeIndex = 1;
    profile().SetKeyAmount(2);
    room->OpenChest(&Chest(*room, 0));
    const int32_t coins = profile().Coins();
    room->OpenChest(&Chest(*room, 2));
    ChestItemView& chest = Chest(*room, 2);
    EXPECT_TRUE(Shown(chest.special()));
    EXPECT_TRUE(Shown(chest.itemGroup()));
    EXPECT_FALSE(Shown(chest.gemGroup()));
    EXPECT_EQ(profile().Coins(), coins);  // the 10 of a skin prize is not paid
    EXPECT_TRUE(skins().Owned(skin));
    EXPECT_EQ(skins().IsNew(skin), !ownedBefore);
    EXPECT_EQ(skins().Current(), "a");
    // The pop-up grows, holds for three seconds and shrinks away.
    engine::GameObject& pop = *room->surprise.Get();
    EXPECT_TRUE(Shown(pop));
    StepSeconds(0.4);
    EXPECT_NEAR(pop.transform().localScale.x, 1, 1e-4);
    StepSeconds(2.4);
    EXPECT_NEAR(pop.transform().localScale.x, 1, 1e-4);
    StepSeconds(0.6);
    EXPECT_NEAR(pop.transform().localScale.x, 0, 1e-4);
}

TEST_F(ChestRoomTest, AVideoOpensAChestWithoutAKey) {
    ChestRoom& room = Enter();
    room.bestPrizeIndex = 1;
    // No video to show: nothing happens.
    room.OpenChestByRV(&Chest(room, 0));
    EXPECT_EQ(room.openCount, 0);
    EXPECT_TRUE(Shown(Chest(room, 0).chest()));

    Brisko::Utils::mobileBuild = false;  // the desktop path grants at once
    room.OpenChestByRV(&Chest(room, 0));
    EXPECT_EQ(room.openCount, 1);
    EXPECT_EQ(profile().KeyAmount(), 1);  // the key is still there
    EXPECT_TRUE(Shown(room.closeButton));
    EXPECT_TRUE(Shown(*room.guideText.Get()));  // the rest is not refreshed
    EXPECT_FALSE(Shown(Chest(room, 0).Child(4)));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(Chest(room, i).Child(5)));
    EXPECT_TRUE(Shown(Chest(room, 1).Child(4)));
    // At openCount == bestPrizeIndex a video opening pays the best prize.
    room.OpenChestByRV(&Chest(room, 1));
    EXPECT_TRUE(Shown(Chest(room, 1).special()));
    EXPECT_EQ(Chest(room, 1).data.itemId, room.bestPrize.itemId);
    EXPECT_EQ(Chest(room, 1).data.gem, room.bestPrize.gem);
}

TEST_F(ChestRoomTest, AKeyForAVideoAndTheButtonsOfEachStep) {
    ChestRoom& room = Enter();
    room.OpenChest(&Chest(room, 0));
    room.GetMoreKey();  // no video: no key
    EXPECT_EQ(profile().KeyAmount(), 0);
    Brisko::Utils::mobileBuild = false;
    room.GetMoreKey();
    EXPECT_EQ(profile().KeyAmount(), 1);
    EXPECT_EQ(room.key.Get()->color, (engine::Color{1, 1, 1, 1}));
    // The second chest with that key: again no key, fewer than three open.
    room.OpenChest(&Chest(room, 1));
    EXPECT_TRUE(Shown(room.getMoreKeyButton));
    EXPECT_TRUE(Shown(room.closeButton));
    EXPECT_FALSE(Shown(*room.guideText.Get()));
    room.GetMoreKey();
    EXPECT_FALSE(Shown(room.getMoreKeyButton));  // a key in hand
    room.OpenChest(&Chest(room, 2));
    EXPECT_FALSE(Shown(room.getMoreKeyButton));  // three open: no more offers
    EXPECT_FALSE(Shown(*room.guideText.Get()));
    EXPECT_TRUE(Shown(room.closeButton));
}

TEST_F(ChestRoomTest, AChestPaysOnceAndNothingOpensOnceTheRoomCloses) {
    ChestRoom& room = Enter();
    profile().SetKeyAmount(3);
    ChestItemView& chest = Chest(room, 0);
    room.OpenChest(&chest);
    const int32_t coins = profile().Coins();
    room.OpenChest(&chest);  // a second tap on the same chest
    Brisko::Utils::mobileBuild = false;
    room.OpenChestByRV(&chest);  // a video for the chest already open
    room.OpenChestFromUI(&chest);
    EXPECT_EQ(profile().Coins(), coins);
    EXPECT_EQ(profile().KeyAmount(), 2);
    EXPECT_EQ(room.openCount, 1);

    auto& actions = SceneMaster::Instance()->sceneActions;
    room.Close();
    room.Close();  // a second tap while the first close is under way
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].sceneID, SceneID::RewardSkin);
    EXPECT_EQ(actions[0].type, SceneMaster::SceneActionType::Close);
    EXPECT_EQ(actions[1].sceneID, SceneID::Gameplay);
    EXPECT_EQ(actions[1].type, SceneMaster::SceneActionType::Reload);
    EXPECT_EQ(actions[2].sceneID, SceneID::ChestRoom);
    EXPECT_EQ(actions[2].type, SceneMaster::SceneActionType::Close);
    room.OpenChest(&Chest(room, 1));
    room.OpenChestFromUI(&Chest(room, 2));
    EXPECT_EQ(profile().Coins(), coins);
    EXPECT_EQ(room.openCount, 1);
}

}  // namespace
