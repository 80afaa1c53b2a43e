#pragma once
// The loading overlay shared by every scene (the template "LoadingPanel" the scene
// director instantiates): a veil from sky to sand with a "Loading..." badge while
// loading, or a clear shield that only swallows touches, and a strip where a banner
// advert would sit. Both the veil and the shield keep every press from the level and
// the interface below. Canvas sort order 100: over every screen.
//
// Report section "sceneFlow": the scene requests the director carried out
// ("Reload Gameplay"), the loaded scenes after each (a list of lists), and the
// overlay's state ("inactive", "showing", "expired", "fading").
//
// No controls: the overlay only swallows presses.

#include "engine/core/world.h"

namespace content {

void RegisterLoadingPanel(engine::World& world);

}  // namespace content
