#pragma once
// TouchToPlay: starts play at the player's first touch on the level. During warm-up,
// the first pointer press that the interface does not take (one that does not land on
// a raycast-target widget, see EventSystem::PointerConsumedThisFrame) calls
// Gameplay::Play. It reads the press without using it up, so the wall drawer draws
// from that same touch. In a level with a spider, driving it (its keys, the axes
// "Vertical" and "Horizontal") is playing too: the first push starts play as a touch does.

#include "engine/core/world.h"

namespace game {

class TouchToPlay : public engine::Component {
  public:
    void Update() override;

  private:
    bool SpiderKeysPressed();
};

}  // namespace game
