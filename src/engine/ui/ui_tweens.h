#pragma once
// Tweens of interface widgets, alongside the builders of engine/tween/tweens.h. Each
// targets the widget it animates: it stops silently once that widget is destroyed, and
// Tweens::Kill(widget) stops it.

#include "engine/tween/tweens.h"

namespace engine {
class CanvasGroup;
class Graphic;
class UiImage;
class RectTransform;
}  // namespace engine

namespace engine::Tweens {

// Group alpha (CanvasGroup::alpha) to `end`.
Tween Fade(CanvasGroup& group, float end, float duration);
// Colour alpha of an image or a text to `end`.
Tween Fade(Graphic& graphic, float end, float duration);
Tween ColorTo(Graphic& graphic, const Color& end, float duration);
Tween FillAmount(UiImage& image, float end, float duration);
Tween AnchorPos(RectTransform& rect, const Vector2& end, float duration);
Tween SizeDelta(RectTransform& rect, const Vector2& end, float duration);

}  // namespace engine::Tweens
