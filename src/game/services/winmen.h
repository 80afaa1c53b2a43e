#pragma once
// winmen: on the win panel, asks the publisher's SDK for one interstitial each time the
// panel is shown, on the first frame it is active (the publisher's own caps decide
// whether one shows; the results are dropped).

#include "engine/core/world.h"

namespace game {

class winmen : public engine::Component {
  public:
    bool hasBeenShown = false;

    void OnEnable() override { hasBeenShown = false; }
    void Update() override;
};

}  // namespace game
