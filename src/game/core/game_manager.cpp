/*
 * Sets the target frame rate, makes its object outlive scene loads and runs the installed service
 * calls: analytics from Awake, ads from Start.
 */
#include "game/core/game_manager.h"

namespace game {

engine::RunLocal<bool> GameManager::Initialized{false};
engine::RunLocal<std::function<void()>> GameManager::StartAnalytics;
engine::RunLocal<std::function<void()>> GameManager::StartAds;

void GameManager::Awake() {
    world().targetFrameRate = 60;
    world().DontDestroyOnLoad(gameObject());
    Init();
}

void GameManager::Start() {
    if (const auto& start = StartAds.Of(world())) start();
}

void GameManager::Init() {
    if (const auto& start = StartAnalytics.Of(world())) start();
    // Set after the analytics call, even when none is installed.
    Initialized.Of(world()) = true;
}

}  // namespace game
