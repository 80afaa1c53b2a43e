#pragma once
// The start-up calls of the platform-facing services: GameManager starts the analytics
// facade in its Init and the ad mediation before its first frame. Also what the
// publisher's side asks of the game: the level the win panel shows (its interstitial
// caps count levels).

#include "engine/core/world.h"

namespace game {

// Installs both calls into the run's GameManager start-up, and the publisher's question
// into `world`'s services.
void InstallServiceStart(engine::World& world);

}  // namespace game
