/*
 * Decides whether a click may run, runs it and picks the tint; pressed_ is set by EventSystem,
 * which makes its own interactable test before calling Click.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Button::Awake() {
    RectTransform::Of(gameObject());
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    Click();
    return true;
}

void Button::Click() {
    if (EventSystem* events = world().GetSystem<EventSystem>(); events && events->onAnyClick)
        events->onAnyClick(*this);
    onClick.Invoke();
}

Color Button::CurrentTint() const {
    // Tested before pressed_, so a button that becomes non-interactable while held shows
    // disabledColor.
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

Graphic* Button::TargetGraphic() const {
    // Without a live explicit target, the Graphic on the button's own object is used.
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

}  // namespace engine
