#pragma once
// GameManager: the start-up object of the "Main" scene. It configures the application
// once, keeps itself across scene loads and starts the game's services: the analytics
// facade at the start of Init, the ad mediation before its first frame. The two start
// calls belong to the run: the run's start-up installs them (app::StartRun, through
// game::InstallServiceStart) before any scene loads, so the core never names the
// services above it.

#include <functional>

#include "engine/core/run_local.h"
#include "engine/core/world.h"

namespace game {

class GameManager : public engine::Component {
  public:
    static engine::RunLocal<bool> Initialized;  // false until start-up has run in this run

    // Start-up calls of the services; either may be empty (a run without services).
    static engine::RunLocal<std::function<void()>> StartAnalytics;  // at the start of Init
    static engine::RunLocal<std::function<void()>> StartAds;        // before the first frame

    void Awake() override;
    void Start() override;
    void Init();
};

}  // namespace game
