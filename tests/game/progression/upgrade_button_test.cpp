// UpgradeButton and UpgradePanel on a hand-built button: what a refresh shows, the two
// ways to level up, and what the stored level means to other buttons.
#include "game/progression/upgrade_button.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/core/profile.h"
#include "game/progression/upgrade_panel.h"
#include "game/services/brisko_utils.h"
#include "support/game_fixture.h"
#include "support/mission_probe.h"

namespace {

using game::UpgradeButton;
using game::UpgradePanel;
using testing_support::MissionProbe;

class UpgradeButtonTest : public testing_support::GameFixture {
  protected:
    game::Profile& profile() { return *game::Profile::Instance(); }

    // Builds a button inside a construction bracket, so its first refresh finds the fields set. A
    // maxLevel of 0 means no limit: the refresh cases go up to a stored level of 50 with it. Level
    // and coins that the first refresh should show must be in place before this call.
    UpgradeButton& Make(const std::string& id = "power", int32_t maxLevel = 0) {
        world().BeginConstruction(nullptr);
        engine::GameObject& go = engine::GameObject::Create("Upgrade " + id);
        // Added ahead of UpgradeButton, whose button field is not assigned here and has to be
        // found on the same object.
        go.AddComponent<engine::Button>();
        UpgradeButton& b = go.AddComponent<UpgradeButton>();
        b.id = id;
        b.maxLevel = maxLevel;
        b.priceText =
            &engine::GameObject::Create("Price", &go.transform()).AddComponent<engine::Text>();
        b.levelText =
            &engine::GameObject::Create("Level", &go.transform()).AddComponent<engine::Text>();
        b.priceGroup = &engine::GameObject::Create("PriceGroup", &go.transform());
        b.rvGroup = &engine::GameObject::Create("VideoGroup", &go.transform());
        b.maxGroup = &engine::GameObject::Create("MaxGroup", &go.transform());
        engine::LegacyAnimation& pop = go.AddComponent<engine::LegacyAnimation>();
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "Pop";
        clip->length = 0.3f;
        pop.AddClip(clip);
        pop.clip = "Pop";
        // Without automatic play, a running animation can only come from a level-up.
        pop.playAutomatically = false;
        b.UpgradeAnimation = &pop;
        world().EndConstruction();
        return b;
    }
    // The default of -1 tells a key that was never written from a stored level of 0.
    int32_t Stored(const std::string& id = "power") {
        return prefs().GetInt(std::string(UpgradePanel::UPGRADE_LEVEL_KEY) + id, -1);
    }
    // Writes straight to the preferences and tells no button, so call it before Make.
    void Store(int32_t level, const std::string& id = "power") {
        (void)prefs().SetInt(std::string(UpgradePanel::UPGRADE_LEVEL_KEY) + id, level);
    }
};

TEST_F(UpgradeButtonTest, RefreshShowsTheLevelThePriceAndTheOffer) {
    struct Case {
        int32_t stored;  // -1: never bought
        int32_t coins;
        const char* levelText;
        int32_t price;
        bool video;
    };
    // The text shows the stored level plus one, while the price goes by the stored level itself: 3
    // gives "LVL 4" at 1000. Level 0 is no third level, so a new player with 500 coins gets the
    // coin offer. Holding exactly the price is enough, as 600 coins at level 1 show.
    const Case cases[] = {
        {-1, 500, "LVL <b>1</b>", 500, false},  // a new player with enough coins
        {-1, 499, "LVL <b>1</b>", 500, true},   // short of coins: a video
        {1, 600, "LVL <b>2</b>", 600, false},
        {3, 100000, "LVL <b>4</b>", 1000, true},  // every third level: a video, coins or not
        {6, 100000, "LVL <b>7</b>", 3000, true},
        {9, 100000, "LVL <b>10</b>", 8000, true},
        {10, 100000, "LVL <b>11</b>", 10000, false},  // past the list: the last price
        {11, 100000, "LVL <b>12</b>", 10000, false},
        {50, 100000, "LVL <b>51</b>", 10000, false},
        {-7, 500, "LVL <b>1</b>", 500, false},  // a hand-edited negative level reads as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", coins " << c.coins);
        Restart();
        // For -1 nothing is written, so the button meets a key that is really missing.
        if (c.stored != -1) Store(c.stored);
        profile().SetCoins(c.coins);
        UpgradeButton& b = Make();
        EXPECT_EQ(b.levelText->text, c.levelText);
        EXPECT_EQ(b.price, c.price);
        EXPECT_EQ(b.priceText->text, std::to_string(c.price));
        EXPECT_EQ(b.VideoOffer(), c.video);
        // Price and video exclude each other, so the price group must be off whenever a video is
        // offered.
        EXPECT_EQ(b.priceGroup->activeSelf(), !c.video);
    }
}

TEST_F(UpgradeButtonTest, CoinsBuyTheNextLevelAndTheCoinChangeRefreshesTheButton) {
    // Enough for one level only: 800 - 500 leaves 300, below the next price of 600, so the same
    // click also turns the offer from coins to video.
    profile().SetCoins(800);
    // Created before the click, so that it is there to count the purchase.
    MissionProbe& missions = MissionProbe::Create();
    UpgradeButton& b = Make();
    ASSERT_FALSE(b.VideoOffer());
    b.OnClick();
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(profile().Coins(), 300);
    EXPECT_EQ(b.levelText->text, "LVL <b>2</b>");
    EXPECT_EQ(b.price, 600);
    EXPECT_TRUE(b.VideoOffer());  // 300 coins left for a price of 600
    // No Step has run since the click, so the 0.3 s clip cannot have ended yet.
    EXPECT_TRUE(b.UpgradeAnimation->isPlaying());
    EXPECT_EQ(missions.Total("buy-upgrades"), 1);
    EXPECT_EQ(missions.Total("earn-coins"), 0);  // spending is not earning
}

TEST_F(UpgradeButtonTest, AVideoGivesALevelEachTimeAndNoVideoGivesNothing) {
    // Below the first price of 500, so a click takes the video path.
    profile().SetCoins(0);
    UpgradeButton& b = Make();
    ASSERT_TRUE(b.VideoOffer());
    b.OnClick();  // no video loaded: the network answers false
    // Still -1 and not 0: a refused video must not even write the key.
    EXPECT_EQ(Stored(), -1);
    EXPECT_EQ(b.level, 0);

    Brisko::Utils::mobileBuild = false;  // the contract's path that grants at once
    b.OnClick();
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(b.levelText->text, "LVL <b>2</b>");  // refreshed without a coin change
    // With no coins the offer is still a video at the new price of 600, so this click takes the
    // same path again.
    b.OnClick();
    EXPECT_EQ(Stored(), 2) << "a second video is a second level";
    EXPECT_EQ(profile().Coins(), 0);
}

TEST_F(UpgradeButtonTest, ButtonsOfOneIdShareTheirLevel) {
    // Enough for the coin path. The purchase changes the coins, and that change is what makes the
    // second button read the shared level again.
    profile().SetCoins(2000);
    UpgradeButton& a = Make("speed");
    UpgradeButton& b = Make("speed");
    UpgradeButton& other = Make("star");
    a.OnClick();
    EXPECT_EQ(b.levelText->text, "LVL <b>2</b>");
    EXPECT_EQ(b.price, 600);
    // The level is stored under the button's id, so "star" stays at 0 although its button hears
    // the same coin change.
    EXPECT_EQ(other.level, 0);
    EXPECT_EQ(UpgradePanel::GetUpdradeLevel("speed"), 1);
    EXPECT_EQ(UpgradePanel::GetUpdradeLevel("nothing"), 0);
}

TEST_F(UpgradeButtonTest, ACompleteUpgradeShowsMaxAndTakesNothing) {
    Store(2, "speed");
    // Far more than any price, so a refusal can only come from the level limit.
    profile().SetCoins(100000);
    // Stored level 2 equals the limit of 2, which already counts as complete.
    UpgradeButton& b = Make("speed", 2);
    EXPECT_TRUE(b.maxGroup->activeSelf());
    EXPECT_FALSE(b.priceGroup->activeSelf());
    EXPECT_FALSE(b.rvGroup->activeSelf());
    EXPECT_FALSE(b.button->IsInteractable());
    // Called directly, past the disabled button, so OnClick itself has to refuse: neither level
    // nor coins may move.
    b.OnClick();
    EXPECT_EQ(Stored("speed"), 2);
    EXPECT_EQ(profile().Coins(), 100000);
}

}  // namespace
