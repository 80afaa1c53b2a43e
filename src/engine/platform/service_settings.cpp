/*
 * Reads the service settings from their JSON asset, falling back to the built-in defaults when
 * that fails, and picks the geolocation address, where the environment comes before the asset.
 */
#include "engine/platform/service_settings.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/storage/asset_store.h"

namespace engine {

ServiceSettings ServiceSettings::Load(const AssetStore& assets) {
    // A missing asset is a normal case, so it returns before anything that logs a warning.
    if (!assets.Exists(ASSET, {".json"})) return {};
    auto text = assets.ReadText(ASSET);
    if (!text) {
        Log::Warning("Services settings: " + text.status().message() + "; using the defaults");
        return {};
    }
    auto settings = JsonRecord::FromJson<ServiceSettings>(*text);
    if (!settings) {
        Log::Warning("Services settings: " + settings.status().message() + "; using the defaults");
        return {};
    }
    return *settings;
}

std::string ServiceSettings::GeolocationUrl() const {
    const char* env = std::getenv(GEO_URL_ENV);
    return env && *env ? std::string(env) : geoUrl;
}

}  // namespace engine
