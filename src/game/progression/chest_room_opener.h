#pragma once
// ChestRoomOpener: the way into the chest room. Wired to the win panel's NEXT after the
// level's own NextLevel: when an ant took the level's key (Key::Holding), it asks the
// director to open "ChestRoom" as well, so the room comes up over the next level right
// after the reload (the requests run one a frame, in order). REPLAY does not open it;
// a second NEXT asks for nothing more.

#include "engine/core/component.h"

namespace game {

class ChestRoomOpener : public engine::Component {
  public:
    void OnNext();

  private:
    bool asked_ = false;
};

}  // namespace game
