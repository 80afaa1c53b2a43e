#pragma once
// StartRun: the one way a run of the game begins. The runner, the level runner, the
// game's test fixtures and the level benchmark all start here, so they all play the same
// run. A run is one engine::World; everything it keeps lives in it (see
// docs/architecture.md), so a new run needs nothing reset by hand.
//
// Start-up order; each step may use what the steps before it made:
//   1. the log's record is emptied, so the run's report holds this run's lines only;
//   2. the World, current from now on, with the run's random source seeded and the
//      run's signals listening ("scene:<Name>" is raised from the first load on);
//   3. the game's content, when asked for: layer names, level templates, shared
//      templates, scenes, interface templates, report sections. Only recipes are stored
//      here; none runs before step 6;
//   4. `check`, when given: the caller's last word on its options against the content
//      (the runner checks `--until scene:<Name>` against the registered scenes). Steps
//      3 and 4 come before the data folder is touched, so broken content or a bad
//      option leaves the player's folder as it was;
//   5. the platform services the World owns: the application services (data folder,
//      headless flag), the preference store (given; or the data folder is made, locked
//      for this run and its store opened, writes retried; or in memory), the new
//      player's record when asked for, the audio output and haptics, the URL opener,
//      then the phone's services (engine::PlatformServices: threads, settings, web
//      requests, clock, standing at `date` when given; ad network, native bridge,
//      analytics and toasts on them; analytics stored in the data folder when there is
//      one). A service that replaces a fake goes here, after what it depends on. Last,
//      the start calls of the game's own services are handed
//      to the run's GameManager;
//   6. boot, when asked for: the level scene "Gameplay" loads singly and opens "Main",
//      whose GameManager starts the game's own services (analytics, then ads).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/status.h"
#include "engine/core/world.h"
#include "engine/platform/clock.h"
#include "engine/storage/instance_lock.h"
#include "engine/storage/pref_store.h"
#include "engine/storage/retrying_pref_store.h"

namespace app {

struct RunOptions {
    std::uint64_t seed = 1;
    int width = 540;
    int height = 960;
    bool headless = true;
    // The game binary's own pieces instead of the fakes: the machine's audio output and
    // haptics, the phone's services on threads of their own (in lockstep with the frame
    // when headless) with the settings of the "Services" asset, the system clock, analytics
    // stored in the data folder (when there is one), and the
    // real network in a window or when the geolocation address comes from the
    // environment (a headless run otherwise answers web requests from the simulation).
    bool devices = false;
    // Made if missing at step 5; the store is prefs.sqlite in it unless one is given.
    // Empty: no data folder (the store is the given one, or an in-memory one).
    std::filesystem::path dataFolder;
    // A new player's record starting at this level (from 1), written to the store in
    // step 5 before anything reads it: for a fresh data folder or a given store.
    std::optional<std::int32_t> startLevel;
    // The local date the game sees (the daily missions turn on it), standing still at
    // noon of that day; none: the machine's clock with `devices`, the fake's day without.
    std::optional<engine::CalendarDate> date;
    bool content = true;                                  // step 3
    bool boot = true;                                     // step 6 (needs the content)
    std::function<engine::Status(engine::World&)> check;  // step 4
};

enum class StartFailure {
    None,
    Content,  // a level file or a data asset is broken: the game must not play half-built
    Options,  // `check` refused
    Store,    // the data folder or the preference store could not be opened
};

struct StartedRun {
    // The data folder's lock (one game at a time on a folder), held while this lives; it
    // goes after the world, so after the last save.
    std::optional<engine::InstanceLock> folderLock;
    std::unique_ptr<engine::World> world;  // none when the run did not start
    // The store of the player's data folder (writes the store refuses are held and
    // retried); none when the run was given its store or has no data folder.
    engine::RetryingPrefStore* playerStore = nullptr;
    StartFailure failure = StartFailure::None;
    std::string message;  // why not, naming the file or the option
    explicit operator bool() const { return world != nullptr; }
};

// `prefs`: the store to play on; none opens or makes prefs.sqlite in the data folder
// (an in-memory store without one). Nothing of a run that fails is left behind.
StartedRun StartRun(const RunOptions& options, std::unique_ptr<engine::PrefStore> prefs = nullptr);

}  // namespace app
