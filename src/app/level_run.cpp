/*
 * Runs one level without a window on an in-memory store, stepping a fixed frame until the win
 * signal or the time bound, then copies the results out of the game's objects. A script that does
 * not parse or a run that does not start returns early with only the error set.
 */
#include "app/level_run.h"

#include <memory>

#include "app/script_player.h"
#include "app/start_run.h"
#include "engine/core/world.h"
#include "engine/platform/input_script.h"
#include "engine/platform/run_report.h"
#include "engine/storage/memory_pref_store.h"
#include "game/level/ant.h"
#include "game/level/free_draw.h"
#include "game/level/gameplay.h"
#include "game/level/key.h"

namespace app {

LevelOutcome PlayLevel(int number, const nlohmann::json& script, double seconds,
                       const LevelObserver& observer, const StoredInts& stored,
                       std::uint64_t seed) {
    LevelOutcome out;
    auto events = engine::ParseInputScriptJson(
        script.is_null() ? nlohmann::json{{"events", nlohmann::json::array()}} : script);
    if (!events) {
        out.error = events.status().message();
        return out;
    }
    RunOptions options;
    options.startLevel = number;
    options.seed = seed;
    auto store = std::make_unique<engine::MemoryPrefStore>();
    // Stored before StartRun takes the store over, so the values are there when the game starts.
    for (const auto& [key, value] : stored) (void)store->SetInt(key, value);
    StartedRun run = StartRun(options, std::move(store));
    if (!run) {
        out.error = run.message;
        return out;
    }
    {
        engine::World& world = *run.world;
        const engine::RunSignals& signals = engine::RunSignals::Of(world);
        app::ScriptPlayer player(std::move(*events));
        constexpr float kStep = 1.0f / 60.0f;
        // The slack stops a time that rounding left just under the bound from running one more
        // frame.
        while (world.time().time + 1e-9 < seconds) {
            // Input due by the end of the coming frame goes in before the step, so that frame
            // already sees it.
            player.ApplyDue(world, world.time().time + kStep * world.time().timeScale);
            world.Step(kStep, kStep);
            if (observer) observer(world);
            // The negative start value marks "not yet", so only the first frame that qualifies
            // sets the time.
            if (out.firstHome < 0 && game::Ant::CollectCount > 0) out.firstHome = world.time().time;
            if (out.keyTime < 0 && game::Key::Holding) out.keyTime = world.time().time;
            if (signals.WasRaised("win")) {
                out.won = true;
                break;
            }
        }
        out.time = world.time().time;
        // Read before the quit is sent, while these borrowed pointers are live; without a
        // controller, playedFile stays empty and walls 0.
        if (game::Gameplay* gp = game::Gameplay::Instance) {
            if (game::Level* level = gp->level()) out.playedFile = level->file;
            if (game::FreeDraw* draw = gp->GetFreeDraw()) out.walls = draw->stats.walls;
        }
        out.home = game::Ant::CollectCount;
        out.keyTaken = game::Key::Holding;
        out.ants = *game::Ant::stats;
        out.problems = player.problems();
        world.SendApplicationQuit();
    }
    return out;
}

}  // namespace app
