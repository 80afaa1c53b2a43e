#pragma once
// Food: the pile of pieces the ants carry home. Pieces are handed out in order; once
// every piece is out, the pile hides itself.

#include <vector>

#include "engine/core/world.h"

namespace game {

class Food : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> pieces;  // in hand-out order
    std::vector<engine::Ref<engine::GameObject>> brokenPieces;

    const std::vector<engine::Ref<engine::GameObject>>& Pieces() const { return pieces; }
    bool Empty() const { return brokenPieces.size() >= pieces.size(); }
    // The next free piece, or nullptr (and the pile hides) when all are out.
    engine::GameObject* Cut();

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
