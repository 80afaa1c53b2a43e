#pragma once
// The game keeps a few statics for the whole run (singleton states, Instance fields,
// Ant::CollectCount, the fever gauge). A new run, which in tests is a new World, resets
// them all through Statics::ResetAll().

#include <functional>
#include <vector>

namespace game {

class Statics {
  public:
    // Registers a reset action; kept for the life of the process.
    static void OnReset(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace game
