/*
 * Builds tweens that carry one value of a widget from what it holds at the start to a given end.
 * Each builder passes a getter and a setter to WidgetTween, which gives MakeTweener one callback
 * that captures the start value and another that writes the blended value. Both reach the widget
 * through a handle, so they do nothing once it is destroyed.
 */
#include "engine/ui/ui_tweens.h"

#include <memory>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace engine::Tweens {
namespace {

// A tween of one field of a widget, read and written through a handle.
template <class W, class T, class Get, class Set>
Tween WidgetTween(W& widget, T end, float duration, Get get, Set set) {
    Ref<W> ref(&widget);
    // Held on the heap because the two lambdas keep separate captures: the first stores the start
    // value here and the second reads it.
    auto from = std::make_shared<T>();
    return detail::MakeTweener(
        duration,
        [ref, from, get] {
            if (W* w = ref.Get()) *from = get(*w);
        },
        [ref, from, end, set](float k) {
            // With *from = 1, end = 0 and k = 0.25 this sets 0.75.
            if (W* w = ref.Get()) set(*w, detail::Lerp(*from, end, k));
        },
        &widget);
}

}  // namespace

Tween Fade(CanvasGroup& group, float end, float duration) {
    return WidgetTween(
        group, end, duration, [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float a) { g.alpha = a; });
}

Tween Fade(Graphic& graphic, float end, float duration) {
    return WidgetTween(
        graphic, end, duration, [](Graphic& g) { return g.color.a; },
        [](Graphic& g, float a) { g.color.a = a; });
}

Tween ColorTo(Graphic& graphic, const Color& end, float duration) {
    // Writes all four channels, alpha included, so a Fade running on the same graphic competes for
    // color.a.
    return WidgetTween(
        graphic, end, duration, [](Graphic& g) { return g.color; },
        [](Graphic& g, const Color& c) { g.color = c; });
}

Tween FillAmount(UiImage& image, float end, float duration) {
    return WidgetTween(
        image, end, duration, [](UiImage& i) { return i.fillAmount; },
        [](UiImage& i, float f) { i.fillAmount = f; });
}

Tween AnchorPos(RectTransform& rect, const Vector2& end, float duration) {
    return WidgetTween(
        rect, end, duration, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, const Vector2& p) { r.SetAnchoredPosition(p); });
}

Tween SizeDelta(RectTransform& rect, const Vector2& end, float duration) {
    return WidgetTween(
        rect, end, duration, [](RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, const Vector2& s) { r.SetSizeDelta(s); });
}

}  // namespace engine::Tweens
