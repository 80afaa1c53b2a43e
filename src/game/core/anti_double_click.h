#pragma once
// AntiDoubleClick: after each tap the element ignores further taps for `antiTime`
// seconds of game time, so a second quick tap on NEXT, REPLAY or a buy button does not
// load twice or spend twice. It switches the tap catching of the element's graphic
// off and back on; taps are accepted again on the first frame at which the remaining
// time reaches 0 or less.

#include "engine/core/world.h"

namespace engine {
class Graphic;
}

namespace game {

class AntiDoubleClick : public engine::Component {
  public:
    float antiTime = 1;
    engine::Ref<engine::Graphic> tapGraphic;  // found at creation
    float timeSinceAnti = 0;                  // time left before taps count again

    void Awake() override;
    void Update() override;
    // The element was tapped (wired to its Button's click).
    void OnPointerClick();
};

}  // namespace game
