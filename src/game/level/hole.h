#pragma once
// Hole: an ant hole that releases a copy of its ant every spawnRate seconds, from
// before its first frame until the food has no piece left to take. While the level has
// MAX_LIVE_ANTS ants out (released and not yet home, spiked or lost), a hole lets its
// turn pass: a level whose ants never reach the food stays at that many, however many
// holes release however fast. At the speed upgrade's pace (PlayBoosts::antSpeed = k)
// the copies walk k times faster (AntPace::Faster) and the hole releases k times as often.

#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace game {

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
