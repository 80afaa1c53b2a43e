#include "game/services/service_start.h"

#include "engine/platform/platform_services.h"
#include "game/core/game_manager.h"
#include "game/core/level_choice.h"
#include "game/core/profile.h"
#include "game/services/ads.h"
#include "game/services/analytics.h"

namespace game {

void InstallServiceStart(engine::World& world) {
    // The level just won: the one on screen (a replay wins an earlier level; the saved
    // number has already moved on after a first win).
    engine::PlatformServices::Get(world).levelWon = [] {
        if (const int32_t onScreen = LevelChoice::LevelOnScreen(); onScreen > 0)
            return static_cast<int>(onScreen);
        Profile* p = Profile::Instance();
        return p ? static_cast<int>(p->LevelNumber()) - 1 : 0;
    };
    GameManager::StartAnalytics.Of(world) = [] {
        if (Analytics* a = Analytics::Instance()) a->Init();
    };
    GameManager::StartAds.Of(world) = [] {
        if (Ads* ads = Ads::Instance()) ads->Init();
    };
}

}  // namespace game
