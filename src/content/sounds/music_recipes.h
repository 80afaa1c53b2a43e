#pragma once
// The two music loops: eight bars each, written so the last bar runs into the first
// (notes that ring past the end are folded onto the start).

#include "content/sounds/synth.h"

namespace content {

// Levels: an easy-going marimba tune over plucked bass, a soft pad and a shaker, in C.
synth::Buffer LevelMusic();
// The chest room: a brighter, quicker glockenspiel tune with claps, in F.
synth::Buffer BonusMusic();

}  // namespace content
