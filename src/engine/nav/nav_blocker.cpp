#include "engine/nav/nav_blocker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/list_util.h"
#include "engine/nav/nav_surface.h"

namespace engine {
namespace {

// A hair past the grown footprint, so a pushed agent is out and stays out.
constexpr float kClearance = 0.01f;

struct Footprint {
    Vector3 c;          // centre on the footprint's mid height
    Vector3 ax, az;     // unit axes in xz (box)
    float hx, hz;       // half extents (box), or the radius in hx (cylinder)
    float bottom, top;  // world heights
};

Footprint Measure(const NavBlocker& b) {
    const Transform& t = b.transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    Footprint f;
    f.c = t.TransformPoint(b.center);
    const float halfHeight = b.size.y * scale.y * 0.5f;
    f.bottom = f.c.y - halfHeight;
    f.top = f.c.y + halfHeight;
    Vector3 x = t.right(), z = t.forward();
    x.y = 0;
    z.y = 0;
    f.ax = glm::length(x) > 1e-6f ? glm::normalize(x) : kRight;
    f.az = glm::length(z) > 1e-6f ? glm::normalize(z) : kForward;
    if (b.shape == NavBlocker::Shape::Cylinder) {
        f.hx = f.hz = b.size.x * std::max(scale.x, scale.z) * 0.5f;
    } else {
        f.hx = b.size.x * scale.x * 0.5f;
        f.hz = b.size.z * scale.z * 0.5f;
    }
    return f;
}

bool MeetsHeight(const Footprint& f, const Vector3& p, float height) {
    return p.y <= f.top && p.y + height >= f.bottom;
}

}  // namespace

bool NavBlocker::Overlaps(const Vector3& position, float radius, float height,
                          Vector3* exit) const {
    const Footprint f = Measure(*this);
    if (!MeetsHeight(f, position, height)) return false;
    Vector3 d = position - f.c;
    d.y = 0;
    if (shape == Shape::Cylinder) {
        const float reach = f.hx + radius;
        const float dist = glm::length(d);
        if (dist >= reach) return false;
        if (exit) {
            const Vector3 dir = dist > 1e-5f ? d / dist : f.ax;
            *exit = dir * (reach - dist + kClearance);
        }
        return true;
    }
    const float u = glm::dot(d, f.ax), v = glm::dot(d, f.az);
    const float px = f.hx + radius - std::fabs(u), pz = f.hz + radius - std::fabs(v);
    if (px <= 0 || pz <= 0) return false;
    if (exit) {
        if (px < pz)
            *exit = f.ax * ((u < 0 ? -1.0f : 1.0f) * (px + kClearance));
        else
            *exit = f.az * ((v < 0 ? -1.0f : 1.0f) * (pz + kClearance));
    }
    return true;
}

std::vector<Vector3> NavBlocker::ExitPoints(const Vector3& position, float radius) const {
    const Footprint f = Measure(*this);
    Vector3 d = position - f.c;
    d.y = 0;
    std::vector<std::pair<float, Vector3>> out;
    const Vector3 ground{position.x, position.y, position.z};
    if (shape == Shape::Cylinder) {
        const float reach = f.hx + radius + kClearance;
        const float dist = glm::length(d);
        const Vector3 dir = dist > 1e-5f ? d / dist : f.ax;
        // Round the circle from the nearest way out to the farthest.
        for (int k = 0; k < 8; ++k) {
            const float a = 0.7853982f * static_cast<float>((k + 1) / 2) * (k % 2 ? 1.0f : -1.0f);
            const Vector3 r{dir.x * std::cos(a) - dir.z * std::sin(a), 0,
                            dir.x * std::sin(a) + dir.z * std::cos(a)};
            const Vector3 p = Vector3(f.c.x, position.y, f.c.z) + r * reach;
            out.push_back({static_cast<float>(k), p});
        }
    } else {
        const float u = glm::dot(d, f.ax), v = glm::dot(d, f.az);
        const float gx = f.hx + radius + kClearance, gz = f.hz + radius + kClearance;
        const Vector3 base = ground - f.ax * u - f.az * v;  // the centre at the agent's height
        out.push_back({gx - u, base + f.ax * gx + f.az * v});
        out.push_back({gx + u, base - f.ax * gx + f.az * v});
        out.push_back({gz - v, base + f.az * gz + f.ax * u});
        out.push_back({gz + v, base - f.az * gz + f.ax * u});
        std::sort(out.begin(), out.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    std::vector<Vector3> points;
    for (const auto& [cost, p] : out) points.push_back(p);
    return points;
}

void NavBlocker::OnEnable() {
    world().GetOrAddSystem<NavBlockerSystem>().Add(this);
}

void NavBlocker::OnDisable() {
    if (auto* sys = world().GetSystem<NavBlockerSystem>()) sys->Remove(this);
}

void NavBlockerSystem::Add(NavBlocker* b) {
    AddUnique(blockers_, b);
}

void NavBlockerSystem::Remove(NavBlocker* b) {
    EraseValue(blockers_, b);
}

void NavBlockerSystem::Resolve(NavAgent& agent) {
    for (NavBlocker* b : blockers_) {
        Vector3 exit{0};
        if (!b->Overlaps(agent.transform().position(), agent.radius, agent.height, &exit)) continue;
        pushes_++;
        agent.Move(exit);
        if (!b->Overlaps(agent.transform().position(), agent.radius, agent.height, nullptr))
            continue;
        // A wall held it in: out on another side, where there is surface.
        for (const Vector3& p : b->ExitPoints(agent.transform().position(), agent.radius)) {
            if (!agent.Warp(p)) continue;
            if (!b->Overlaps(agent.transform().position(), agent.radius, agent.height, nullptr)) {
                squeezes_++;
                break;
            }
        }
    }
}

void NavBlockerSystem::LateUpdate(World& world) {
    if (blockers_.empty()) return;
    NavSystem* nav = world.GetSystem<NavSystem>();
    if (!nav) return;
    for (NavAgent* a : nav->agents())
        if (a->isOnNavMesh()) Resolve(*a);
}

}  // namespace engine
