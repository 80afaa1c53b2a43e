#pragma once
// KeyHolding: whether an ant has taken the level's key. The level's Key sets it (and is
// where the game names it: Key::Holding), the win panel's way into the chest room reads
// it and the chest room clears it; it lives down here so that the level and the
// progression screens, which never include each other, both reach the one flag.

#include "engine/core/run_local.h"

namespace game {

inline const engine::RunLocal<bool> KeyHolding{false};

}  // namespace game
