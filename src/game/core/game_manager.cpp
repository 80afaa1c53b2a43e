#include "game/core/game_manager.h"

namespace game {

engine::RunLocal<bool> GameManager::Initialized{false};

void GameManager::Awake() {
    world().targetFrameRate = 60;
    world().DontDestroyOnLoad(gameObject());
    Init();
}

void GameManager::Start() {
    // The ad mediation starts here (Ads::Instance()->Init()) once the game has it.
}

void GameManager::Init() {
    // The analytics facade starts first (Analytics::Instance()->Init()) once the game has it.
    Initialized = true;
}

}  // namespace game
