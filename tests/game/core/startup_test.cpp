// Start-up: the level scene opens "Main" beside itself when the game did not start
// through it, "Main" runs the start-up object once, and later reloads open nothing.
#include "content/boot.h"
#include "game/core/game_const.h"
#include "game/core/game_manager.h"
#include "game/core/scene_master.h"
#include "game/level/gameplay.h"
#include "support/game_fixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

class StartupTest : public GameFixture {
  protected:
    StartupTest() : GameFixture(testing_support::ContentRun()) {}
};

TEST_F(StartupTest, LevelSceneOpensMainOnceAndPlaysAtOnce) {
    content::Boot(world());
    EXPECT_EQ(world().LoadedSceneNames(), std::vector<std::string>{"Gameplay"});
    ASSERT_NE(Gameplay::Instance, nullptr);
    EXPECT_EQ(Gameplay::Instance->State(),
              Gameplay::GameState::WarmUp);  // the level started already
    EXPECT_FALSE(GameManager::Initialized);
    Step(2);  // the director carries the request out, the scene loads at the frame's end
    EXPECT_EQ(world().LoadedSceneNames(), (std::vector<std::string>{"Gameplay", "Main"}));
    EXPECT_TRUE(GameManager::Initialized);
    EXPECT_EQ(world().targetFrameRate, 60);
    GameManager* manager = world().FindObjectOfType<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().scene(),
              &world().persistentScene());  // kept across scene loads

    SceneMaster::Instance()->ReloadScene(SceneID::Gameplay);
    Step(3);
    EXPECT_EQ(world().LoadedSceneNames(), std::vector<std::string>{"Gameplay"});
    EXPECT_EQ(world().FindObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(StartupTest, GameConstComesFromItsDataAsset) {
    EXPECT_EQ(GameConst::Data().characterLayer, 11);
    EXPECT_EQ(GameConst::Data().UILayer, 5);
}

}  // namespace
