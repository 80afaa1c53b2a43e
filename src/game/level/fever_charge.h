#pragma once
// FeverCharge: fills the fever gauge as pieces come home. While the level is in play,
// every piece counted in Ant::CollectCount since the last frame adds amountPerPiece to
// Fever::Instance (pieces brought home during warm-up count for nothing).

#include <cstdint>

#include "engine/core/world.h"

namespace game {

class FeverCharge : public engine::Component {
  public:
    float amountPerPiece = 0.25f;

    void Start() override;
    void Update() override;

  private:
    int32_t counted_ = 0;
};

}  // namespace game
