#pragma once
// The real game booted at a chosen level, with the level screen's helpers: whether a
// widget is on screen, a stroke on the floor, a win.

#include "engine/graphics/camera.h"
#include "game/core/profile.h"
#include "game/level/free_draw.h"
#include "support/boot_fixture.h"

namespace testing_support {

class LevelScreenFixture : public BootFixture {
  protected:
    // Boots with the saved level at `number` (the record is made before the level scene
    // is built, as a returning player's is).
    void BootAt(int32_t number) {
        game::Profile::Instance()->SetLevelNumber(number);
        Boot();
    }
    bool Shown(const std::string& path) {
        engine::GameObject* go = world().Find(path);
        return go && go->activeInHierarchy();
    }
    engine::Vector2 ScreenOf(engine::Vector3 ground) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(ground);
        return {s.x, s.y};
    }
    // A press on the floor at (x, z), dragged 1.6 units along +x, released: one wall.
    void Stroke(float x, float z) {
        world().input().PointerDown(ScreenOf({x, 0, z}));
        Step();
        for (int i = 1; i <= 4; ++i) {
            world().input().PointerMove(ScreenOf({x + 0.4f * i, 0, z}));
            Step();
        }
        world().input().PointerUp(ScreenOf({x + 1.6f, 0, z}));
        Step();
    }
    void Win() {
        gameplay().ChangeState(game::Gameplay::GameState::End);
        Step();
    }
};

}  // namespace testing_support
