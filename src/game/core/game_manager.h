#pragma once
// GameManager: the start-up object of the "Main" scene. It configures the application
// once, keeps itself across scene loads and starts the game's services: the analytics
// facade at the start of Init, the ad mediation before its first frame. The services are
// singletons reached from here, in that order; nothing else starts them.

#include "engine/core/run_local.h"
#include "engine/core/world.h"

namespace game {

class GameManager : public engine::Component {
  public:
    static engine::RunLocal<bool> Initialized;  // false until start-up has run in this run

    void Awake() override;
    void Start() override;
    void Init();
};

}  // namespace game
