// The currency counter follows the profile: at once on enable, in the same frame on a
// change, and a preview in place of the coins.
#include "game/ui/global_coin.h"

#include "game/core/profile.h"
#include "support/game_fixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

class GlobalCoinTest : public GameFixture {
  protected:
    GlobalCoin& MakeCounter(bool active = true) {
        engine::GameObject& go = engine::GameObject::Create("Counter");
        go.SetActive(false);
        GlobalCoin& counter = go.AddComponent<GlobalCoin>();
        counter.coinText =
            &engine::GameObject::Create("Coins", &go.transform()).AddComponent<engine::Text>();
        counter.gemText =
            &engine::GameObject::Create("Gems", &go.transform()).AddComponent<engine::Text>();
        go.SetActive(active);
        return counter;
    }
    Profile& profile() { return *Profile::Instance(); }
};

TEST_F(GlobalCoinTest, EnablingShowsTheCurrentAmountsAtOnce) {
    profile().SetCoins(1250);
    profile().SetGem(30);
    GlobalCoin& counter = MakeCounter();
    EXPECT_EQ(counter.coinText->text, "1250");
    EXPECT_EQ(counter.gemText->text, "30");
}

TEST_F(GlobalCoinTest, ChangesShowInTheSameFrameAndADisabledCounterCatchesUpOnEnable) {
    GlobalCoin& counter = MakeCounter();
    profile().SetCoins(7);
    EXPECT_EQ(counter.coinText->text, "7");
    // A debt in a hand-edited record shows as none and is kept as it is.
    profile().SetGem(-2);
    EXPECT_EQ(counter.gemText->text, "0");
    EXPECT_EQ(profile().Gem(), -2);
    profile().SetCoins(INT32_MIN);
    EXPECT_EQ(counter.coinText->text, "0");
    profile().SetCoins(7);

    counter.gameObject().SetActive(false);
    profile().SetCoins(99);
    profile().SetGem(3);
    EXPECT_EQ(counter.coinText->text, "7");
    counter.gameObject().SetActive(true);
    EXPECT_EQ(counter.coinText->text, "99");
    EXPECT_EQ(counter.gemText->text, "3");
    // The coin event's own parameter is never shown: the profile is read.
    EventManager::Instance()->PostNotification(GameEvent::OnCoinChange, nullptr, EventParam(5));
    EXPECT_EQ(counter.coinText->text, "99");
}

TEST_F(GlobalCoinTest, PreviewShowsTheParameterInPlaceOfTheCoinsUntilTheNextChange) {
    GlobalCoin& counter = MakeCounter();
    EventManager& bus = *EventManager::Instance();
    struct Case {
        EventParam param;
        std::string shown;
    };
    const Case cases[] = {{EventParam(std::string("+500")), "+500"},
                          {EventParam(int32_t{1500}), "1500"},
                          {EventParam(2.5f), "2.5"},
                          {EventParam(), "2.5"} /* nothing to show */};
    for (const Case& c : cases) {
        bus.PostNotification(GameEvent::OnPreviewCoin, nullptr, c.param);
        EXPECT_EQ(counter.coinText->text, c.shown);
    }
    EXPECT_EQ(counter.gemText->text, "0");
    profile().SetCoins(4);
    EXPECT_EQ(counter.coinText->text, "4");
}

TEST_F(GlobalCoinTest, ACounterWithoutLabelsAndOneThatIsGoneAreLeftAlone) {
    engine::GameObject& go = engine::GameObject::Create("Bare");
    go.AddComponent<GlobalCoin>();
    GlobalCoin& counter = MakeCounter();
    world().Destroy(&counter.gameObject());
    Step();
    profile().SetCoins(10);
    EventManager::Instance()->PostNotification(GameEvent::OnPreviewCoin, nullptr, EventParam(3));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
