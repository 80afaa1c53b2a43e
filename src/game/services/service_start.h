#pragma once
// The start-up calls of the platform-facing services: GameManager starts the analytics
// facade in its Init and the ad mediation before its first frame.

#include "engine/core/world.h"

namespace game {

// Installs both calls into the run's GameManager start-up.
void InstallServiceStart(engine::World& world);

}  // namespace game
