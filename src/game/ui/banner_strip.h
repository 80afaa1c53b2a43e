#pragma once
// BannerStrip: how this build shows the publisher's banner advert. The publisher's SDK
// (showBanner / hideBanner) asks for it; the strip then sits at the screen's foot, across
// its whole width, at the height of the loading overlay's banner strip, as a phone's
// native banner view would: over every scene and the loading overlay, under full-screen
// ads and toasts. It takes the presses that land on it (they are the banner's, never the
// level's). It lives on a persistent canvas made at boot.

#include "engine/core/world.h"

namespace game {

class BannerStrip : public engine::Component {
  public:
    engine::Ref<engine::GameObject> strip;  // inactive while no banner is asked for

    bool visible() const;
    void Show(bool visible);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
