/*
 * Drives a persistent overlay by switching its child objects on and off and tweening the group's
 * alpha. The state is not stored: CurrentState works it out from the object, the running tween and
 * the children. Show and FadeOut both stop the current tween first, so the latest call decides how
 * the panel ends up. References that are not set are skipped.
 */
#include "game/core/loading_panel.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace game {

engine::RunLocal<LoadingPanel*> LoadingPanel::Instance{nullptr};

namespace {
constexpr float kFadeTime = 0.2f;
}  // namespace

void LoadingPanel::Awake() {
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void LoadingPanel::OnDestroy() {
    // A panel destroyed after another has taken the slot must not clear the newer one's entry.
    if (Instance == this) Instance = nullptr;
}

float LoadingPanel::alpha() const {
    const engine::CanvasGroup* g = fadeGroup.Get();
    return g ? g->alpha : 0.0f;
}

void LoadingPanel::SetAlpha(float a) {
    if (engine::CanvasGroup* g = fadeGroup.Get()) g->alpha = a;
}

void LoadingPanel::Show(bool useShield) {
    gameObject().SetActive(true);
    if (engine::GameObject* l = loadingObject.Get()) l->SetActive(!useShield);
    if (engine::GameObject* s = shieldObject.Get()) s->SetActive(useShield);
    // A fade left running would go on lowering the alpha set below and then switch the panel off.
    if (engine::CanvasGroup* g = fadeGroup.Get()) engine::Tweens::Kill(g, false);
    SetAlpha(1);
}

void LoadingPanel::FadeOut() {
    engine::CanvasGroup* g = fadeGroup.Get();
    if (!g) return;
    engine::Tweens::Kill(g, false);
    // The callback runs later, so it holds a reference it can check instead of this, in case the
    // object has gone by then.
    engine::Ref<engine::GameObject> self(&gameObject());
    // A fade stopped by a later Show or FadeOut never completes, so it never hides us.
    engine::Tweens::Fade(*g, 0.0f, kFadeTime).OnComplete([self] {
        if (engine::GameObject* go = self.Get()) go->SetActive(false);
    });
}

LoadingPanel::State LoadingPanel::CurrentState() const {
    if (!gameObject().activeSelf()) return State::Inactive;
    // Tested before the children because FadeOut leaves them active: the other way round, a
    // running fade would read as Showing.
    if (const engine::CanvasGroup* g = fadeGroup.Get(); g && engine::Tweens::IsTweening(g))
        return State::Fading;
    const engine::GameObject* l = loadingObject.Get();
    const engine::GameObject* s = shieldObject.Get();
    if ((l && l->activeSelf()) || (s && s->activeSelf())) return State::Showing;
    return State::Expired;
}

const char* LoadingPanel::StateName(State state) {
    switch (state) {
        case State::Inactive:
            return "inactive";
        case State::Showing:
            return "showing";
        case State::Expired:
            return "expired";
        case State::Fading:
            return "fading";
    }
    // Reached only by a value outside the enum.
    return "inactive";
}

void LoadingPanel::HideChildren() {
    if (engine::GameObject* l = loadingObject.Get()) l->SetActive(false);
    if (engine::GameObject* s = shieldObject.Get()) s->SetActive(false);
}

float LoadingPanel::BannerHeightPixels(float screenWidthPixels, float dpi) {
    // One dp is one pixel at 160 dpi. At 320 dpi the scale is 2: a width of 1080 pixels is 540 dp
    // and gives 50 dp, or 100 pixels, while 1600 pixels is 800 dp and gives 180.
    const float scale = dpi / 160.0f;
    const float widthDp = screenWidthPixels / scale;
    return (widthDp > 720 ? 90.0f : 50.0f) * scale;
}

void LoadingPanel::ShowBannerShield() {
    engine::GameObject* strip = bannerShield.Get();
    if (!strip) return;
    const engine::ScreenInfo& screen = world().screen();
    engine::RectTransform& rt = engine::RectTransform::Of(*strip);
    // The strip's size is in canvas units; the banner's height is in screen pixels.
    const float pixels = BannerHeightPixels(static_cast<float>(screen.width), screen.dpi);
    const engine::Canvas* canvas = strip->GetComponentInParent<engine::Canvas>();
    const float canvasScale = canvas ? canvas->scaleFactor() : 1.0f;
    // Dividing by the canvas scale turns pixels into canvas units: 100 pixels at scale 2 is 50
    // units. The floor of 0.001 avoids a division by zero.
    rt.SetSizeDelta({rt.sizeDelta().x, pixels / std::max(canvasScale, 1e-3f)});
    strip->SetActive(true);
}

}  // namespace game
