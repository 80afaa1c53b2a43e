#include "game/progression/chest_room_opener.h"

#include "game/core/scene_master.h"
#include "game/level/key.h"

namespace game {

void ChestRoomOpener::OnNext() {
    if (!Key::Holding || asked_) return;
    asked_ = true;
    if (SceneMaster* director = SceneMaster::Instance()) director->OpenScene(SceneID::ChestRoom);
}

}  // namespace game
