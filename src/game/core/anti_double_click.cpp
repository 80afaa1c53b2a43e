#include "game/core/anti_double_click.h"

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace game {

void AntiDoubleClick::Awake() {
    tapGraphic = GetComponent<engine::Graphic>();
    // The tap comes through the element's button, after the button's own listeners
    // were added by the template, so the guarded action has already run for this tap.
    if (engine::Button* b = GetComponent<engine::Button>()) {
        engine::Ref<AntiDoubleClick> self(this);
        b->onClick.AddListener([self] {
            if (AntiDoubleClick* a = self.Get()) a->OnPointerClick();
        });
    }
}

void AntiDoubleClick::OnPointerClick() {
    engine::Graphic* g = tapGraphic.Get();
    if (!g) return;
    timeSinceAnti = antiTime;
    g->raycastTarget = false;
}

void AntiDoubleClick::Update() {
    if (timeSinceAnti <= 0) return;
    timeSinceAnti -= world().time().deltaTime;
    if (timeSinceAnti <= 0)
        if (engine::Graphic* g = tapGraphic.Get()) g->raycastTarget = true;
}

}  // namespace game
