// The catalogues in the running game: every item has its template and preview, ants
// wear the selected skin, levels are played in the catalogue's arenas, the win panel
// moves towards the next skin and NEXT opens the reward scenes, which close over the
// next level; the shop opens from the warm-up and closes into a fresh level.
#include <gtest/gtest.h>

#include "content/art/arenas.h"
#include "content/art/skins.h"
#include "content/screens/reward_screens.h"
#include "content/screens/shop_screen.h"
#include "content/screens/win_panel.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/figure_renderer.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_system.h"
#include "engine/platform/application.h"
#include "engine/render/image.h"
#include "engine/ui/event_system.h"
#include "game/core/profile.h"
#include "game/level/ant.h"
#include "game/progression/arena_item.h"
#include "game/progression/arena_look.h"
#include "game/progression/capture_skin.h"
#include "game/progression/outfit_item.h"
#include "game/progression/shop_item_view.h"
#include "support/boot_fixture.h"

using namespace game;
using testing_support::BootFixture;

namespace {

class ItemsWiringTest : public BootFixture {
  protected:
    OutfitItem& skins() { return *OutfitItem::Instance(); }
    ArenaItem& arenas() { return *ArenaItem::Instance(); }
    void Tap(const char* path) {
        const engine::Status s = engine::EventSystem::ClickByPath(world(), path);
        ASSERT_TRUE(s.ok()) << path << ": " << s.message();
    }
    bool Loaded(const char* scene) { return world().GetSceneByName(scene) != nullptr; }
    void Win() {
        gameplay().ChangeState(Gameplay::GameState::End);
        StepSeconds(1);
    }
    // NEXT on the win panel, then the frames the reload and any reward take.
    void Next() {
        Tap(content::WinPanelTaps::NEXT);
        ASSERT_TRUE(StepUntilNewLevel());
        StepSeconds(1);
    }
    void Store(const char* key, const std::string& value) {
        ASSERT_TRUE(prefs().SetString(key, value).ok());
    }
};

TEST_F(ItemsWiringTest, EveryCatalogueItemHasItsTemplateAndPreview) {
    Boot();
    struct Catalogue {
        ItemCatalogue* items;
        std::size_t atLeast;
        std::string first;
        int width, height;
    };
    for (const Catalogue& c : {Catalogue{&skins(), 12, "classic", 256, 256},
                               Catalogue{&arenas(), 8, "sand", 384, 256}}) {
        const ItemDefine* define = c.items->Define();
        ASSERT_NE(define, nullptr);
        SCOPED_TRACE(define->templateFolder);
        EXPECT_GE(define->list.size(), c.atLeast);
        EXPECT_EQ(c.items->DefaultItem(), c.first);
        for (const std::string& name : define->list) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(CaptureSkin::IsPlainName(name));
            engine::GameObject* made = c.items->GetTemplate(name);
            ASSERT_NE(made, nullptr) << "no template";
            if (c.items == &skins()) {
                auto* figure = made->GetComponentInChildren<engine::FigureRenderer>(true);
                ASSERT_TRUE(figure && figure->figure) << "no walking figure";
            } else {
                EXPECT_NE(made->GetComponent<ArenaLook>(), nullptr) << "no look";
            }
            const std::optional<std::string> preview = c.items->GetPreview(name);
            ASSERT_TRUE(preview) << "no preview image";
            auto file = engine::Assets().Resolve(*preview, {".png"});
            ASSERT_TRUE(file.ok());
            auto image = engine::LoadPng(file->string());
            ASSERT_TRUE(image.ok()) << image.status().message();
            EXPECT_EQ(image->width(), c.width);
            EXPECT_EQ(image->height(), c.height);
        }
    }
    // The recipes and the catalogues list the same items in the same order.
    std::vector<std::string> skinNames, arenaNames;
    for (const auto& s : content::Skins()) skinNames.push_back(s.name);
    for (const auto& a : content::Arenas()) arenaNames.push_back(a.name);
    EXPECT_EQ(skinNames, skins().Define()->list);
    EXPECT_EQ(arenaNames, arenas().Define()->list);
}

