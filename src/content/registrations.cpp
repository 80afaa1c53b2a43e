#include "content/registrations.h"

#include "content/art/arenas.h"
#include "content/art/skins.h"
#include "content/game_sound.h"
#include "content/layers.h"
#include "content/level_builder.h"
#include "content/main_scene.h"
#include "content/prefabs.h"
#include "content/records_report.h"
#include "content/screens/chest_room_screen.h"
#include "content/screens/debug_overlay.h"
#include "content/screens/finger_cursor.h"
#include "content/screens/items_report.h"
#include "content/screens/leaderboard_panel.h"
#include "content/screens/level_screen.h"
#include "content/screens/level_select.h"
#include "content/screens/loading_panel.h"
#include "content/screens/missions_screen.h"
#include "content/screens/placeholder_scenes.h"
#include "content/screens/platform_overlays.h"
#include "content/screens/rate_prompt.h"
#include "content/screens/reward_screens.h"
#include "content/screens/settings_screen.h"
#include "content/screens/shop_screen.h"
#include "content/screens/upgrade_panel_screen.h"
#include "content/screens/win_panel.h"
#include "content/services_report.h"

namespace content {

namespace {

constexpr Registration kStartup[] = {
    {"layers", RegisterLayers},
    {"prefabs", RegisterPrefabs},                       // ant, wall, line, segment block
    {"skins", RegisterSkins},                           // "Skins/<name>"
    {"arenas", RegisterArenas},                         // "Arenas/<name>"
    {"levels", RegisterLevels},                         // "Levels/N"; report "level"
    {"records", RegisterRecordsReport},                 // report "profile", "settings"
    {"game sound", RegisterGameSound},                  // button taps; report "audio"
    {"placeholder scenes", RegisterPlaceholderScenes},  // before the screens that replace them
    {"main scene", RegisterMainScene},
    {"loading panel", RegisterLoadingPanel},  // "LoadingPanel"; report "sceneFlow"
    {"level screen", RegisterLevelScreen},  // "Gameplay"; report "interface"; tap LevelCanvas/Skip
    {"win panel", RegisterWinPanel},        // taps WinPanel/Next, WinPanel/Replay
    {"level select", RegisterLevelSelect},  // "Home"; taps LevelSelect/...; report "levelSelect"
    {"settings", RegisterSettingsScreen},   // "Settings"; taps the gear, Settings/Card/...
    {"chest room", RegisterChestRoomScreen},  // "ChestRoom"; taps ChestRoom/...; report "chestRoom"
    {"upgrades", RegisterUpgradePanel},       // report "upgrades"; taps of the three cards
    {"missions", RegisterMissions},           // report "missions"; taps of the button, menu, claims
    {"leaderboard", RegisterLeaderboard},     // report "leaderboard"
    {"rating", RegisterRatePrompt},           // report "rating"; taps of the stars, RATE, Not now
    {"shop", RegisterShopScreen},             // "Shop"; taps Shop/..., the shop button
    {"rewards", RegisterRewardScreens},       // "RewardSkin", "RewardArena"; their taps
    {"items", RegisterItemsReport},           // report "items"
    {"platform overlays",
     RegisterPlatformOverlays},               // "HouseAd", "ToastLayer"; tap HouseAd/Ad/Close
    {"services", RegisterServicesReport},     // report "services"
    {"debug overlay", RegisterDebugOverlay},  // "GameDebug"; taps GameDebug/Next, /Prev; "debug"
    {"finger cursor", RegisterFingerCursor},  // "FingerCursor"
};

}  // namespace

std::span<const Registration> Registrations() {
    return kStartup;
}

void RegisterContent(engine::World& world) {
    for (const Registration& r : kStartup) r.registerIn(world);
}

}  // namespace content
