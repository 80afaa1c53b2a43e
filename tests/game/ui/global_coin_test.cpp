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

// A counter without labels writes nowhere (not into a label below it that is not its
// own), and a counter that is gone leaves the bus and the labels it pointed at alone.
TEST_F(GlobalCoinTest, ACounterWithoutLabelsAndOneThatIsGoneAreLeftAlone) {
    engine::GameObject& bare = engine::GameObject::Create("Bare");
    engine::Text& below =
        engine::GameObject::Create("Below", &bare.transform()).AddComponent<engine::Text>();
    below.text = "keep";
    bare.AddComponent<GlobalCoin>();

    engine::Text& shared = engine::GameObject::Create("Shared").AddComponent<engine::Text>();
    GlobalCoin& counter = MakeCounter();
    counter.coinText = &shared;
    profile().SetCoins(5);
    ASSERT_EQ(shared.text, "5");
    const size_t listening = EventManager::Instance()->Listeners[GameEvent::OnCoinChange].size();
    world().Destroy(&counter.gameObject());
    Step();
    EXPECT_EQ(EventManager::Instance()->Listeners[GameEvent::OnCoinChange].size(), listening - 1);
    EXPECT_EQ(EventManager::Instance()->Listeners[GameEvent::OnPreviewCoin].size(), 1u);

    profile().SetCoins(10);
    EventManager::Instance()->PostNotification(GameEvent::OnPreviewCoin, nullptr, EventParam(3));
    EXPECT_EQ(shared.text, "5");
    EXPECT_EQ(below.text, "keep");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
