#pragma once
// Button: a widget that runs its onClick listeners when tapped.
//
// A press on the button's raycast-target graphics (its own or its children's) that is
// released over the same button clicks it, unless the press turned into a drag of a
// scroll view first (see EventSystem). It clicks only while interactable: the field
// set, the component enabled, its object active and every CanvasGroup above allowing
// interaction. A non-interactable button still blocks the press it receives.
//
// Feedback while drawn: the target graphic (its own Graphic unless set) is tinted by
// normalColor, pressedColor while held, or disabledColor when not interactable, and the
// button's sub-tree is drawn scaled by pressedScale about its centre while held (the
// Transform is not touched).

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;

class Button : public Component {
  public:
    bool interactable = true;
    UiEvent onClick;
    Ref<Graphic> targetGraphic;
    float pressedScale = 0.95f;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // Clicks as a tap would: runs onClick when interactable; returns whether it ran.
    bool Press();
    // Runs a click without the interactable test: EventSystem::onAnyClick, then onClick.
    void Click();
    // The colour transition for the current state.
    Color CurrentTint() const;
    Graphic* TargetGraphic() const;

    void Awake() override;
    void OnDisable() override { pressed_ = false; }

  private:
    friend class EventSystem;
    bool pressed_ = false;
};

}  // namespace engine
