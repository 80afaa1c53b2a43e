#pragma once
// CanvasGroup: alpha and interaction switches for an interface sub-tree.
//
// The effective alpha of a widget is the product of the alphas of every enabled group on
// its object and its ancestors, up to and including the first group with
// ignoreParentGroups. A group with interactable false makes every button below it
// non-interactable; one with blocksRaycasts false makes every widget below it
// transparent to presses. A disabled CanvasGroup component counts as absent.

#include "engine/core/component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace engine
