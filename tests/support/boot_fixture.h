#pragma once
// The real game, headless: a run with the game's content at the portrait reference
// size, booted as the game boots (the level scene "Gameplay" loaded singly, which opens
// "Main" beside it) when the test calls Boot.
//
// The platform's services run on manual executors that each frame settles at its start;
// in the ThreadSanitizer build (ANTLINE_SERVICE_THREADS) Boot gives them real threads in
// lockstep with the frame instead, so the same tests exercise the hand-over between the
// service threads and the main thread with the sanitizer watching.

#include "content/boot.h"
#include "engine/platform/platform_services.h"
#include "engine/ui/event_system.h"
#include "game/core/scene_master.h"
#include "game/level/gameplay.h"
#include "support/game_fixture.h"

namespace testing_support {

inline app::RunOptions GameRun() {
    app::RunOptions options;
    options.width = 1080;
    options.height = 1920;
    options.boot = false;  // Boot() below, so a test can look before the first frame
    return options;
}

class BootFixture : public GameFixture {
  protected:
    BootFixture() : GameFixture(GameRun()) {}

    // Boots and plays `frames` frames, so that "Main" is open and every Start has run.
    void Boot(int frames = 2) {
#if ANTLINE_SERVICE_THREADS
        engine::PlatformServices& services = engine::PlatformServices::Get(world());
        if (!services.threaded()) services.UseThreads({.lockstep = true});
#endif
        content::Boot(world());
        Step(frames);
    }
    game::SceneMaster& director() {
        return *game::SceneMaster::Instance();
    }
    game::Gameplay& gameplay() {
        return *game::Gameplay::Instance;
    }
    // Runs frames until the level scene has been reloaded (a new controller is up).
    bool StepUntilNewLevel(int maxFrames = 10) {
        const engine::Ref<game::Gameplay> old(game::Gameplay::Instance);
        for (int i = 0; i < maxFrames; ++i) {
            Step();
            if (!old && game::Gameplay::Instance) return true;
        }
        return false;
    }
};

}  // namespace testing_support
