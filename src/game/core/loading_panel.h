#pragma once
// LoadingPanel: the persistent overlay above every scene: a loading visual or an input
// shield for a while, a fade out, and a strip the height of a banner advert.
// States: inactive, showing, expired (both children off), fading.

#include "engine/core/run_local.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"

namespace game {

class LoadingPanel : public engine::Component {
  public:
    static engine::RunLocal<LoadingPanel*> Instance;

    engine::Ref<engine::CanvasGroup> fadeGroup;  // the panel's group-alpha controller
    engine::Ref<engine::GameObject> loadingObject;
    engine::Ref<engine::GameObject> shieldObject;
    engine::Ref<engine::GameObject> bannerShield;

    // The overlay's opacity (the group alpha), 0 when there is no group.
    float alpha() const;
    void SetAlpha(float a);

    enum class State { Inactive, Showing, Expired, Fading };
    // Inactive: panel off. Showing: on, with the loading visual or the shield. Expired:
    // on, both off (the countdown ran out). Fading: the fade-out is running.
    State CurrentState() const;
    static const char* StateName(State state);  // "inactive", "showing", ...

    // Active at alpha 1 with the shield (useShield) or the loading visual.
    void Show(bool useShield);
    // Fades to 0 over 0.2 s, then deactivates; a later Show or FadeOut cancels it.
    void FadeOut();
    void HideChildren();
    // Banner height: 90 dp when the screen is wider than 720 dp, else 50 dp, as screen
    // pixels (dp × dpi / 160); the strip gets that height on screen, its width kept.
    void ShowBannerShield();
    static float BannerHeightPixels(float screenWidthPixels, float dpi);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
