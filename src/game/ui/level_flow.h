#pragma once
// LevelFlow: the loading overlay around the level scene's reloads. A button that
// reloads the level calls CoverSceneChange first: the overlay shows its loading visual
// (for at most coverTime seconds). When a level scene comes up and finds the overlay
// showing, it fades it out after revealDelay seconds of real time, once the new level
// has drawn a few frames underneath.

#include "engine/core/world.h"

namespace game {

class LevelFlow : public engine::Component {
  public:
    float coverTime = 3.0f;     // the overlay's own limit (SceneMaster::ShowLoading)
    float revealDelay = 0.25f;  // real seconds from the new level's first frame

    void CoverSceneChange();
    void Start() override;
};

}  // namespace game
