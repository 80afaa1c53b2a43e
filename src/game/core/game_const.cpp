#include "game/core/game_const.h"

#include <optional>

#include "engine/core/json_record.h"
#include "engine/platform/application.h"
#include "game/core/statics.h"

namespace game {

ANTLINE_RECORD(GameConst, characterLayer, UILayer)

const GameConst& GameConst::Data() {
    static std::optional<GameConst> held;
    static bool registered = false;
    if (!registered) {
        registered = true;
        Statics::OnReset([] { held.reset(); });
    }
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
