/*
 * Reads the layer record from its JSON asset on first use and keeps one run-local copy, so later
 * calls return the held value without reading the store again.
 */
#include "game/core/game_const.h"

#include <optional>

#include "engine/core/json_record.h"
#include "engine/core/run_local.h"
#include "engine/platform/application.h"

namespace game {

ANTLINE_RECORD(GameConst, characterLayer, UILayer)

const GameConst& GameConst::Data() {
    static const engine::RunLocal<std::optional<GameConst>> key;
    std::optional<GameConst>& held = key.Get();
    if (!held) {
        auto loaded = Load(engine::Assets());
        // A failed load is held as the default record too, so it is not retried.
        held = loaded ? *loaded : GameConst{};
    }
    return *held;
}

engine::Result<GameConst> GameConst::Load(const engine::AssetStore& assets) {
    auto text = assets.ReadText("GameConst.json");
    if (!text) return text.status();
    return engine::JsonRecord::FromJson<GameConst>(*text);
}

}  // namespace game
