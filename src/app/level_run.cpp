#include "app/level_run.h"

#include <memory>

#include "app/script_player.h"
#include "content/boot.h"
#include "engine/core/json_record.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/input_script.h"
#include "engine/platform/run_report.h"
#include "engine/storage/memory_pref_store.h"
#include "game/core/profile.h"
#include "game/level/ant.h"
#include "game/level/free_draw.h"
#include "game/level/gameplay.h"

namespace app {

LevelOutcome PlayLevel(int number, const nlohmann::json& script, double seconds,
                       const LevelObserver& observer, const StoredInts& stored) {
    LevelOutcome out;
    auto events = engine::ParseInputScriptJson(
        script.is_null() ? nlohmann::json{{"events", nlohmann::json::array()}} : script);
    if (!events) {
        out.error = events.status().message();
        return out;
    }
    engine::Log::Clear();
    engine::RunSignals::Clear();
    engine::Random::SeedAll(1);
    content::ResetRun();
    {
        engine::World world;
        world.screen().width = 540;
        world.screen().height = 960;
        engine::Application& services = engine::Application::Get(world);
        services.headless = true;
        auto store = std::make_unique<engine::MemoryPrefStore>();
        game::UserData user;
        user.level = number;
        user.firstOpen = false;
        (void)store->SetString(game::Profile::SAVE_NAME, engine::JsonRecord::ToJson(user));
        for (const auto& [key, value] : stored) (void)store->SetInt(key, value);
        services.SetPrefs(std::move(store));
        content::Boot(world);

        app::ScriptPlayer player(std::move(*events));
        constexpr float kStep = 1.0f / 60.0f;
        while (world.time().time + 1e-9 < seconds) {
            player.ApplyDue(world, world.time().time + kStep * world.time().timeScale);
            world.Step(kStep, kStep);
            if (observer) observer(world);
            if (out.firstHome < 0 && game::Ant::CollectCount > 0) out.firstHome = world.time().time;
            if (engine::RunSignals::WasRaised("win")) {
                out.won = true;
                break;
            }
        }
        out.time = world.time().time;
        if (game::Gameplay* gp = game::Gameplay::Instance) {
            if (game::Level* level = gp->level()) out.playedFile = level->file;
            if (game::FreeDraw* draw = gp->GetFreeDraw()) out.walls = draw->stats.walls;
        }
        out.home = game::Ant::CollectCount;
        out.ants = game::Ant::stats;
        out.problems = player.problems();
        world.SendApplicationQuit();
    }
    content::ResetRun();
    return out;
}

}  // namespace app
