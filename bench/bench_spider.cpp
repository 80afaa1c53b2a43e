// One physics step of the spider walking: its input move and the two probe rings
// (24 sphere casts with the defaults) against a floor, a block and a drawn-wall-like
// slab, the spider half way up the block's side.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "app/start_run.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/level/spider_controller.h"

namespace {

using namespace engine;

void Box(Vector3 at, Vector3 size) {
    GameObject& go = GameObject::Create("Box");
    go.transform().localPosition = at;
    go.transform().localScale = size;
    go.AddComponent<BoxCollider>();
}

void BM_SpiderStep(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    {
        app::RunOptions options;
        options.content = false;
        options.boot = false;
        app::StartedRun run = app::StartRun(options);
        if (!run) {
            std::fprintf(stderr, "bench: the run did not start: %s\n", run.message.c_str());
            std::exit(1);
        }
        World& world = *run.world;
        Box({0, -0.5f, 0}, {10, 1, 10});
        Box({0, 0.3f, 1.5f}, {3, 0.6f, 1});
        Box({2, 0.15f, -1}, {0.2f, 0.3f, 3});
        GameObject& go = GameObject::Create("Spider");
        go.transform().localPosition = {0, 0, 0.8f};
        auto& spider = go.AddComponent<game::SpiderController>();
        world.Step(0.02f, 0.02f);
        world.input().SetAxis("Vertical", 1);
        for (int i = 0; i < 30; ++i) world.Step(0.02f, 0.02f);  // onto the block's side
        int64_t casts = 0;
        for (auto _ : state) {
            spider.FixedUpdate();
            casts += 2 * 4 + 2 * spider.raysNb;
            // Keep it in the same place so every step probes the same corner.
            go.transform().SetPosition(spider.lastPosition);
        }
        state.counters["casts/step"] = 2 * 4 + 2 * spider.raysNb;
        state.SetItemsProcessed(casts);
    }
}
BENCHMARK(BM_SpiderStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
