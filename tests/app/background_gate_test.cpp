// The desktop window's states as a phone app's: hidden or minimised pauses the game (once)
// and stops the frame loop; shown again resumes it with a fresh clock; a lost focus alone
// reports the pause but keeps playing.
#include "app/background_gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PauseProbe : engine::Component {
    std::vector<bool>* calls = nullptr;
    void OnApplicationPause(bool paused) override { calls->push_back(paused); }
};

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(BackgroundGate, HiddenOrMinimisedPausesOnceAndStopsTheLoopUntilShown) {
    struct Case {
        const char* name;
        Uint8 away, back;
    };
    for (const Case& c : {Case{"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                          Case{"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
        SCOPED_TRACE(c.name);
        engine::World world;
        std::vector<bool> calls;
        engine::GameObject::Create("Probe").AddComponent<PauseProbe>().calls = &calls;
        app::BackgroundGate gate;
        gate.OnEvent(world, WindowEvent(c.away));
        EXPECT_TRUE(gate.suspended());
        gate.OnEvent(world, WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // goes with it
        gate.OnEvent(world, WindowEvent(c.away));
        EXPECT_EQ(calls, std::vector<bool>{true});
        EXPECT_FALSE(gate.TakeResumed());

        gate.OnEvent(world, WindowEvent(c.back));
        EXPECT_FALSE(gate.suspended());
        EXPECT_TRUE(gate.TakeResumed());
        EXPECT_FALSE(gate.TakeResumed()) << "once";
        EXPECT_EQ(calls, std::vector<bool>{true}) << "still without the focus";
        gate.OnEvent(world, WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    }
}

TEST(BackgroundGate, ALostFocusReportsThePauseButKeepsPlaying) {
    engine::World world;
    std::vector<bool> calls;
    engine::GameObject::Create("Probe").AddComponent<PauseProbe>().calls = &calls;
    app::BackgroundGate gate;
    gate.OnEvent(world, WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(gate.suspended());
    gate.OnEvent(world, WindowEvent(SDL_WINDOWEVENT_EXPOSED));  // redrawn: nothing changes
    gate.OnEvent(world, WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(gate.TakeResumed());
}

}  // namespace
