/*
 * Copies the rotation of the camera found in Awake each frame; without that camera the object
 * keeps its last rotation.
 */
#include "game/core/billboard_object.h"

#include "engine/graphics/camera.h"

namespace game {

void BillboardObject::Awake() {
    cam = engine::Camera::main();
}

void BillboardObject::Update() {
    if (engine::Camera* c = cam.Get()) transform().SetRotation(c->transform().rotation());
}

}  // namespace game
