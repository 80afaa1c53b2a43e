/*
 * Builds one endlessly repeating two-leg tween at start and leaves the motion to it.
 */
#include "game/level/patrol.h"

#include "engine/tween/tweens.h"

namespace game {

void Patrol::Start() {
    engine::Transform* m = move.Get();
    if (!m) return;
    const engine::Vector3 home = transform().localPosition;
    // Each loop restarts from home, so the object is put there first; otherwise its first loop
    // would begin elsewhere.
    m->localPosition = home;
    mySequence = engine::Tweens::NewSequence();
    mySequence.Append(engine::Tweens::LocalMove(*m, end, time).SetEase(ease).SetDelay(sleep))
        .Append(engine::Tweens::LocalMove(*m, home, time).SetEase(ease).SetDelay(sleep))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetEase(ease)
        .SetTarget(engine::Ref<engine::Object>(this));
    if (delay > 0) mySequence.SetDelay(delay);
}

}  // namespace game
