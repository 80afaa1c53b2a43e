/*
 * Asks the director for the chest room when a key is held, at most once per component.
 */
#include "game/progression/chest_room_opener.h"

#include "game/core/key_holding.h"
#include "game/core/scene_master.h"

namespace game {

void ChestRoomOpener::OnNext() {
    if (!KeyHolding || asked_) return;
    asked_ = true;
    if (SceneMaster* director = SceneMaster::Instance()) director->OpenScene(SceneID::ChestRoom);
}

}  // namespace game
