#pragma once
// Graphic: base of every widget that draws (Image, RawImage, Text).
//
// A graphic fills its object's RectTransform (added when missing). It is drawn when it
// is enabled and its object is active, after its parents and before its children; its
// colour is multiplied by its Button's colour transition (when it is the button's target
// graphic) and by the group alpha. With raycastTarget it catches presses over its rect
// (see EventSystem).

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class RectTransform;

// How a graphic is painted this time, computed by the interface walk.
struct UiPaint {
    UiRect rect;           // where the rect lands on the target, pixels (press feedback included)
    float pixelScale = 1;  // pixels per canvas unit at this widget (canvas scale × transform scale)
    float alpha = 1;       // group alpha
    Color tint{1, 1, 1, 1};
};

inline Color Multiply(const Color& a, const Color& b, float alpha = 1) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    // Appends this graphic's commands (without clip and source, which the walk sets).
    virtual void Emit(const UiPaint& paint, std::vector<UiDrawCommand>& out) const = 0;

    void Awake() override;
};

}  // namespace engine
