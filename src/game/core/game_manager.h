#pragma once
// GameManager: the start-up object of the "Main" scene. It configures the application
// once, keeps itself across scene loads and starts the analytics and ad services.

#include <functional>

#include "engine/core/world.h"

namespace game {

class GameManager : public engine::Component {
  public:
    static bool Initialized;  // false until start-up has run

    // Start-up calls of the services, installed by those services' code.
    static std::function<void()> StartAnalytics;  // runs at the start of Init
    static std::function<void()> StartAds;        // runs before the first frame

    void Awake() override;
    void Start() override;
    void Init();
};

}  // namespace game