TEST_F(ItemsWiringTest, AntsWearTheSelectedSkin) {
    struct Case {
        const char* current;
        const char* worn;  // the template whose figure the ants show
    };
    // A name without a template leaves the ants as the ant template made them.
    for (const Case& c : {Case{"royal", "Skins/royal"}, Case{"nowhere", "Ant"}}) {
        SCOPED_TRACE(c.current);
        Restart();
        Store("OutfitItem_SAVE_DATA",
              std::string(R"({"current":")") + c.current + R"(","owned":["classic"]})");
        Boot();
        StepSeconds(2);
        const std::vector<Ant*> ants = world().FindObjectsOfType<Ant>();
        ASSERT_FALSE(ants.empty());
        const auto* worn =
            world().LoadTemplate(c.worn)->GetComponentInChildren<engine::FigureRenderer>(true);
        for (Ant* ant : ants)
            EXPECT_EQ(ant->GetComponent<engine::FigureRenderer>()->figure.get(),
                      worn->figure.get());
    }
}

TEST_F(ItemsWiringTest, TheOfferedArenaIsTriedOnceThenOwnedArenasTakeTurns) {
    // An offer (even skipped) is played at the next load and then forgotten.
    Store("NewestArenaKey", "snow");
    Boot();
    EXPECT_EQ(arenas().LastArena(), "snow");
    EXPECT_EQ(arenas().NewestItem(), "");
    const content::ArenaDesign& snow = content::Arenas()[2];
    ASSERT_EQ(snow.name, "snow");
    EXPECT_EQ(engine::Camera::main()->background, snow.skyTop);
    // Its environment settings bring its fog, and its model light restyles the scene's
    // sun without lighting anything itself.
    const engine::RenderSystem& render = world().GetOrAddSystem<engine::RenderSystem>();
    ASSERT_NE(render.activeSettings(), nullptr);
    EXPECT_EQ(render.activeSettings()->fog.mode, engine::FogMode::Linear);
    EXPECT_EQ(render.activeSettings()->fog.color, snow.fogColor);
    ASSERT_NE(render.activeLight(), nullptr);
    EXPECT_EQ(render.activeLight()->gameObject().name(), "Directional Light");
    EXPECT_EQ(render.activeLight()->color, snow.light);
    EXPECT_FLOAT_EQ(render.activeLight()->intensity, snow.lightIntensity);

    // Two owned arenas, the last one played left out: they alternate.
    arenas().Unlock("meadow", false);
    std::vector<std::string> played;
    for (int i = 0; i < 4; ++i) {
        gameplay().NextLevel();
        ASSERT_TRUE(StepUntilNewLevel());
        played.push_back(arenas().LastArena());
    }
    EXPECT_TRUE(played == (std::vector<std::string>{"sand", "meadow", "sand", "meadow"}) ||
                played == (std::vector<std::string>{"meadow", "sand", "meadow", "sand"}))
        << played[0] << " " << played[1] << " " << played[2] << " " << played[3];
}

TEST_F(ItemsWiringTest, WinsFillTheWayToASkinAndAFullBarMakesNextOfferIt) {
    Boot();
    Win();
    EXPECT_FLOAT_EQ(skins().UnlockProgress(), content::SKIN_PROGRESS_PER_WIN);
    Next();
    EXPECT_FALSE(Loaded("RewardSkin"));  // not full yet

    skins().SetUnlockProgress(0.8f);
    Win();
    EXPECT_FLOAT_EQ(skins().UnlockProgress(), 1.0f);  // capped
    Next();
    ASSERT_TRUE(Loaded("RewardSkin"));
    EXPECT_EQ(gameplay().State(), Gameplay::GameState::WarmUp);  // the next level, under it
    EXPECT_EQ(skins().UnlockIndex(), 1.0f);                      // advanced on entry
    EXPECT_EQ(skins().UnlockProgress(), 0.0f);
    Tap(content::RewardSkinTaps::CLAIM);
    StepSeconds(0.5);
    EXPECT_FALSE(Loaded("RewardSkin"));
    EXPECT_TRUE(skins().Owned("ember"));
    EXPECT_EQ(skins().Current(), "ember");

    // Skipping grants nothing; the counter has moved on all the same.
    skins().SetUnlockProgress(1.0f);
    Win();
    Next();
    ASSERT_TRUE(Loaded("RewardSkin"));
    Tap(content::RewardSkinTaps::SKIP);
    StepSeconds(0.5);
    EXPECT_FALSE(Loaded("RewardSkin"));
    EXPECT_FALSE(skins().Owned("leafy"));
    EXPECT_EQ(skins().UnlockIndex(), 2.0f);
}

TEST_F(ItemsWiringTest, EveryTenthWinOffersAnArenaForTheFollowingLevel) {
    Profile::Instance()->SetLevelNumber(10);
    Boot();
    Win();
    Next();
    ASSERT_TRUE(Loaded("RewardArena"));
    EXPECT_EQ(arenas().NewestItem(), "meadow");
    Tap(content::RewardArenaTaps::SKIP);
    StepSeconds(0.5);
    EXPECT_FALSE(Loaded("RewardArena"));
    EXPECT_FALSE(arenas().Owned("meadow"));
    // The free try.
    Win();
    Next();
    EXPECT_EQ(arenas().LastArena(), "meadow");
    EXPECT_FALSE(Loaded("RewardArena"));  // level 11 won: no arena offer
}

TEST_F(ItemsWiringTest, AFullCatalogueOffersNothing) {
    std::string all = R"({"owned":[)";
    for (const auto& s : content::Skins()) all += "\"" + s.name + "\",";
    all.back() = ']';
    Store("OutfitItem_SAVE_DATA", all + R"(,"unlockProgress":1})");
    Boot();
    Win();
    EXPECT_EQ(world().Find("WinPanel/Card/NextSkin"), nullptr);  // no bar either
    Next();
    EXPECT_FALSE(Loaded("RewardSkin"));
}

TEST_F(ItemsWiringTest, TheShopOpensFromTheWarmUpAndClosesIntoAFreshLevel) {
    Boot();
    Tap(content::ShopButtonTaps::OPEN);
    StepSeconds(2);
    ASSERT_TRUE(Loaded("Shop"));
    // Every skin has its cell, in catalogue order.
    std::vector<std::string> cells;
    for (ShopItemView* cell : world().Find("Shop")->GetComponentsInChildren<ShopItemView>())
        if (!cell->Id().empty()) cells.push_back(cell->Id());
    EXPECT_EQ(cells, skins().Define()->list);
    Tap(content::ShopTaps::CLOSE);
    ASSERT_TRUE(StepUntilNewLevel());
    Step(3);
    EXPECT_FALSE(Loaded("Shop"));
    EXPECT_TRUE(Loaded("Gameplay"));
}

}  // namespace
