// One full frame of a level with many wandering ants: crowd, physics, triggers and the
// game's components, without rendering.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/start_run.h"
#include "content/hazard_prefabs.h"
#include "content/layers.h"
#include "content/level_builder.h"
#include "content/level_stage.h"
#include "content/prefabs.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/core/game_manager.h"
#include "game/level/ant.h"
#include "game/level/food.h"
#include "game/level/free_draw.h"
#include "game/level/gameplay.h"
#include "game/level/hole.h"

namespace {

using namespace engine;

// A run with the game's layers and shared templates and start-up counted as done, so a
// hand-placed level scene plays without "Main".
std::unique_ptr<World> StartBenchRun(std::uint64_t seed) {
    app::RunOptions options;
    options.seed = seed;
    options.content = false;
    options.boot = false;
    app::StartedRun run = app::StartRun(options);
    if (!run) {
        std::fprintf(stderr, "bench: the run did not start: %s\n", run.message.c_str());
        std::exit(1);
    }
    content::RegisterLayers(*run.world);
    content::RegisterPrefabs(*run.world);
    game::GameManager::Initialized = true;
    return std::move(run.world);
}

// The four moving hazards of the hazard variant: two tweened patrols across the ants'
// lines, a block patrolling through its body, and a spinning bar in the middle.
void AddMovingHazards(World& world) {
    GameObject* level = world.Find("Gameplay/Level");
    if (!level) return;
    world.BeginConstruction(level->scene());
    content::PatrolDesign across;
    across.position = {-3.5f, -1};
    across.end = {3.5f, -1};
    across.time = 2;
    content::BuildPatrol(*level, across);
    across.position = {3.5f, 1.5f};
    across.end = {-3.5f, 1.5f};
    content::BuildPatrol(*level, across);
    content::PatrolPhysicDesign physic;
    physic.position = {-3, 3};
    physic.end = {3, 3};
    physic.speed = 3;
    content::BuildPatrolPhysic(*level, physic);
    content::SpinPhysicDesign bar;
    bar.position = {0, 0.2f};
    content::BuildSpinner(*level, bar);
    world.EndConstruction();
}

void LevelFrame(benchmark::State& state, bool hazards) {
    const int antCount = static_cast<int>(state.range(0));
    Log::SetMinimumLevel(LogLevel::Error);
    {
        const std::unique_ptr<World> run = StartBenchRun(7);
        World& world = *run;
        content::LevelDesign design;
        design.path = "bench";
        design.foodPosition = {4.2f, 4.2f};  // out of the ants' way: they keep wandering
        design.foodPieces = 30;
        // Quick holes, so the crowd fills up fast; ants beyond the count are not released.
        for (int i = 0; i < 4; ++i)
            design.holes.push_back({{-3.0f + 2.0f * i, -2.5f}, 45.0f * i, 0.02f});
        content::RegisterHandPlacedLevelScene(world, "BenchLevel", design);
        world.LoadScene("BenchLevel");
        world.FlushSceneChanges();
        if (hazards) AddMovingHazards(world);
        // No ant ever finds the food: they all keep wandering.
        for (game::Food* f : world.FindObjectsOfType<game::Food>())
            if (auto* c = f->GetComponent<engine::Collider>()) c->SetEnabled(false);
        // Release until the count is reached, then stop the holes.
        while (game::Ant::stats->released < antCount) world.Step(1.0f / 60, 1.0f / 60);
        for (game::Hole* h : world.FindObjectsOfType<game::Hole>())
            h->gameObject().SetActive(false);
        // Keep every ant alive and wandering, whatever it meets.
        for (game::Ant* a : world.FindObjectsOfType<game::Ant>()) a->lifeTime = -1e9f;
        for (int i = 0; i < 60; ++i) world.Step(1.0f / 60, 1.0f / 60);
        for (auto _ : state) world.Step(1.0f / 60, 1.0f / 60);
        int active = 0;
        for (game::Ant* a : world.FindObjectsOfType<game::Ant>()) (void)a, active++;
        state.counters["ants"] = active;
    }
}
void BM_LevelFrame(benchmark::State& state) {
    LevelFrame(state, false);
}
BENCHMARK(BM_LevelFrame)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// The same frame with four moving hazards that the ants walk round (engine::NavBlocker):
// compare with BM_LevelFrame at the same count.
void BM_LevelFrameHazards(benchmark::State& state) {
    LevelFrame(state, true);
}
BENCHMARK(BM_LevelFrameHazards)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// One point added to a stroke through the wall drawer, as a finger adds it: the wall
// mesh grows and the navigation surface takes the new segment in. `walls` segments are
// drawn before timing starts.
void BM_FreeDrawPoint(benchmark::State& state) {
    const int walls = static_cast<int>(state.range(0));
    Log::SetMinimumLevel(LogLevel::Error);
    {
        const std::unique_ptr<World> run = StartBenchRun(1);
        World& world = *run;
        content::LevelDesign design;
        design.path = "bench";
        design.holes.push_back({{-4, -4}, 0, 30.0f});
        content::RegisterHandPlacedLevelScene(world, "BenchDraw", design);
        world.LoadScene("BenchDraw");
        world.FlushSceneChanges();
        game::FreeDraw& draw = *game::Gameplay::Instance->GetFreeDraw();
        // Rows of short strokes, ten segments each, across the arena.
        int drawn = 0;
        for (int row = 0; drawn < walls; ++row) {
            const float z = -3.5f + 0.7f * static_cast<float>(row % 10);
            const float x0 = row < 10 ? -4.0f : 0.5f;
            draw.StartLine({x0 + 0.1f, 0, z});
            for (int i = 0; i <= 10 && drawn < walls; ++i, ++drawn)
                draw.AddPoint({x0 + 0.35f * i, 0, z});
            draw.line.Reset();
        }
        // The timed stroke runs up the free column at x = 4.2.
        draw.StartLine({4.3f, 0, -4});
        draw.AddPoint({4.2f, 0, -4});
        float z = -4;
        for (auto _ : state) {
            z += 0.55f;
            draw.AddPoint({4.2f, 0, z});
        }
        state.counters["walls"] = walls;
    }
}
BENCHMARK(BM_FreeDrawPoint)
    ->Arg(0)
    ->Arg(20)
    ->Arg(100)
    ->Iterations(14)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
