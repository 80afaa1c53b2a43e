// Physics step with a level's worth of ants, and the queries the game makes.
//
// BM_AntStep/N: N kinematic capsule ants walking circles on a floor with 3 triggers (food,
// key, spike) and a few wall meshes; one iteration = move every ant + one 0.02 s step.
// The variants show what the set-up choices cost: ants made triggers themselves (so each
// one pairs with the floor), and that with the ants' self-collision left on.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics/physics_world.h"

namespace {

using namespace engine;

constexpr int GROUND = 8;
constexpr int FOOD = 9;
constexpr int CHARACTER = 10;
constexpr int WALL = 11;
constexpr float DT = 0.02f;

// A wall of `segments` straight pieces along a zig-zag, 0.2 wide and 1 high, as the
// line drawer makes them: 8 triangles per piece (two sides, top, and the joint faces).
MeshShape Wall(int segments, const Vector3& start) {
    MeshShape m;
    Vector3 at = start;
    for (int i = 0; i < segments; ++i) {
        const Vector3 next = at + Vector3(0.5f, 0, (i % 2 ? 0.2f : -0.2f));
        const Vector3 side(0, 0, 0.1f);
        const uint32_t base = uint32_t(m.vertices.size());
        for (const Vector3& p : {at, next}) {
            m.vertices.push_back(p - side);
            m.vertices.push_back(p + side);
            m.vertices.push_back(p - side + Vector3(0, 1, 0));
            m.vertices.push_back(p + side + Vector3(0, 1, 0));
        }
        const uint32_t quads[4][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {2, 6, 7, 3}, {0, 2, 3, 1}};
        for (const auto& q : quads) {
            for (uint32_t k : {q[0], q[1], q[2], q[0], q[2], q[3]}) m.indices.push_back(base + k);
        }
        at = next;
    }
    return m;
}

struct AntLevel {
    enum class Ants { Solid, Triggers, SolidCollidingWithEachOther };

    PhysicsWorld world;
    std::vector<ColliderId> ants;
    float time = 0;
    size_t events = 0;

    AntLevel(int antCount, Ants kind) {
        if (kind != Ants::SolidCollidingWithEachOther) {
            world.IgnoreLayerCollision(CHARACTER, CHARACTER);
        }
        ColliderDesc floor;
        floor.shape = BoxShape{{20, 0.5f, 20}};
        floor.pose.position = {0, -0.5f, 0};
        floor.layer = GROUND;
        (void)world.CreateCollider(floor);
        const Vector3 triggers[] = {{6, 0.5f, 0}, {-4, 0.5f, 4}, {0, 0.5f, -7}};
        for (const Vector3& at : triggers) {
            ColliderDesc t;
            t.shape = BoxShape{{1, 0.5f, 1}};
            t.pose.position = at;
            t.isTrigger = true;
            t.layer = FOOD;
            (void)world.CreateCollider(t);
        }
        for (int w = 0; w < 4; ++w) {
            ColliderDesc wall;
            wall.shape = Wall(30, {-8.0f + 4.0f * w, 0, 10.0f - 5.0f * w});
            wall.layer = WALL;
            (void)world.CreateCollider(wall);
        }
        for (int i = 0; i < antCount; ++i) {
            ColliderDesc a;
            a.shape = CapsuleShape{0.1f, 0.4f, 1};
            a.layer = CHARACTER;
            a.isTrigger = kind == Ants::Triggers;
            a.body.type = BodyType::Kinematic;
            a.pose.position = AntPosition(i, 0);
            ants.push_back(*world.CreateCollider(a));
        }
    }

    // Ants walk circles of radii 2..10 around the hole at the origin, 2 units/s.
    static Vector3 AntPosition(int i, float t) {
        const float radius = 2.0f + float(i % 17) * 0.5f;
        const float angle = float(i) * 0.7f + t * 2.0f / radius;
        return {radius * std::cos(angle), 0.2f, radius * std::sin(angle)};
    }

    void Step() {
        time += DT;
        for (size_t i = 0; i < ants.size(); ++i) {
            Pose p = world.GetPose(ants[i]);
            p.position = AntPosition(int(i), time);
            world.SetPose(ants[i], p);
        }
        const PhysicsEvents& e = world.Step(DT);
        events += e.triggerEnters.size() + e.triggerExits.size();
    }
};

void RunAnts(benchmark::State& state, AntLevel::Ants kind) {
    AntLevel level(int(state.range(0)), kind);
    for (int i = 0; i < 50; ++i) level.Step();  // settle the broadphase
    level.events = 0;
    for (auto _ : state) level.Step();
    state.counters["trigger_events_per_step"] =
        benchmark::Counter(double(level.events) / double(state.iterations()));
}

void BM_AntStep(benchmark::State& state) {
    RunAnts(state, AntLevel::Ants::Solid);
}
void BM_AntStepAntsAreTriggers(benchmark::State& state) {
    RunAnts(state, AntLevel::Ants::Triggers);
}
void BM_AntStepAntsCollideWithEachOther(benchmark::State& state) {
    RunAnts(state, AntLevel::Ants::SolidCollidingWithEachOther);
}
BENCHMARK(BM_AntStep)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AntStepAntsAreTriggers)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AntStepAntsCollideWithEachOther)->Arg(300)->Unit(benchmark::kMicrosecond);

// The line drawer's pointer ray: from the camera down onto the ground, past 300 ants.
void BM_PointerRaycast(benchmark::State& state) {
    AntLevel level(300, AntLevel::Ants::Solid);
    level.Step();
    const LayerMask draw = LayerMask::Of(GROUND) | LayerMask::Of(FOOD);
    float x = -5;
    for (auto _ : state) {
        x = x > 5 ? -5 : x + 0.01f;
        benchmark::DoNotOptimize(level.world.Raycast({x, 20, -10}, {0, -1, 0.5f}, 100, draw));
    }
}
BENCHMARK(BM_PointerRaycast);

// One moving step of the surface-walking spider: 24 sphere probes of radius 0.01.
void BM_SpiderProbes(benchmark::State& state) {
    AntLevel level(300, AntLevel::Ants::Solid);
    level.Step();
    for (auto _ : state) {
        for (int i = 0; i < 24; ++i) {
            const float a = float(i) * 0.2618f;
            const Vector3 dir(0.2f * std::cos(a), -1, 0.2f * std::sin(a));
            benchmark::DoNotOptimize(level.world.SphereCast({3, 0.5f, 3}, 0.01f, dir, 1.0f));
        }
    }
}
BENCHMARK(BM_SpiderProbes)->Unit(benchmark::kMicrosecond);

// A growing wall: the line drawer replaces the wall's mesh after every new point.
void BM_WallMeshRebuild(benchmark::State& state) {
    AntLevel level(300, AntLevel::Ants::Solid);
    ColliderDesc d;
    d.shape = Wall(1, {0, 0, 0});
    d.layer = WALL;
    const ColliderId wall = *level.world.CreateCollider(d);
    const MeshShape mesh = Wall(int(state.range(0)), {-10, 0, 0});
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.world.SetShape(wall, mesh));
    }
    state.counters["triangles"] = double(mesh.indices.size() / 3);
}
BENCHMARK(BM_WallMeshRebuild)->Arg(20)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
