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
        held = GameConst{};
        auto text = engine::Assets().ReadText("GameConst.json");
        if (text) {
            auto parsed = engine::JsonRecord::FromJson<GameConst>(*text);
            if (parsed) held = *parsed;
        }
    }
    return *held;
}

}  // namespace game
