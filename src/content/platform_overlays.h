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

// Script tap path of the house ad's close control.
inline constexpr const char* HOUSE_AD_CLOSE = "HouseAd/Ad/Close";

void RegisterPlatformOverlays();
// Makes both overlays in `world` (persistent); once per world.
void InstallPlatformOverlays(engine::World& world);

}  // namespace content
