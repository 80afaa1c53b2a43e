#pragma once
// Shared by the navigation tests and bench/bench_nav.cpp: a level-like arena (a 10 x 10
// floor of four pieces around the exit hole, a few obstacles) and seeded finger strokes.

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/nav/nav_geometry.h"

namespace engine::nav_test {

struct FloorLayout {
    float width = 10;
    float depth = 10;
    Vector2 hole{0, 0};      // centre of the gap (x, z)
    Vector2 holeHalf{1, 1};  // half width, half depth of the gap
};

// The four floor pieces laid around the hole the way the level's ground lays them out;
// unit-thick boxes whose tops are at y = 0. Pieces of zero size are left out.
inline NavGeometry Floor(const FloorLayout& f = {}) {
    NavGeometry g;
    const float w = f.width, d = f.depth, hx = f.hole.x, hz = f.hole.y;
    const float wx = f.holeHalf.x, wz = f.holeHalf.y;
    auto mid = [](float a, float b) { return a + 0.5f * (b - a); };
    auto piece = [&](float sx, float sz, float px, float pz) {
        if (sx > 1e-4f && sz > 1e-4f) g.AddBox({px, -0.5f, pz}, {sx * 0.5f, 0.5f, sz * 0.5f});
    };
    piece(hx - wx + w / 2, d, mid(-w / 2, hx - wx), 0);
    piece(w / 2 - hx - wx, d, mid(w / 2, hx + wx), 0);
    piece(2 * wx, d / 2 - hz - wz, hx, mid(d / 2, hz + wz));
    piece(2 * wx, std::abs(wz - d / 2 - hz), hx, mid(-d / 2, hz - wz));
    return g;
}

// The floor plus static obstacles: three boxes (one turned) and a cylinder.
inline NavGeometry Arena() {
    NavGeometry g = Floor();
    g.AddBox({3.0f, 0.5f, 3.0f}, {0.5f, 0.5f, 0.5f});
    g.AddBox({-3.0f, 0.5f, -2.0f}, {0.8f, 0.5f, 0.3f}, 0.5f);
    g.AddBox({2.5f, 0.25f, -3.0f}, {0.3f, 0.25f, 1.0f});
    g.AddCylinder({-3.0f, 0.0f, 3.0f}, 0.5f, 1.0f);
    return g;
}

// A finger stroke: points `step` apart on the floor (y = 0), wandering with smooth turns
// and turning back towards the middle near the arena's edge.
inline std::vector<Vector3> Stroke(std::uint32_t seed, int points, float step = 0.5f,
                                   float halfArena = 4.5f) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Vector3 p((unit(rng) * 2 - 1) * (halfArena - 1), 0, (unit(rng) * 2 - 1) * (halfArena - 1));
    float heading = unit(rng) * 6.2831853f;
    std::vector<Vector3> out{p};
    while (static_cast<int>(out.size()) < points) {
        heading += (unit(rng) - 0.5f) * 1.2f;
        Vector3 next = p + step * Vector3(std::cos(heading), 0, std::sin(heading));
        if (std::abs(next.x) > halfArena || std::abs(next.z) > halfArena) {
            heading = std::atan2(-p.z, -p.x) + (unit(rng) - 0.5f);
            next = p + step * Vector3(std::cos(heading), 0, std::sin(heading));
        }
        out.push_back(next);
        p = next;
    }
    return out;
}

// One wall box per segment of consecutive points, as the line drawer adds them.
inline std::vector<NavWallBox> Walls(const std::vector<Vector3>& points, float width = 0.2f,
                                     float height = 0.5f) {
    std::vector<NavWallBox> walls;
    for (std::size_t i = 1; i < points.size(); ++i)
        walls.push_back(NavWallBox::FromSegment(points[i - 1], points[i], width, height));
    return walls;
}

}  // namespace engine::nav_test
