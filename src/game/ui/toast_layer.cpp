/*
 * Update drives a two-state cycle: with nothing showing, it asks the toast service for the next
 * toast and hands it to Begin, which fills and sizes the chip; otherwise it ages the toast, fades
 * the group and hides the chip when the time is up.
 */
#include "game/ui/toast_layer.h"

#include <algorithm>

#include "engine/platform/platform_services.h"
#include "engine/ui/rect_transform.h"

namespace game {

void ToastLayer::Awake() {
    if (engine::GameObject* c = chip.Get()) c->SetActive(false);
}

void ToastLayer::Begin(engine::Toast toast) {
    current_ = std::move(toast);
    showing_ = true;
    age_ = 0;
    engine::Text* t = label.Get();
    engine::GameObject* c = chip.Get();
    if (!t || !c) return;
    t->text = current_.text;
    // The chip hugs its text: one line up to the widest chip, wrapped beyond it.
    engine::RectTransform& chipRect = engine::RectTransform::Of(*c);
    // With the default padding of 56, a 400-unit text gives a 512-unit chip; a 1000-unit text is
    // capped at 900, leaving 788 for the label.
    const float width = std::min(t->preferredWidth() + 2 * padding, maxChipWidth);
    engine::RectTransform& labelRect = engine::RectTransform::Of(t->gameObject());
    // Set before preferredHeight is read, because wrapping depends on the width; this height is
    // provisional.
    labelRect.SetSize({width - 2 * padding, t->fontSize * 1.4f});
    const float height = std::max(t->preferredHeight(), t->fontSize * 1.2f) + padding;
    chipRect.SetSize({width, height});
    labelRect.SetSize({width - 2 * padding, height});
    c->SetActive(true);
}

void ToastLayer::Update() {
    engine::ToastService& toasts = engine::PlatformServices::Get(world()).toasts();
    if (!showing_) {
        engine::Toast next;
        if (!toasts.TakeNext(next)) return;
        Begin(std::move(next));
    } else {
        age_ += world().time().unscaledDeltaTime;
    }
    const float total = current_.Seconds();
    if (age_ >= total) {
        showing_ = false;
        if (engine::GameObject* c = chip.Get()) c->SetActive(false);
        // The next one, if any, starts on the next frame: a short gap between toasts.
        return;
    }
    const float alpha = std::clamp(std::min(age_, total - age_) / FADE_SECONDS, 0.0f, 1.0f);
    if (engine::CanvasGroup* g = group.Get()) g->alpha = alpha;
}

}  // namespace game
