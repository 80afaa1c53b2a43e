/*
 * Registers callbacks under a GameEvent, posts the event and reads what each Listener recorded.
 * OnEvent() binds an object to one of its methods, and two results for the same pair compare
 * equal, which is how a removal finds its entry. Delivery runs inside PostNotification(), so its
 * calls can be checked right after it without a frame. Step() is used where a scene load or a
 * destruction has to take effect first.
 */
#include "game/core/event_manager.h"

#include "game/core/game_state_listener.h"
#include "game/core/profile.h"
#include "support/game_fixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

// Records its calls in order. The onA hook lets a test act in the middle of a delivery, such as
// changing the list that is being walked.
struct Listener : engine::Component {
    std::vector<std::string> calls;
    std::function<void()> onA;
    void A(GameEvent, engine::Component*, const EventParam&) {
        calls.push_back("A");
        if (onA) onA();
    }
    void B(GameEvent, engine::Component*, const EventParam&) { calls.push_back("B"); }
};

class EventBusTest : public GameFixture {
  protected:
    EventManager& bus() { return *EventManager::Instance(); }
    Listener& MakeListener(const char* name = "L") {
        return engine::GameObject::Create(name).AddComponent<Listener>();
    }
};

// AddListener() does not look for an equal entry, so the same pair added twice gives two calls per
// post. RemoveEvent() with a callback takes out one match, leaving one of the two.
TEST_F(EventBusTest, DuplicatesAreCalledTwiceAndRemovedOneAtATime) {
    Listener& l = MakeListener();
    bus().AddListener(GameEvent::OnLevelStart, OnEvent(&l, &Listener::A));
    bus().AddListener(GameEvent::OnLevelStart, OnEvent(&l, &Listener::A));
    bus().PostNotification(GameEvent::OnLevelStart);
    EXPECT_EQ(l.calls.size(), 2u);
    bus().RemoveEvent(GameEvent::OnLevelStart, OnEvent(&l, &Listener::A));
    l.calls.clear();
    bus().PostNotification(GameEvent::OnLevelStart);
    EXPECT_EQ(l.calls.size(), 1u);
    // A callback for another method is not equal.
    bus().RemoveEvent(GameEvent::OnLevelStart, OnEvent(&l, &Listener::B));
    EXPECT_EQ(bus().Listeners[GameEvent::OnLevelStart].size(), 1u);
}

// In the first part a is alone at index 0 and appends b at index 1 while it is being called. The
// walk checks the list's current length, so it still reaches b.
TEST_F(EventBusTest, DeliveryWalksTheLiveListByPosition) {
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    Listener& c = MakeListener("c");
    // a appends b during delivery: b is called in the same delivery.
    a.onA = [&] { bus().AddListener(GameEvent::OnLevelEnd, OnEvent(&b, &Listener::B)); };
    bus().AddListener(GameEvent::OnLevelEnd, OnEvent(&a, &Listener::A));
    bus().PostNotification(GameEvent::OnLevelEnd);
    EXPECT_EQ(b.calls, std::vector<std::string>{"B"});

    // c removes itself (at the current position): the next entry is passed over.
    bus().RemoveEvent(GameEvent::OnLevelEnd);
    // Without this, a would append b again during the second delivery, and b would be called after
    // all.
    a.onA = nullptr;
    c.onA = [&] { bus().RemoveEvent(GameEvent::OnLevelEnd, OnEvent(&c, &Listener::A)); };
    a.calls.clear();
    b.calls.clear();
    bus().AddListener(GameEvent::OnLevelEnd, OnEvent(&c, &Listener::A));
    bus().AddListener(GameEvent::OnLevelEnd, OnEvent(&b, &Listener::B));
    bus().AddListener(GameEvent::OnLevelEnd, OnEvent(&a, &Listener::A));
    // The list is c, b, a. At index 0 c removes itself, which moves b to 0 and a to 1; the walk
    // goes on to index 1 and calls a.
    bus().PostNotification(GameEvent::OnLevelEnd);
    EXPECT_TRUE(b.calls.empty());
    EXPECT_EQ(a.calls.size(), 1u);
}

