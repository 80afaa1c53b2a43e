#pragma once
// BillboardObject: keeps its object turned the same way as the main camera (labels and
// sprites in the arena that should always face the player).

#include "engine/core/world.h"

namespace engine {
class Camera;
}

namespace game {

class BillboardObject : public engine::Component {
  public:
    engine::Ref<engine::Camera> cam;  // the main camera, found at creation

    void Awake() override;
    void Update() override;
};

}  // namespace game
