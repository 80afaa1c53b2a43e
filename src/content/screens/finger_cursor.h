#pragma once
// The finger cursor (game::CustomCursor): on a desktop with a mouse, a pointing finger
// stands in for the system pointer while it is over the arena (the floor, blocks, walls
// and the food), its fingertip on the pointer, so drawing a wall feels like drawing with
// a finger; over the interface and off the arena the system pointer is back. Headless
// and on touch screens nothing is shown. A persistent object made once at boot, drawn
// above every other canvas, taking no presses.
//
//   FingerCursor   Canvas (on top of everything), CustomCursor
//     Finger       the "hand" sprite, pivot on its fingertip

#include "engine/core/world.h"

namespace content {

// Adds the "FingerCursor" template.
void RegisterFingerCursor(engine::World& world);
// Makes the cursor's object in `world` (persistent).
void InstallFingerCursor(engine::World& world);

}  // namespace content
