#pragma once
// ToastLayer: draws the platform's toasts over everything, as phones show them: a rounded
// dark chip at the bottom centre, one at a time in the order they were asked for, about
// 2 s for a short toast (3.5 s long), fading in and out. It catches no presses.
// Timing is real time (unscaled).

#include "engine/core/world.h"
#include "engine/platform/toast_service.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace game {

class ToastLayer : public engine::Component {
  public:
    static constexpr float FADE_SECONDS = 0.2f;

    engine::Ref<engine::GameObject> chip;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::CanvasGroup> group;
    float maxChipWidth = 900;  // canvas units; longer texts wrap
    float padding = 56;

    // The toast on screen now, if any.
    bool showing() const { return showing_; }
    const engine::Toast& current() const { return current_; }

    void Awake() override;
    void Update() override;

  private:
    void Begin(engine::Toast toast);
    bool showing_ = false;
    engine::Toast current_;
    float age_ = 0;
};

}  // namespace game
