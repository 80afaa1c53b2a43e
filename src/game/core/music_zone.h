#pragma once
// MusicZone: put on a scene's root to give the scene its music. While the zone is
// enabled its track is BackgroundMusic's wanted track (the zone enabled last wins); when
// it goes, the zone below it takes over.

#include <string>

#include "engine/core/component.h"

namespace game {

class MusicZone final : public engine::Component {
  public:
    std::string track;  // a clip name under "Sounds/"

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
