#include "game/level/hole.h"

#include "game/core/play_boosts.h"
#include "game/level/ant.h"
#include "game/level/ant_pace.h"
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
        // At the speed upgrade's pace the whole walk is played faster, the releases too.
        co_await engine::wait::Seconds(spawnRate / PlayBoosts::Current().antSpeed);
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
    // The copy walks at the pace of the player's speed upgrade. It takes the template's
    // motion as it joins the surface, so the template carries that pace for the moment
    // of the copy.
    const AntPace base = AntPace::Of(*original);
    base.Faster(PlayBoosts::Current().antSpeed).ApplyTo(*original);
    engine::GameObject& copy = world().Instantiate(original->gameObject(), &gp->transform());
    base.ApplyTo(*original);
    copy.transform().SetPosition(at);
    copy.transform().SetRotation(engine::LookRotation(transform().forward()));
    Ant::stats->released++;
}

}  // namespace game
