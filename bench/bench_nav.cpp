// Navigation costs on one arena (10 x 10 floor around the exit hole, four obstacles) with
// walls from one seeded stroke:
// - BM_NavFullBake/<walls>: a full bake of the arena with that many wall segments;
// - BM_NavWallPointUpdate/<walls>: adding one wall point (a 0.5-long, 0.2-wide segment)
//   to a surface that already holds that many, and bringing the surface up to date;
// - BM_NavStroke100: a whole 100-point stroke drawn on the bare arena, one update per
//   point, reporting the p95 and the first and last point's cost next to a full bake of
//   the finished stroke measured in the same run;
// - BM_NavCrowdUpdate/<agents>: one 60 Hz crowd step with that many ants wandering.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/nav/nav_arena.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"

namespace {

using engine::NavMesh;
using engine::NavWallBox;

constexpr std::uint32_t STROKE_SEED = 2024;
constexpr int UPDATE_BATCH = 25;  // points added to one surface before it is made afresh

const std::vector<NavWallBox>& StrokeWalls() {
    static const std::vector<NavWallBox> walls =
        engine::nav_test::Walls(engine::nav_test::Stroke(STROKE_SEED, 100 + UPDATE_BATCH + 1));
    return walls;
}

const engine::NavGeometry& ArenaGeometry() {
    static const engine::NavGeometry arena = engine::nav_test::Arena();
    return arena;
}

std::unique_ptr<NavMesh> BakedWith(int walls) {
    auto mesh = std::make_unique<NavMesh>();
    for (int i = 0; i < walls; ++i) mesh->AddWallBox(StrokeWalls()[static_cast<std::size_t>(i)]);
    if (!mesh->Bake(ArenaGeometry()).ok()) std::abort();
    return mesh;
}

double Micros(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i =
        std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

void BM_NavFullBake(benchmark::State& state) {
    auto mesh = BakedWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::Status s = mesh->FullRebuild();
        if (!s) state.SkipWithError(s.message().c_str());
    }
}
BENCHMARK(BM_NavFullBake)->Arg(0)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_NavWallPointUpdate(benchmark::State& state) {
    const int walls = static_cast<int>(state.range(0));
    auto mesh = BakedWith(walls);
    int next = walls;
    for (auto _ : state) {
        if (next == walls + UPDATE_BATCH) {
            state.PauseTiming();
            mesh = BakedWith(walls);
            next = walls;
            state.ResumeTiming();
        }
        mesh->AddWallBox(StrokeWalls()[static_cast<std::size_t>(next++)]);
        engine::Status s = mesh->Update();
        if (!s) state.SkipWithError(s.message().c_str());
    }
}
BENCHMARK(BM_NavWallPointUpdate)->Arg(0)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_NavStroke100(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> all, first, last, firstTen, lastTen, fullBakes;
    for (auto _ : state) {
        state.PauseTiming();
        auto mesh = BakedWith(0);
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) {
            const Clock::time_point t0 = Clock::now();
            mesh->AddWallBox(StrokeWalls()[static_cast<std::size_t>(i)]);
            engine::Status s = mesh->Update();
            const double us = Micros(Clock::now() - t0);
            if (!s) state.SkipWithError(s.message().c_str());
            all.push_back(us);
            if (i == 0) first.push_back(us);
            if (i == 99) last.push_back(us);
            if (i < 10) firstTen.push_back(us);
            if (i >= 90) lastTen.push_back(us);
        }
        state.PauseTiming();
        const Clock::time_point t0 = Clock::now();
        mesh->FullRebuild();
        fullBakes.push_back(Micros(Clock::now() - t0));
        state.ResumeTiming();
    }
    const double p95 = Percentile(all, 0.95);
    const double full = Percentile(fullBakes, 0.5);
    state.counters["p50_us"] = Percentile(all, 0.5);
    state.counters["p95_us"] = p95;
    state.counters["point1_us"] = Percentile(first, 0.5);
    state.counters["point100_us"] = Percentile(last, 0.5);
    state.counters["first10_us"] = Percentile(firstTen, 0.5);
    state.counters["last10_us"] = Percentile(lastTen, 0.5);
    state.counters["fullBake100_us"] = full;
    state.counters["full_over_p95"] = full / p95;
    state.counters["point100_over_point1"] = Percentile(last, 0.5) / Percentile(first, 0.5);
}
BENCHMARK(BM_NavStroke100)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_NavCrowdUpdate(benchmark::State& state) {
    auto mesh = BakedWith(20);
    engine::NavCrowd crowd(*mesh);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto random01 = [&] { return unit(rng); };
    std::vector<engine::NavAgentId> ants;
    for (int i = 0; i < state.range(0); ++i) {
        auto id = crowd.AddAgent(*mesh->RandomPoint(random01));
        if (!id.ok()) std::abort();
        ants.push_back(*id);
        crowd.SetDestination(*id, *mesh->RandomPoint(random01));
    }
    for (int i = 0; i < 60; ++i) crowd.Update(1.0f / 60.0f);  // paths settle
    for (auto _ : state) {
        crowd.Update(1.0f / 60.0f);
        for (engine::NavAgentId id : ants)
            if (crowd.RemainingDistance(id) < 0.5f)
                crowd.SetDestination(id, *mesh->RandomPoint(random01));
    }
}
BENCHMARK(BM_NavCrowdUpdate)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
