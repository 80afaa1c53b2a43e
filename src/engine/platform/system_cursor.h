#pragma once
// SystemCursor: the desktop's own mouse pointer over the game window. The game hides it
// while it draws a cursor of its own. Without a window (headless runs, tests) only the
// wanted state is kept.

#include "engine/core/world.h"

namespace engine {

class SystemCursor final : public WorldSystem {
  public:
    static SystemCursor& Of(World& world);

    void SetVisible(bool visible);
    bool visible() const { return visible_; }

  private:
    bool visible_ = true;
};

}  // namespace engine
