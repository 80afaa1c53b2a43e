/*
 * Keeps one changeable set of factors per run, handed out by reference.
 */
#include "game/core/play_boosts.h"

#include "engine/core/run_local.h"

namespace game {

namespace {
const engine::RunLocal<PlayBoosts> gBoosts;
}

PlayBoosts& PlayBoosts::Current() {
    return gBoosts.Get();
}

}  // namespace game
