/*
 * Adds the push anew on each frame the pointer is held, so release needs no handling.
 */
#include "game/level/ball.h"

#include "engine/physics/collider.h"

namespace game {

void Ball::Update() {
    if (!world().input().GetPointer()) return;
    if (engine::Rigidbody* body = rb.Get())
        body->AddForce(engine::kRight * rightForce, engine::ForceMode::Force);
}

}  // namespace game
