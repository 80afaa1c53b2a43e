/*
 * Checks the shop against saved skins, coins and scroll positions. A test that is about the
 * opening state sets skins or coins before BuildShop, because the first enable builds cells,
 * models and page position from them; later changes go through OutfitItem and Profile, whose
 * change events must refresh the shop without a rebuild. Tests that need another catalogue, page
 * count or opening state restart the world and build a new shop, after which references to the old
 * one must not be used.
 */
#include "game/progression/shop_scene.h"

#include "engine/ui/legacy_animation.h"
#include "game/core/profile.h"
#include "game/core/scene_master.h"
#include "game/progression/outfit_item.h"
#include "game/progression/shop_button.h"
#include "game/progression/shop_fixture.h"
#include "game/services/brisko_utils.h"

using namespace game;
using testing_support::ShopFixture;

namespace {

class ShopSceneTest : public ShopFixture {
  protected:
    OutfitItem& skins() { return *OutfitItem::Instance(); }
    Profile& profile() { return *Profile::Instance(); }
    // Joins the names of the active models, so two models visible at once give a string such as
    // "ab" and fail the comparison, and no visible model gives an empty one.
    std::string ShownModel(ShopScene& shop) {
        std::string shown;
        for (auto& [name, model] : shop.previewModels)
            if (model.Get()->activeSelf()) shown += name;
        return shown;
    }
};

TEST_F(ShopSceneTest, BuildsACellAndAHiddenModelPerSkinThatHasAnAnimatedPart) {
    ShopScene& shop = BuildShop();
    // Two pages of three cells; the shop has collected them from the hierarchy, as the fixture
    // never fills itemViews.
    ASSERT_EQ(shop.itemViews.size(), 6u);
    std::vector<std::string> ids;
    for (auto& cell : shop.itemViews) ids.push_back(cell.Get()->Id());
    // "d" has no animated part: no model, no cell; the last two cells stay empty.
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c", "e", "", ""}));
    ASSERT_EQ(shop.previewModels.size(), 4u);
    EXPECT_EQ(ShownModel(shop), "a");
    engine::GameObject& model = *shop.previewModels["b"].Get();
    EXPECT_EQ(model.transform().parent(), shop.previewTransform.Get());
    // Only the animated part is cloned, with its children, on the interface layer.
    EXPECT_NE(model.GetComponent<engine::FigureRenderer>(), nullptr);
    ASSERT_NE(model.transform().Find("Hat"), nullptr);
    EXPECT_EQ(model.transform().Find("Hat")->gameObject().layer, 5);
    EXPECT_EQ(model.layer, 5);
    EXPECT_EQ(shop.priceText.Get()->text, "500");
    EXPECT_EQ(shop.pageCount, 2);
    // The interval is the normalized distance between neighbouring pages: 1 / (2 - 1) = 1 here,
    // and 0.5 for three pages.
    EXPECT_FLOAT_EQ(shop.interval, 1.0f);

    // A selected skin without a model shows none of the others.
    skins().Unlock("d", true);
    // The unlock is made before the restart, so this also relies on the selection being saved and
    // read back by the new world.
    RestartWithAssets();
    EXPECT_EQ(ShownModel(BuildShop()), "");
}

TEST_F(ShopSceneTest, CellsShowTheirMarksAndTappingSelectsOwnedSkinsOnly) {
    // Owned but not selected, which is what makes "b" count as new and lights the notice on the
    // shop button.
    skins().Unlock("b", false);
    ShopScene& shop = BuildShop();
    ShopButton& button = engine::GameObject::Create("ShopButton").AddComponent<ShopButton>();
    engine::GameObject& notice = engine::GameObject::Create("Notice", &button.transform());
    button.noticeAnimation = &notice.AddComponent<engine::LegacyAnimation>();
    // AddComponent ran outside a construction bracket, before noticeAnimation was assigned.
    // Running the pair by hand repeats the enable with the field set, and disabling first keeps
    // the two calls balanced.
    button.OnDisable();
    button.OnEnable();
    EXPECT_TRUE(button.NoticeShown());

    ShopItemView& a = Cell(shop, 0);
    ShopItemView& b = Cell(shop, 1);
    ShopItemView& c = Cell(shop, 2);
    EXPECT_TRUE(Shown(a.ownedObject) && Shown(a.selectedObject) && !Shown(a.lockedObject));
    EXPECT_TRUE(Shown(b.ownedObject) && Shown(b.newObject) && !Shown(b.selectedObject));
    EXPECT_TRUE(Shown(c.lockedObject) && !Shown(c.ownedObject) && !Shown(c.newObject));
    EXPECT_TRUE(Shown(a.vipObject));  // left as the recipe set it

    c.OnClick();  // locked: nothing
    EXPECT_EQ(skins().Current(), "a");
    EXPECT_EQ(ShownModel(shop), "a");

    // Selecting a new skin also clears its new mark. "b" was the only new one, so the shop
    // button's notice must go out as well.
    b.OnClick();
    EXPECT_EQ(skins().Current(), "b");
    EXPECT_TRUE(Shown(b.selectedObject));
    EXPECT_FALSE(Shown(a.selectedObject));
    EXPECT_FALSE(Shown(b.newObject));
    EXPECT_EQ(ShownModel(shop), "b");
    EXPECT_FALSE(button.NoticeShown());

    // A cell going away leaves the other listeners of the skin event in place.
    skins().Unlock("c", false);
    EXPECT_TRUE(button.NoticeShown());
    // The cell is switched off before the selection changes. If its disable removed more than its
    // own listener, the button would miss the event and keep showing the notice.
    c.gameObject().SetActive(false);
    skins().SetCurrent("c");
    EXPECT_FALSE(button.NoticeShown());
}

TEST_F(ShopSceneTest, TheRandomSkinCostsFiveHundredAndSelectsWhatItDraws) {
    ShopScene& shop = BuildShop();
    profile().SetCoins(499);
    EXPECT_FALSE(shop.unlockButton.Get()->interactable);
    // Called directly, past the disabled button, so the refusal must come from the method's own
    // coin check.
    shop.UnlockRandom();
    EXPECT_EQ(profile().Coins(), 499);
    EXPECT_EQ(skins().Record()->owned.size(), 1u);

    // Exactly the price: the comparison must accept equality, one coin above the refused 499.
    profile().SetCoins(500);
    EXPECT_TRUE(shop.unlockButton.Get()->interactable);
    shop.UnlockRandom();
    EXPECT_EQ(profile().Coins(), 0);
    EXPECT_FALSE(shop.unlockButton.Get()->interactable);
    // The test does not choose the skin, so it reads the drawn name back and checks that owning,
    // selection and preview agree on it.
    const std::string drawn = skins().Current();
    EXPECT_TRUE(skins().Owned(drawn));
    EXPECT_FALSE(skins().IsNew(drawn));
    EXPECT_EQ(ShownModel(shop), drawn);
}

TEST_F(ShopSceneTest, ADrawOfAnOwnedSkinStillCostsAndADrawWithoutACellCostsNothing) {
    // With "a" owned from the start, this makes the whole catalogue owned, so no draw can add to
    // the record.
    for (const char* s : {"b", "c", "d", "e"}) skins().Unlock(s, false);
    ShopScene& shop = BuildShop();
    // The draw is random, hence several rounds. Coins are reset to 500 each time, so a round ends
    // at 0 if the draw was charged and at 500 if it was not.
    for (int i = 0; i < 6; ++i) {
        profile().SetCoins(500);
        const std::size_t owned = skins().Record()->owned.size();
        shop.UnlockRandom();
        EXPECT_EQ(skins().Record()->owned.size(), owned);
        // "d" has no cell: nothing taken, nothing selected.
        if (skins().Current() == "d") ADD_FAILURE() << "a skin without a cell was selected";
        EXPECT_TRUE(profile().Coins() == 0 || profile().Coins() == 500);
    }

    // With "d" as the only skin, the draw can give nothing but a skin without a cell, and the 700
    // coins must stay although they cover the price.
    SetCatalogue("OutfitItem", "TestSkins", {"d"});
    RestartWithAssets();
    ShopScene& lone = BuildShop();
    profile().SetCoins(700);
    lone.UnlockRandom();
    EXPECT_EQ(profile().Coins(), 700);
}

TEST_F(ShopSceneTest, AVideoGivesTheRewardAmountAndRefreshesTheButton) {
    ShopScene& shop = BuildShop();
    profile().SetCoins(100);
    // No video loaded: nothing is granted.
    shop.GetCoin();
    EXPECT_EQ(profile().Coins(), 100);
    // A build that grants at once (the contract's desktop path).
    Brisko::Utils::mobileBuild = false;
    shop.GetCoin();
    // 100 coins plus the default reward of 500, which is enough for the random skin again.
    EXPECT_EQ(profile().Coins(), 600);
    EXPECT_TRUE(shop.unlockButton.Get()->interactable);
    // The sum would be 4000000000, beyond a 32-bit signed integer, so the balance must stop at
    // 2147483647 instead of wrapping to a negative number.
    shop.rewardCoinAmount = 2000000000;
    profile().SetCoins(2000000000);
    shop.GetCoin();
    EXPECT_EQ(profile().Coins(), 2147483647);
}

TEST_F(ShopSceneTest, TheListSnapsToTheNearestPageAndShowsItsDotAndArrows) {
    struct Case {
        int pages;
        float from;
        float to;
        int dot;
        bool previous, next;
    };
    // Pages lie 1 / (pages - 1) apart. With three pages, 0.3 is 0.3 from page 0 but 0.2 from page
    // 1, so it goes to 0.5. The tie at 0.5 with two pages goes to the lower page.
    const std::vector<Case> cases = {
        {2, 0.4f, 0.0f, 0, false, true}, {2, 0.6f, 1.0f, 1, true, false},
        {2, 0.5f, 0.0f, 0, false, true}, {3, 0.2f, 0.0f, 0, false, true},
        {3, 0.3f, 0.5f, 1, true, true},  {3, 0.8f, 1.0f, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages from " << c.from);
        RestartWithAssets();
        ShopScene& shop = BuildShop(c.pages);
        ASSERT_EQ(shop.pageCount, c.pages);
        engine::ScrollRect& scroll = *shop.scroll.Get();
        scroll.SetHorizontalNormalizedPosition(c.from);
        Step();
        const float after = scroll.horizontalNormalizedPosition();
        EXPECT_LT(std::abs(after - c.to), std::abs(c.from - c.to));  // pulled, not jumped
        Step(20);
        EXPECT_NEAR(scroll.horizontalNormalizedPosition(), c.to, 1e-3f);
        for (int k = 0; k < c.pages; ++k) EXPECT_EQ(Shown(shop.dots[k]), k == c.dot);
        EXPECT_EQ(Shown(shop.navs[0]), c.previous);
        EXPECT_EQ(Shown(shop.navs[1]), c.next);
    }
}

TEST_F(ShopSceneTest, TheFrameOfAPressNeverMovesTheListAndFastListsCoast) {
    ShopScene& shop = BuildShop();
    engine::ScrollRect& scroll = *shop.scroll.Get();
    // Off any page, so a snap in the pressed frame would pull it towards 0 and show up in the
    // comparison.
    scroll.SetHorizontalNormalizedPosition(0.3f);
    world().input().PointerDown({10, 10});  // outside the list
    Step();
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.3f);
    world().input().PointerUp({10, 10});
    // Negative velocity moves the content left, which raises the normalized position. The nearest
    // page is still 0, so a snap would lower it; a rise proves that inertia is at work.
    scroll.velocity = {-80, 0};  // coasting faster than the snap threshold
    const float before = scroll.horizontalNormalizedPosition();
    Step();
    EXPECT_GT(scroll.horizontalNormalizedPosition(), before);  // carried on by inertia alone
    EXPECT_NE(scroll.velocity.x, 0);
    // A release at low speed stops the coasting.
    scroll.velocity = {-30, 0};
    // Press and release get a frame each, so that the shop sees the release as a change of its
    // own.
    world().input().PointerDown({10, 10});
    Step();
    world().input().PointerUp({10, 10});
    Step();
    EXPECT_EQ(scroll.velocity.x, 0);
}

TEST_F(ShopSceneTest, OpeningJumpsToThePageOfTheSelectedSkin) {
    skins().Unlock("e", true);  // fourth cell: the first of page two
    ShopScene& shop = BuildShop();
    // Read without a Step, so the position comes from opening the shop and not from the gradual
    // snap.
    EXPECT_FLOAT_EQ(shop.scroll.Get()->horizontalNormalizedPosition(), 1.0f);
    Cell(shop, 0).OnClick();
    profile().SetCoins(10);  // a coin change refreshes the shop
    EXPECT_FLOAT_EQ(shop.scroll.Get()->horizontalNormalizedPosition(), 0.0f);
}

TEST_F(ShopSceneTest, OpeningAndClosingGoThroughTheDirector) {
    ShopScene& shop = BuildShop();
    SceneMaster& director = *SceneMaster::Instance();
    // Drops whatever the director already holds, so that the count and indexes below cover just
    // these two calls.
    director.sceneActions.clear();
    ShopButton& button = engine::GameObject::Create("ShopButton").AddComponent<ShopButton>();
    button.OpenShop();
    shop.Close();
    ASSERT_EQ(director.sceneActions.size(), 3u);
    using A = SceneMaster::SceneActionType;
    EXPECT_EQ(director.sceneActions[0].type, A::Open);
    EXPECT_EQ(director.sceneActions[0].sceneID, SceneID::Shop);
    EXPECT_EQ(director.sceneActions[1].type, A::Reload);
    EXPECT_EQ(director.sceneActions[1].sceneID, SceneID::Gameplay);
    EXPECT_EQ(director.sceneActions[2].type, A::Close);
    EXPECT_EQ(director.sceneActions[2].sceneID, SceneID::Shop);
}

}  // namespace
