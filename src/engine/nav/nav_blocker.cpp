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

int NavBlocker::AroundSense(const Vector3& position, const Vector3& exit,
                            const Vector3& heading) const {
    const Footprint f = Measure(*this);
    const Vector3 n = glm::normalize(Vector3(exit.x, 0, exit.z));
    const Vector3 tangent = Tangent(n, 1);
    // A box: towards the nearer end of the side it met (its path may lean the other way,
    // to a goal behind the middle of the side, and would keep it there).
    const Vector3 d = position - f.c;
    const float along = glm::dot(Vector3(d.x, 0, d.z), tangent);
    if (shape == Shape::Box && std::fabs(along) > 1e-3f) return along > 0 ? 1 : -1;
    // A circle has no nearer end: the way its path leans, else either way.
    return glm::dot(Vector3(heading.x, 0, heading.z), tangent) >= 0 ? 1 : -1;
}

Vector3 NavBlocker::Tangent(const Vector3& outward, int sense) {
    return Vector3(-outward.z, 0, outward.x) * static_cast<float>(sense);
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
        // Round the circle from the nearest way out, no further than a quarter turn: a
        // way out on the far side would let the agent through the blocker.
        for (int k = 0; k < 5; ++k) {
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
        // Opposite sides in pairs: +x, -x, +z, -z.
        out.push_back({gx - u, base + f.ax * gx + f.az * v});
        out.push_back({gx + u, base - f.ax * gx + f.az * v});
        out.push_back({gz - v, base + f.az * gz + f.ax * u});
        out.push_back({gz + v, base - f.az * gz + f.ax * u});
        // The side opposite the nearest is the way through, never a way out.
        const auto nearest = std::min_element(
            out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        out.erase(out.begin() + ((nearest - out.begin()) ^ 1));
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

bool NavBlockerSystem::InsideAny(const NavAgent& agent) const {
    for (const NavBlocker* b : blockers_)
        if (b->Overlaps(agent.transform().position(), agent.radius, agent.height, nullptr))
            return true;
    return false;
}

void NavBlockerSystem::Resolve(NavAgent& agent, float dt) {
    const double now = now_;
    // A push out of one blocker may land in another close by: a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        bool moved = false;
        for (NavBlocker* b : blockers_) {
            Vector3 exit{0};
            if (!b->Overlaps(agent.transform().position(), agent.radius, agent.height, &exit))
                continue;
            moved = true;
            pushes_++;
            // Walking into it: the step it wanted goes along the side instead, round it,
            // the same way round for as long as it keeps meeting this blocker.
            const Vector3 wanted = agent.desiredVelocity();
            if (round == 0 && glm::dot(Vector3(wanted.x, 0, wanted.z), exit) < 0) {
                Contact& c = contacts_[agent.id()];
                if (c.blocker != b || now - c.time > CONTACT_MEMORY)
                    c = {Ref<NavBlocker>(b),
                         b->AroundSense(agent.transform().position(), exit, wanted), now};
                c.time = now;
                const Vector3 n = glm::normalize(Vector3(exit.x, 0, exit.z));
                const Vector3 along = NavBlocker::Tangent(n, c.sense);
                const float step = glm::length(Vector3(wanted.x, 0, wanted.z)) * dt;
                const Vector3 before = agent.transform().position();
                agent.Move(exit + along * step);
                // A wall or the floor's edge on that side: next time round the other way.
                if (glm::dot(agent.transform().position() - before, along) < 0.3f * step)
                    c.sense = -c.sense;
                continue;
            }
            agent.Move(exit);
        }
        if (!moved) return;
    }
    if (!InsideAny(agent)) return;
    // Held in by a wall, or between two blockers: out on another side of one of them,
    // where there is surface and no blocker.
    for (NavBlocker* b : blockers_) {
        if (!b->Overlaps(agent.transform().position(), agent.radius, agent.height, nullptr))
            continue;
        for (const Vector3& p : b->ExitPoints(agent.transform().position(), agent.radius)) {
            const Vector3 before = agent.transform().position();
            if (!agent.Warp(p)) continue;
            if (!InsideAny(agent)) {
                squeezes_++;
                return;
            }
            agent.Warp(before);
        }
    }
}

void NavBlockerSystem::LateUpdate(World& world) {
    if (blockers_.empty()) return;
    NavSystem* nav = world.GetSystem<NavSystem>();
    if (!nav) return;
    const float dt = world.time().deltaTime;
    now_ = world.time().time;
    for (NavAgent* a : nav->agents())
        if (a->isOnNavMesh()) Resolve(*a, dt);
    // Forget contacts long over (agents gone, blockers passed).
    for (auto it = contacts_.begin(); it != contacts_.end();)
        it = now_ - it->second.time > CONTACT_MEMORY ? contacts_.erase(it) : std::next(it);
}

}  // namespace engine
