/*
 * Steps the registered players in list order, once per pass. Unregistering only empties a slot,
 * and the end of the pass compacts the list.
 */
#include "engine/ui/animator_system.h"

#include <algorithm>

namespace engine {

void AnimatorSystem::Register(AnimationPlayer& player) {
    const Ref<AnimationPlayer> ref(&player);
    if (std::find(players_.begin(), players_.end(), ref) == players_.end()) players_.push_back(ref);
}

void AnimatorSystem::Unregister(AnimationPlayer& player) {
    // The slot is emptied rather than erased, so a call made from inside a player's step does not
    // shift the entries AfterUpdate is still indexing.
    for (auto& r : players_)
        if (r.id() == player.id()) r.Reset();
}

size_t AnimatorSystem::playerCount() const {
    return static_cast<size_t>(
        std::count_if(players_.begin(), players_.end(), [](const auto& r) { return bool(r); }));
}

void AnimatorSystem::AfterUpdate(World& world) {
    // Players enabled during the pass start in the next frame.
    const size_t n = players_.size();
    // By index, since a Register during a step may reallocate players_.
    for (size_t i = 0; i < n; ++i) {
        AnimationPlayer* p = players_[i].Get();
        if (!p || !p->isActiveAndEnabled()) continue;
        p->StepAnimation(p->unscaledTime ? world.time().unscaledDeltaTime : world.time().deltaTime);
    }
    std::erase_if(players_, [](const Ref<AnimationPlayer>& r) { return !r; });
}

}  // namespace engine
