#pragma once
// CustomCursor: keeps a cursor object on the pointer. On a desktop with a real mouse
// (a windowed run) the cursor object is shown over the arena, in place of the system
// pointer, and the system pointer comes back over the interface and off the arena.
// Headless there is no mouse to stand for: the object stays hidden, as it starts.
//
// Positions: the cursor object is an interface object, whose world position is screen
// pixels (origin bottom-left), so it is placed at the pointer's position with z = 0.

#include <cstdint>

#include "engine/core/world.h"

namespace game {

class CustomCursor : public engine::Component {
  public:
    engine::Ref<engine::GameObject> customCursor;  // the object that stands for the cursor
    // What counts as the arena under the pointer: layers a pointer ray must hit.
    uint32_t arenaLayers = ~0u;
    // Show the object over the arena (a desktop with a mouse). Off: it only follows.
    bool showOverArena = true;

    // Whether the cursor object is standing in for the pointer now.
    bool showing() const { return showing_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    bool OverArena() const;
    bool showing_ = false;
};

}  // namespace game
