#pragma once
// FeverCharge: fills the fever gauge as pieces come home. While the level is in play,
// every piece counted in Ant::CollectCount since the last frame adds amountPerPiece
// (times the star upgrade's PlayBoosts::feverCharge) to Fever::Instance (pieces brought
// home during warm-up count for nothing). Every piece counts in full: one that arrives while the
// last one's fill is still running adds to what that fill had left to give (a new ChangeAmount
// restarts the fill from the value reached so far, which alone would drop the rest of the earlier
// piece).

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
    float target_ = 0;  // where the running fill of ours is heading
};

}  // namespace game
