#include "app/start_run.h"

#include "content/boot.h"
#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/run_report.h"
#include "engine/platform/url_opener.h"
#include "engine/storage/sqlite_pref_store.h"
#include "game/services/service_start.h"

namespace app {
namespace {

StartedRun Failed(StartFailure failure, std::string message) {
    StartedRun run;
    run.failure = failure;
    run.message = std::move(message);
    return run;
}

}  // namespace

StartedRun StartRun(const RunOptions& options, std::unique_ptr<engine::PrefStore> prefs) {
    // 1. The log's record.
    engine::Log::Clear();

    // 2. The World.
    auto world = std::make_unique<engine::World>();
    world->random().Seed(options.seed);
    world->screen().width = options.width;
    world->screen().height = options.height;
    (void)engine::RunSignals::Of(*world);

    // 3. The content.
    if (options.content) {
        if (engine::Status s = content::Register(*world); !s)
            return Failed(StartFailure::Content, "level content is broken: " + s.message());
    }

    // 4. The caller's check.
    if (options.check) {
        if (engine::Status s = options.check(*world); !s)
            return Failed(StartFailure::Options, s.message());
    }

    // 5. Platform services, in order.
    engine::Application& services = engine::Application::Get(*world);
    services.headless = options.headless;
    services.persistentDataPath = options.dataFolder;
    if (!prefs && !options.dataFolder.empty()) {
        if (engine::Status s = engine::DataFolder::Ensure(options.dataFolder); !s)
            return Failed(StartFailure::Store, "data folder: " + s.message());
        auto store = engine::SqlitePrefStore::OpenOrRecover(options.dataFolder / "prefs.sqlite");
        // Playing on without the player's store would lose what they earn: stop instead.
        if (!store)
            return Failed(StartFailure::Store, "preference store: " + store.status().message());
        prefs = std::move(*store);
    }
    if (prefs) services.SetPrefs(std::move(prefs));
    // A window opens links in the desktop's browser; headless runs only record them.
    if (!options.headless) services.SetUrlOpener(std::make_unique<engine::DesktopUrlOpener>());
    // The phone's services (web requests, ad network, native bridge, analytics, toasts,
    // clock) are the World's PlatformServices: the fakes until a step here replaces them.
    (void)engine::PlatformServices::Get(*world);
    // The game's own services start from the "Main" scene's GameManager, in its order.
    game::InstallServiceStart(*world);

    // 6. Boot.
    if (options.boot) content::Boot(*world);

    StartedRun run;
    run.world = std::move(world);
    return run;
}

}  // namespace app
