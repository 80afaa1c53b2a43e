#pragma once
// The platform's overlays, above every scene: the full-screen house ad that the ad
// network and the publisher's SDK show, the publisher's banner strip, and the toast
// layer. All are persistent objects made once at boot.
//
//   HouseAd (canvas 200)   Ad: a dim cover that takes every press, the card for a skin
//                          or arena with its countdown, and the close control at the
//                          top right (a countdown number, then "X")
//   BannerStrip (150)      Strip: the banner advert across the screen's foot, while the
//                          publisher's SDK shows one (showBanner, until hideBanner);
//                          takes the presses on it. Over the loading overlay, as a
//                          phone's banner view is
//   ToastLayer (300)       Chip: the toast at the bottom centre; catches no press

#include "engine/core/world.h"

namespace content {

// Height of a banner advert, canvas units: the banner strip, and the loading overlay's
// strip that keeps the banner's place.
inline constexpr float BANNER_STRIP_HEIGHT = 100;

// The house ad's controls, as input scripts tap them.
struct HouseAdTaps {
    static constexpr const char* CLOSE = "HouseAd/Ad/Close";
};

// Adds the overlays' templates ("HouseAd", "BannerStrip", "ToastLayer") and the house
// ad's tap paths.
void RegisterPlatformOverlays(engine::World& world);
// Makes both overlays in `world` (persistent); once per world, after the registrations.
void InstallPlatformOverlays(engine::World& world);

}  // namespace content
