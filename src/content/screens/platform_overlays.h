#pragma once
// The platform's overlays, above every scene: the full-screen house ad that the ad
// network and the publisher's SDK show, and the toast layer. Both are persistent objects
// made once at boot.
//
//   HouseAd (canvas 200)   Ad: a dim cover that takes every press, the card for a skin
//                          or arena with its countdown, and the close control at the
//                          top right (a countdown number, then "X")
//   ToastLayer (300)       Chip: the toast at the bottom centre; catches no press

#include "engine/core/world.h"

namespace content {

// The house ad's controls, as input scripts tap them.
struct HouseAdTaps {
    static constexpr const char* CLOSE = "HouseAd/Ad/Close";
};

// Adds the overlays' templates ("HouseAd", "ToastLayer") and the house ad's tap paths.
void RegisterPlatformOverlays(engine::World& world);
// Makes both overlays in `world` (persistent); once per world, after the registrations.
void InstallPlatformOverlays(engine::World& world);

}  // namespace content
