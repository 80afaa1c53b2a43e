/*
 * Loads a catalogue's definition through the resource store, checking in turn that the asset
 * exists, parses and has the right shape.
 */
#include "game/progression/item_define.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace game {

std::optional<ItemDefine> ItemDefine::Load(std::string_view path) {
    engine::AssetStore& assets = engine::Assets();
    // A missing asset is not logged here; ItemCatalogue::Init reports every empty result in its
    // own words.
    if (!assets.Exists(path, {".json"})) return std::nullopt;
    engine::Result<nlohmann::json> json = assets.LoadJson(path);
    if (!json) {
        engine::Log::Error("ItemDefine '" + std::string(path) + "': " + json.status().message());
        return std::nullopt;
    }
    ItemDefine define;
    if (engine::Status s = engine::JsonRecord::ReadInto(*json, define); !s) {
        engine::Log::Error("ItemDefine '" + std::string(path) + "': " + s.message());
        return std::nullopt;
    }
    return define;
}

}  // namespace game
