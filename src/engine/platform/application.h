#pragma once
// Application services of the running game: the data folder, the preference store,
// the resource store, the identifier, URL opening and reachability. The headless runner
// and tests replace the pieces (an in-memory store, a temporary data folder).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/url_opener.h"
#include "engine/storage/asset_store.h"
#include "engine/storage/pref_store.h"

namespace engine {

class Application final : public WorldSystem {
  public:
    Application();
    ~Application() override;

    // The world's services; created with an in-memory store and the default assets root.
    static Application& Get(World& world = World::Current());

    PrefStore& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<PrefStore> store) { prefs_ = std::move(store); }
    // Each frame ends with the store's due retries of held writes (see RetryingPrefStore).
    void EndOfFrame(World&) override { prefs_->RetryPending(); }
    AssetStore& assets() { return *assets_; }
    void SetAssets(std::unique_ptr<AssetStore> store) { assets_ = std::move(store); }

    // Empty when the game runs without a data folder (tests that never touch disk).
    std::filesystem::path persistentDataPath;
    std::string identifier = "com.antline.game";
    bool internetReachable = false;
    bool headless = true;

    // Opens a URL through the opener (the desktop's browser in a window; headless and
    // tests open nothing). Only http(s) addresses; every request is recorded, in order,
    // for the run report, also the refused ones.
    Status OpenURL(const std::string& url);
    void SetUrlOpener(std::unique_ptr<UrlOpener> opener) { opener_ = std::move(opener); }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  private:
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<AssetStore> assets_;
    std::unique_ptr<UrlOpener> opener_;
    std::vector<std::string> openedUrls_;
};

// Shorthands for the current world's services.
inline PrefStore& Prefs() {
    return Application::Get().prefs();
}
inline AssetStore& Assets() {
    return Application::Get().assets();
}

}  // namespace engine
