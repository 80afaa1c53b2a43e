#pragma once
// Hole: an ant hole that releases a copy of its ant every spawnRate seconds, from
// before its first frame until the food has no piece left to take.

#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace game {

class Ant;

class Hole : public engine::Component {
  public:
    engine::Ref<Ant> antOriginal;
    float spawnRate = 1.0f;

    void Start() override;
    engine::Routine Release();
    void ReleaseOne();
};

}  // namespace game