TEST_F(EventBusTest, RedundantEntriesGoAfterASceneLoad) {
    world().RegisterScene("BusTestScene", [](engine::Scene&) {});
    Listener& l = MakeListener();
    bus().AddListener(GameEvent::OnCoinChange, OnEvent(&l, &Listener::A));
    bus().RemoveEvent(GameEvent::OnCoinChange, OnEvent(&l, &Listener::A));
    // Removing the last callback leaves an empty list under the event. count() only looks, whereas
    // operator[] on a standard map would add the very entry being checked for.
    EXPECT_TRUE(bus().Listeners.count(GameEvent::OnCoinChange));
    // Additive keeps the current scene and its listener loaded, so the cleanup is due to the load
    // and not to the listener going.
    world().LoadScene("BusTestScene", engine::LoadSceneMode::Additive);
    Step();
    EXPECT_FALSE(bus().Listeners.count(GameEvent::OnCoinChange));
    bus().PostNotification(GameEvent::OnLevelChange);  // no listeners: nothing happens
}

TEST_F(EventBusTest, DroppingTheEventDuringItsDeliveryLetsTheDeliveryFinish) {
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    Listener& c = MakeListener("c");
    Listener& late = MakeListener("late");
    // Dropping the whole event differs from removing one entry: the running delivery keeps the
    // list it began with, so b and c still get their calls.
    a.onA = [&] {
        bus().RemoveEvent(GameEvent::OnLevelEnd);
        // A fresh list, seen from the next post on.
        bus().AddListener(GameEvent::OnLevelEnd, OnEvent(&late, &Listener::B));
    };
    bus().AddListener(GameEvent::OnLevelEnd, OnEvent(&a, &Listener::A));
    bus().AddListener(GameEvent::OnLevelEnd, OnEvent(&b, &Listener::B));
    bus().AddListener(GameEvent::OnLevelEnd, OnEvent(&c, &Listener::B));
    bus().PostNotification(GameEvent::OnLevelEnd);
    EXPECT_EQ(b.calls, std::vector<std::string>{"B"});
    EXPECT_EQ(c.calls, std::vector<std::string>{"B"});
    EXPECT_TRUE(late.calls.empty());
    // The one entry is `late`; a, b and c went with the old list.
    EXPECT_EQ(bus().Listeners[GameEvent::OnLevelEnd].size(), 1u);
    bus().PostNotification(GameEvent::OnLevelEnd);
    EXPECT_EQ(late.calls, std::vector<std::string>{"B"});
    EXPECT_EQ(b.calls.size(), 1u);
}

TEST_F(EventBusTest, ADestroyedListenerIsNeverCalled) {
    int calls = 0;  // outlives the listener, so a call after its death is seen
    Listener& l = MakeListener();
    l.onA = [&calls] { ++calls; };
    bus().AddListener(GameEvent::OnLevelStart, OnEvent(&l, &Listener::A));
    bus().PostNotification(GameEvent::OnLevelStart);
    ASSERT_EQ(calls, 1);
    world().Destroy(&l.gameObject());
    Step();
    bus().PostNotification(GameEvent::OnLevelStart);
    EXPECT_EQ(calls, 1);
    // A post passes over the entry of a destroyed object without erasing it, so the list keeps its
    // length.
    EXPECT_EQ(bus().Listeners[GameEvent::OnLevelStart].size(), 1u);  // listed until removed
}

TEST_F(EventBusTest, SingletonIsCreatedOnceAndGoneForGoodAfterDestruction) {
    EventManager* first = EventManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "EventManager (Singleton)");
    EXPECT_EQ(first->gameObject().scene(), &world().persistentScene());
    EXPECT_EQ(EventManager::Instance(), first);
    world().Destroy(&first->gameObject());
    Step();
    // Instance() builds no replacement after the destruction but warns and returns null, so code
    // that may run that late has to check the result.
    EXPECT_EQ(EventManager::Instance(), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "[Singleton] Instance 'EventManager' already destroyed. Returning null."));
}

TEST_F(EventBusTest, GameStateListenerForwardsStartAndEndOnly) {
    engine::GameObject& go = engine::GameObject::Create("Listener");
    int started = 0, completed = 0;
    auto& gsl = go.AddComponent<GameStateListener>();
    gsl.onLevelStart.AddListener([&] { started++; });
    gsl.onLeveComplete.AddListener([&] { completed++; });
    go.SetActive(false);
    go.SetActive(true);  // re-registers with the callbacks set
    // The warm-up matches neither callback. One start and two ends then give the counts 1 and 2.
    bus().PostNotification(GameEvent::OnLevelWarmup);
    bus().PostNotification(GameEvent::OnLevelStart);
    bus().PostNotification(GameEvent::OnLevelEnd);
    bus().PostNotification(GameEvent::OnLevelEnd);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 2);
    // Switching the object off unregisters it, so the next post leaves the count at 2.
    go.SetActive(false);
    bus().PostNotification(GameEvent::OnLevelEnd);
    EXPECT_EQ(completed, 2);
}

}  // namespace
