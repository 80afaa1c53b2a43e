/*
 * Sets the depth texture mode of the camera beside it, if there is one.
 */
#include "game/core/enable_depth.h"

#include "engine/graphics/camera.h"

namespace game {

void EnableDepth::Start() {
    cam = GetComponent<engine::Camera>();
    if (engine::Camera* c = cam.Get()) c->depthTextureMode = engine::DepthTextureMode::Depth;
}

}  // namespace game
