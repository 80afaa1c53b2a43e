/*
 * Keeps a run-wide pointer to the live key icon, and Collect shows that icon and triggers its
 * animation.
 */
#include "game/ui/collect_key_ui.h"

#include "engine/core/game_object.h"

namespace game {

engine::RunLocal<CollectKeyUI*> CollectKeyUI::Instance{nullptr};

void CollectKeyUI::Awake() {
    Instance = this;
    animator = GetComponent<engine::Animator>();
    if (engine::GameObject* a = anim.Get()) a->SetActive(false);
}

void CollectKeyUI::OnDestroy() {
    // A newer instance may have taken the pointer already, and must keep it.
    if (Instance == this) Instance = nullptr;
}

void CollectKeyUI::Collect() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    if (engine::GameObject* icon = anim.Get()) icon->SetActive(true);
    a->SetTrigger("play");
}

}  // namespace game
