/*
 * Reads the ad identifiers from a JSON asset, giving none when it is absent, unreadable or
 * malformed; absence is silent, the other two log a warning, and the caller chooses the fallback.
 */
#include "game/services/ads_config.h"

#include "engine/core/log.h"
#include "engine/storage/asset_store.h"

namespace game {

std::optional<AdsConfig> AdsConfig::Load(const engine::AssetStore& assets) {
    if (!assets.Exists(ASSET, {".json"})) return std::nullopt;
    auto text = assets.ReadText(ASSET);
    if (!text) {
        engine::Log::Warning("AdsConfig: " + text.status().message());
        return std::nullopt;
    }
    auto config = engine::JsonRecord::FromJson<AdsConfig>(*text);
    if (!config) {
        engine::Log::Warning("AdsConfig: " + config.status().message());
        return std::nullopt;
    }
    return *config;
}

}  // namespace game
