#pragma once
// The start-up calls of the platform-facing services: GameManager starts the analytics
// facade in its Init and the ad mediation before its first frame.

namespace game {

// Installs both calls into GameManager (idempotent).
void InstallServiceStart();

}  // namespace game
