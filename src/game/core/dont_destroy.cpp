/*
 * Hands its whole object to the world's keep-alive call in Start.
 */
#include "game/core/dont_destroy.h"

namespace game {

void DontDestroy::Start() {
    world().DontDestroyOnLoad(gameObject());
}

}  // namespace game
