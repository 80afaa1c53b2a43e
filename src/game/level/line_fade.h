#pragma once
// LineFade: fades the polyline on its object out (both ends' alpha to 0), for a line
// that should go away softly, such as the drawing guide's suggested stroke at play start.

#include "engine/core/world.h"

namespace game {

class LineFade : public engine::Component {
  public:
    float duration = 0.25f;  // seconds of game time

    // Starts the fade; does nothing on an object without a LineRenderer.
    void FadeOut();
    // Stops a fade and puts the line back at the strength it had before the first fade.
    void Restore();

  private:
    float shownAlpha_ = -1;  // the line's alpha before it first faded; -1: not faded yet
};

}  // namespace game
