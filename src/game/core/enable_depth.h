#pragma once
// EnableDepth: asks its camera for a depth texture (for effects that sample depth).

#include "engine/core/world.h"

namespace engine {
class Camera;
}

namespace game {

class EnableDepth : public engine::Component {
  public:
    engine::Ref<engine::Camera> cam;  // the camera on this object, found before the first frame

    void Start() override;
};

}  // namespace game
