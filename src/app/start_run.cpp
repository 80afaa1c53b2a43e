#include "app/start_run.h"

#include <chrono>
#include <cstdlib>

#include "content/boot.h"
#include "engine/core/data_folder.h"
#include "engine/core/json_record.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/curl_http_client.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/run_report.h"
#include "engine/platform/sdl_audio_device.h"
#include "engine/platform/sdl_haptics.h"
#include "engine/platform/sqlite_analytics.h"
#include "engine/platform/url_opener.h"
#include "engine/storage/instance_lock.h"
#include "engine/storage/memory_pref_store.h"
#include "engine/storage/retrying_pref_store.h"
#include "engine/storage/sqlite_pref_store.h"
#include "game/core/profile.h"
#include "game/services/service_start.h"

namespace app {
namespace {

StartedRun Failed(StartFailure failure, std::string message) {
    StartedRun run;
    run.failure = failure;
    run.message = std::move(message);
    return run;
}

// Sound goes to the desktop's output in a window and to SDL's dummy driver headless (the
// same mixing, heard by no one); a machine where neither opens plays on in silence.
void InstallAudio(engine::World& world, bool headless) {
    std::vector<std::string> drivers = {"dummy"};
    if (!headless) drivers.insert(drivers.begin(), "");
    engine::PlatformServices& services = engine::PlatformServices::Get(world);
    auto device = engine::SdlAudioDevice::Open(drivers);
    if (device)
        services.SetAudio(std::move(*device));
    else  // the services' fake stays: it records what played and plays nothing
        engine::Log::Warning("audio: " + device.status().message() + "; playing silently");
    if (!headless) services.SetHaptics(std::make_unique<engine::SdlHaptics>());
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
            return Failed(StartFailure::Content, s.message());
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
    StartedRun run;
    engine::SqlitePrefStore* opened = nullptr;
    if (!prefs && !options.dataFolder.empty()) {
        if (engine::Status s = engine::DataFolder::Ensure(options.dataFolder); !s)
            return Failed(StartFailure::Store, "data folder: " + s.message());
        // One game at a time on a data folder: a second would overwrite what the first saves.
        auto lock = engine::InstanceLock::Acquire(options.dataFolder);
        if (!lock) return Failed(StartFailure::Store, lock.status().message());
        run.folderLock.emplace(std::move(*lock));
        auto store = engine::SqlitePrefStore::OpenOrRecover(options.dataFolder / "prefs.sqlite");
        // Playing on without the player's store would lose what they earn: stop instead.
        if (!store)
            return Failed(StartFailure::Store, "preference store: " + store.status().message());
        opened = store->get();
        prefs = std::move(*store);
    }
    if (!prefs) prefs = std::make_unique<engine::MemoryPrefStore>();
    if (options.startLevel) {
        game::UserData user;
        user.level = *options.startLevel;
        user.firstOpen = false;
        if (engine::Status s =
                prefs->SetString(game::Profile::SAVE_NAME, engine::JsonRecord::ToJson(user));
            !s)
            return Failed(StartFailure::Store, "--level: " + s.message());
    }
    if (opened) {
        // A lock held by another program, a read-only file or a full disk must neither
        // freeze the frame nor lose a write: writes wait a frame's worth at most, and what
        // the store refuses is held and tried again until it goes in.
        opened->SetWriteTimeout(engine::SqlitePrefStore::FRAME_WRITE_TIMEOUT_MS);
        auto retrying = std::make_unique<engine::RetryingPrefStore>(std::move(prefs));
        run.playerStore = retrying.get();
        prefs = std::move(retrying);
    }
    services.SetPrefs(std::move(prefs));
    if (options.devices) InstallAudio(*world, options.headless);
    // A window opens links in the desktop's browser; headless runs only record them.
    if (!options.headless) services.SetUrlOpener(std::make_unique<engine::DesktopUrlOpener>());
    // The phone's services: the fakes on manual executors, unless the game binary's own.
    engine::PlatformServices& phone = engine::PlatformServices::Get(*world);
    if (options.devices) {
        // Headless runs keep the threads in lockstep with the frame and answer web
        // requests from the simulation, so the same seed gives the same run; a window, or
        // a geolocation address from the environment, uses the real network (never
        // waited for).
        phone.UseThreads({.lockstep = options.headless});
        phone.ApplySettings(engine::ServiceSettings::Load(services.assets()), options.seed);
        const char* geoEnv = std::getenv(engine::ServiceSettings::GEO_URL_ENV);
        if (!options.headless || (geoEnv && *geoEnv))
            phone.SetHttp(std::make_unique<engine::CurlHttpClient>(world->mainQueue()));
        phone.SetClock(std::make_unique<engine::SystemClock>());
        // Analytics in a file of its own beside the player's store: whatever happens to
        // it, the record is not touched. Without a data folder the events stay in memory.
        if (!options.dataFolder.empty()) {
            phone.SetAnalytics(std::make_unique<engine::SqliteAnalytics>(
                options.dataFolder / engine::SqliteAnalytics::FILE_NAME, phone.settings().analytics,
                [&phone] {
                    const auto since = phone.clock().Now().time_since_epoch();
                    return std::chrono::duration<double>(since).count();
                }));
        }
    }
    if (options.date) {
        auto clock = std::make_unique<engine::FakeClock>();
        clock->SetDate(*options.date);
        phone.SetClock(std::move(clock));
    }
    // The game's own services start from the "Main" scene's GameManager, in its order.
    game::InstallServiceStart(*world);

    // 6. Boot.
    if (options.boot) content::Boot(*world);

    run.world = std::move(world);
    return run;
}

}  // namespace app
