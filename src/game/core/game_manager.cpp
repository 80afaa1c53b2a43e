#include "game/core/game_manager.h"

#include "game/core/statics.h"

namespace game {

bool GameManager::Initialized = false;
std::function<void()> GameManager::StartAnalytics;
std::function<void()> GameManager::StartAds;

namespace {
const bool kRegistered = [] {
    Statics::OnReset([] { GameManager::Initialized = false; });
    return true;
}();
}  // namespace

void GameManager::Awake() {
    world().targetFrameRate = 60;
    world().DontDestroyOnLoad(gameObject());
    Init();
}

void GameManager::Start() {
    if (StartAds) StartAds();
}

void GameManager::Init() {
    if (StartAnalytics) StartAnalytics();
    Initialized = true;
}

}  // namespace game
