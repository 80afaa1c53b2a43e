#pragma once
// A level scene built by hand for tests: the game's camera, a controller with one level
// (from a LevelDesign) placed under it, and the wall drawer, with real physics and
// navigation, in a run with the game's layers and shared templates. Start-up counts as
// done, so no "Main" scene is opened.

#include "content/layers.h"
#include "content/level_builder.h"
#include "content/level_stage.h"
#include "content/prefabs.h"
#include "game/core/game_manager.h"
#include "game/level/ant.h"
#include "game/level/food.h"
#include "game/level/free_draw.h"
#include "game/level/gameplay.h"
#include "game/level/ground.h"
#include "support/game_fixture.h"

namespace testing_support {

inline content::LevelDesign OneHoleLevel() {
    content::LevelDesign design;
    design.path = "test-level";
    design.holes.push_back({{-3, -3}, 0, 1.0f});
    return design;
}

class LevelFixture : public GameFixture {
  protected:
    // The layers and the shared templates are all a hand-placed level needs of the content.
    LevelFixture() {
        content::RegisterLayers(world());
        content::RegisterPrefabs(world());
        game::GameManager::Initialized = true;
    }

    game::Gameplay& Load(const content::LevelDesign& design) {
        content::RegisterHandPlacedLevelScene(world(), "TestLevel", design);
        world().LoadScene("TestLevel");
        world().FlushSceneChanges();
        return *game::Gameplay::Instance;
    }

    std::vector<game::Ant*> Ants(bool includeInactive = true) {
        return world().FindObjectsOfType<game::Ant>(includeInactive);
    }
};

}  // namespace testing_support
