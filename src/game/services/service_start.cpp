#include "game/services/service_start.h"

#include "engine/platform/platform_services.h"
#include "game/core/game_manager.h"
#include "game/core/profile.h"
#include "game/level/gameplay.h"
#include "game/services/ads.h"
#include "game/services/analytics.h"

namespace game {

void InstallServiceStart(engine::World& world) {
    // The level just won: the one the controller played (a replay wins an earlier level;
    // the saved number has already moved on after a first win).
    engine::PlatformServices::Get(world).levelWon = [] {
        if (Gameplay* gp = Gameplay::Instance) return static_cast<int>(gp->playedLevelNumber());
        Profile* p = Profile::Instance();
        return p ? static_cast<int>(p->LevelNumber()) - 1 : 0;
    };
    GameManager::StartAnalytics = [] {
        if (Analytics* a = Analytics::Instance()) a->Init();
    };
    GameManager::StartAds = [] {
        if (Ads* ads = Ads::Instance()) ads->Init();
    };
}

}  // namespace game
