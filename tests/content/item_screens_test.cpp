// Screenshots of the skin shop, the two reward scenes and levels in three arenas worn
// by a non-default skin, at the portrait reference's half and full size. Each fails
// when the frame is blank or one of the screen's main widgets draws nothing where it
// stands or is cut off (support/screenshot_fixture.h).
#include "content/screens/shop_screen.h"
#include "engine/ui/event_system.h"
#include "game/core/scene_master.h"
#include "game/progression/arena_item.h"
#include "game/progression/outfit_item.h"
#include "support/screenshot_fixture.h"

using testing_support::Size;
using testing_support::Widget;

namespace {

class ItemScreensTest : public testing_support::ScreenshotFixture {
  protected:
    void Open(game::SceneID scene) {
        director().OpenScene(scene);
        StepSeconds(2.5);
    }
};

TEST_P(ItemScreensTest, Shop) {
    BootAndDraw();
    game::OutfitItem::Instance()->Unlock("leafy", false);  // a new mark on the third cell
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::ShopButtonTaps::OPEN).ok());
    StepSeconds(2.5);
    const engine::Image shot = Shot();
    Keep(shot, "shop");
    ExpectNotBlank(shot);
    ExpectWidgets(shot, {{"Shop/Title", 0.1f},
                         {"Shop/Close"},
                         {"Shop/Coins"},
                         {"Shop/Stage/View", 0.05f},
                         {"Shop/Pager/Pages/Page 1/Cell 1/Icon"},
                         {"Shop/Pager/Pages/Page 1/Cell 3/New"},
                         {"Shop/Random"},
                         {"Shop/Video"}});
}

TEST_P(ItemScreensTest, RewardScenes) {
    BootAndDraw();
    Open(game::SceneID::RewardSkin);
    const engine::Image skin = Shot();
    Keep(skin, "reward_skin");
    ExpectNotBlank(skin);
    ExpectWidgets(skin, {{"RewardSkin/Card/Ribbon"},
                         {"RewardSkin/Card/Picture/View", 0.05f},
                         {"RewardSkin/Card/Name", 0.05f},
                         {"RewardSkin/Claim"},
                         {"RewardSkin/Skip", 0.05f}});
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), "RewardSkin/Skip").ok());
    Open(game::SceneID::RewardArena);
    const engine::Image arena = Shot();
    Keep(arena, "reward_arena");
    ExpectWidgets(arena, {{"RewardArena/Card/Picture/Preview"},
                          {"RewardArena/Card/Name", 0.05f},
                          {"RewardArena/Claim"}});
}

TEST_P(ItemScreensTest, LevelsInThreeArenasWithASkin) {
    for (const char* arena : {"meadow", "snow", "candy"}) {
        SCOPED_TRACE(arena);
        Restart();
        (void)prefs().SetString("NewestArenaKey", arena);
        (void)prefs().SetString("OutfitItem_SAVE_DATA",
                                R"({"current":"ember","owned":["classic","ember"]})");
        BootAndDraw();
        StepSeconds(3);
        const engine::Image shot = Shot();
        Keep(shot, std::string("arena_") + arena);
        ExpectNotBlank(shot);
        EXPECT_EQ(game::ArenaItem::Instance()->LastArena(), arena);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ItemScreensTest, testing::Values(Size{540, 960}, Size{1080, 1920}),
                         testing_support::SizeName);

}  // namespace
