#include "game/level/hole.h"

#include "engine/nav/nav_surface.h"
#include "game/core/play_boosts.h"
#include "game/level/ant.h"
#include "game/level/food.h"
#include "game/level/gameplay.h"

namespace game {

void Hole::Start() {
    StartRoutine(Release());
}

engine::Routine Hole::Release() {
    while (true) {
        Gameplay* gp = Gameplay::Instance;
        Food* food = gp ? gp->food() : nullptr;
        if (!food || food->Empty()) co_return;
        if (LiveAnts() < MAX_LIVE_ANTS) ReleaseOne();
        co_await engine::wait::Seconds(spawnRate);
    }
}

int Hole::LiveAnts() {
    const Ant::Stats& s = *Ant::stats;
    return s.released - s.home - s.spike - s.outOfView;
}

void Hole::ReleaseOne() {
    Ant* original = antOriginal.Get();
    Gameplay* gp = Gameplay::Instance;
    if (!original || !gp) return;
    const engine::Vector3 p = transform().position();
    const engine::Vector3 at{p.x, 0, p.z};
    // The template stands where the copy appears, so the copy is created in place.
    original->transform().SetPosition(at);
    // The copy walks at the speed of the player's upgrade; it takes the template's speed
    // as it joins the surface, so the template carries it for the moment of the copy.
    engine::NavAgent* proto = original->agent.Get();
    const float baseSpeed = proto ? proto->speed : 0.0f;
    if (proto) proto->speed = baseSpeed * PlayBoosts::Current().antSpeed;
    engine::GameObject& copy = world().Instantiate(original->gameObject(), &gp->transform());
    if (proto) proto->speed = baseSpeed;
    copy.transform().SetPosition(at);
    copy.transform().SetRotation(engine::LookRotation(transform().forward()));
    Ant::stats->released++;
}

}  // namespace game
