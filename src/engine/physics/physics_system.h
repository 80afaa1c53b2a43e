#pragma once
// PhysicsSystem: the world's one PhysicsWorld, driven by the frame's fixed steps. Before
// each step it copies moved transforms into the physics world; after it, it writes
// dynamic bodies back to their transforms and delivers trigger-enter calls.

#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Collider;

class PhysicsSystem final : public WorldSystem {
  public:
    PhysicsSystem();
    static PhysicsSystem& Get(World& world = World::Current()) {
        return world.GetOrAddSystem<PhysicsSystem>();
    }

    PhysicsWorld& physics() { return physics_; }
    void FixedStep(World& world) override;
    // Copies every collider's transform, layer and trigger flag into the physics world.
    void SyncTransforms();
    Collider* ColliderOf(ColliderId id) const;

    void Register(Collider* c);
    void Unregister(Collider* c);
    size_t colliderCount() const { return colliders_.size(); }

  private:
    void Sync(Collider& c);
    PhysicsWorld physics_;
    std::vector<Collider*> colliders_;
};

}  // namespace engine
