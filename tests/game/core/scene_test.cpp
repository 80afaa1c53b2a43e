// The scene root controllers' base: a derived controller is what marks a loaded scene's
// root and its own hooks run as usual.
#include "game/core/scene.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

struct Calls {
    std::vector<std::string> log;
};

class RoomController : public game::Scene {
  public:
    Calls* calls = nullptr;
    void Start() override {
        Scene::Start();
        calls->log.push_back("Start");
    }
    void Update() override {
        Scene::Update();
        calls->log.push_back("Update");
    }
};

class Decoration : public engine::Component {};

class SceneBaseTest : public GameFixture {};

TEST_F(SceneBaseTest, TheControllerMarksItsSceneAndRunsItsOwnHooks) {
    static Calls calls;
    calls.log.clear();
    world().RegisterScene("SceneBaseRoom", [](engine::Scene&) {
        engine::GameObject& root = engine::GameObject::Create("Room");
        root.AddComponent<Decoration>();
        root.AddComponent<RoomController>().calls = &calls;
        engine::GameObject::Create("Lamp").AddComponent<Decoration>();
    });
    world().LoadScene("SceneBaseRoom");
    world().FlushSceneChanges();
    Step(2);

    const std::vector<game::Scene*> controllers = world().FindObjectsOfType<game::Scene>();
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0]->gameObject().name(), "Room");
    EXPECT_NE(dynamic_cast<RoomController*>(controllers[0]), nullptr);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"Start", "Update", "Update"}));

    // A copy of the scene's root keeps its controller as the derived type.
    engine::GameObject& copy = world().Instantiate(controllers[0]->gameObject());
    EXPECT_NE(copy.GetComponent<RoomController>(), nullptr);
    EXPECT_EQ(world().FindObjectsOfType<game::Scene>().size(), 2u);
}

}  // namespace
