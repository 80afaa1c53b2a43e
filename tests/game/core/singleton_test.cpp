// Singleton<T>: what Instance hands out has had its Awake, wherever it is first reached
// from; each run starts every type afresh; other threads are refused.
#include "game/core/singleton.h"

#include <thread>

#include "engine/core/json_record.h"
#include "game/core/event_manager.h"
#include "game/core/profile.h"
#include "support/game_fixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

// A service that records whether its Awake ran before anyone used it.
class Awakened : public Singleton<Awakened> {
  public:
    bool awake = false;
    int usedBeforeAwake = 0;
    void Awake() override { awake = true; }
    void Use() {
        if (!awake) usedBeforeAwake++;
    }
};

class SingletonTest : public GameFixture {
  protected:
    void LoadScene(const std::string& name, engine::SceneRecipe recipe) {
        world().RegisterScene(name, std::move(recipe));
        world().LoadScene(name);
        world().FlushSceneChanges();
    }
};

TEST_F(SingletonTest, AProfileFirstReachedFromARecipeHasLoadedItsRecordAndSavesWrites) {
    UserData stored;
    stored.coins = 120;
    ASSERT_TRUE(prefs().SetString(Profile::SAVE_NAME, engine::JsonRecord::ToJson(stored)));
    int32_t seen = -1;
    LoadScene("Shop", [&](engine::Scene&) {
        Profile* p = Profile::Instance();
        seen = p->Coins();
        p->SetCoins(p->Coins() + 5);
    });
    EXPECT_EQ(seen, 120);
    Step();
    auto saved = engine::JsonRecord::FromJson<UserData>(prefs().GetString(Profile::SAVE_NAME));
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved->coins, 125);
}

TEST_F(SingletonTest, AServiceFoundInASceneStillBeingBuiltIsWokenFirst) {
    Awakened* reached = nullptr;
    LoadScene("Services", [&](engine::Scene&) {
        engine::GameObject::Create("Placed").AddComponent<Awakened>();
        reached = Awakened::Instance();
        reached->Use();
    });
    ASSERT_NE(reached, nullptr);
    EXPECT_EQ(reached->gameObject().name(), "Placed");  // the scene's own, not a new one
    EXPECT_EQ(reached->usedBeforeAwake, 0);
}

TEST_F(SingletonTest, ANewRunStartsEveryTypeAfresh) {
    EventManager* first = EventManager::Instance();
    ASSERT_NE(first, nullptr);
    world().Destroy(&first->gameObject());
    Step();
    ASSERT_EQ(EventManager::Instance(), nullptr);  // gone for good in this run...
    Restart();
    EventManager* next = EventManager::Instance();  // ...but not in the next
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject().name(), "EventManager (Singleton)");
}

TEST_F(SingletonTest, OtherThreadsAreRefusedAndToldToPostToTheMainThread) {
    ASSERT_NE(Profile::Instance(), nullptr);
    EXPECT_DEATH(std::thread([] { (void)Profile::Instance(); }).join(), "engine::MainQueue");
}

}  // namespace
