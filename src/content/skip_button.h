#pragma once
// The level screen's skip control: a small "Skip" pill with a video mark at the top
// right, beside the level caption and over the arena's far corner, shown in warm-up and
// play and gone with the win. It
// plays the publisher's rewarded video (Gameplay::Skip); only its own rectangle takes
// presses, so a wall can be drawn right up to its edge.

#include "engine/core/world.h"

namespace game {
class Gameplay;
}

namespace content {

// Script tap path of the skip control.
inline constexpr const char* LEVEL_SKIP = "LevelCanvas/Skip";

// Adds the control to the level canvas; returns it (the caller hides it on the win).
engine::GameObject& BuildSkipButton(engine::GameObject& levelCanvas, game::Gameplay& gp);

}  // namespace content
