/*
 * Folds the settings of the enabled groups from an object up to the root in one shared walk, whose
 * callback returns false to stop early. With no group met, the starting values stand: alpha 1,
 * interaction and raycasts allowed.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {
namespace {

// Walks the enabled groups from `object` up, stopping after one that ignores its parents.
template <class Fn>
void ForEachGroup(const GameObject& object, Fn fn) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
        // A disabled group's ignoreParentGroups has no effect either.
        if (!g || !g->enabled()) continue;
        if (!fn(*g) || g->ignoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    // The assigned value is also the callback's result, so the first group that forbids
    // interaction ends the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
