#include "game/services/service_start.h"

#include "game/core/game_manager.h"
#include "game/services/ads.h"
#include "game/services/analytics.h"

namespace game {

void InstallServiceStart() {
    GameManager::StartAnalytics = [] {
        if (Analytics* a = Analytics::Instance()) a->Init();
    };
    GameManager::StartAds = [] {
        if (Ads* ads = Ads::Instance()) ads->Init();
    };
}

}  // namespace game
