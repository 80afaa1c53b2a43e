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

// Hole: an ant hole that releases a copy of its ant every spawnRate seconds, from
// before its first frame until the food has no piece left to take. While the level has
// MAX_LIVE_ANTS ants out (released and not yet home, spiked or lost), a hole lets its
// turn pass: a level whose ants never reach the food stays at that many, however many
// holes release however fast.
class Ant;
class Hole : public engine::Component {
  public:
    static constexpr int MAX_LIVE_ANTS = 300;

    engine::Ref<Ant> antOriginal;
    float spawnRate = 1.0f;

    // Ants of the level that are out: released, and not yet home, spiked or lost.
    static int LiveAnts();

    void Start() override;
    engine::Routine Release();
    void ReleaseOne();
};

}  // namespace game
