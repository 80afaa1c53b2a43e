#pragma once
// SimplePool: a pool per template object, for short-lived copies that come and go.
//
//     GameObject* puff = SimplePool::Spawn(puffTemplate, position, rotation);
//     ...
//     SimplePool::Despawn(*puff);   // back to its pool, switched off
//
// Each template gets a last-in-first-out stack of inactive copies. A copy is made only
// when the stack is empty, named after the template with a running number
// ("Bullet (1)", "Bullet (2)" ...), and carries a SimplePool::PoolMember that remembers
// its pool, so giving it back needs only the object. Copies are ordinary objects of the
// scene they were made in (roots of the active scene): when that scene unloads they go
// with it and the pool passes over them. An object that did not come from a pool is
// destroyed by Despawn instead, with an info line saying so.
//
// The pools live for the whole run (a new run starts with none). Pools whose template
// has been destroyed are dropped the next time a pool is made. Spawning from a missing
// template logs an error and hands out nothing. Main thread only.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"

namespace game {

class SimplePool {
  public:
    static constexpr int32_t DEFAULT_POOL_SIZE = 3;

    class Pool {
      public:
        Pool(const engine::GameObject& original, int32_t initialQty);
        engine::GameObject* Spawn(const engine::Vector3& position,
                                  const engine::Quaternion& rotation);
        void Despawn(engine::GameObject& obj);

        int32_t nextId = 1;
        std::vector<engine::Ref<engine::GameObject>> inactive;  // a stack: back is the top
        engine::Ref<engine::GameObject> original;               // the template
    };

    class PoolMember : public engine::Component {
      public:
        std::shared_ptr<Pool> myPool;
    };

    SimplePool() = delete;

    // Makes `qty` copies now and leaves them inactive in the template's pool (the last
    // one made on top).
    static void Preload(const engine::GameObject& original, int32_t qty);
    // A copy of the template at that world position and rotation, switched on; nullptr
    // (with an error) when there is no template.
    static engine::GameObject* Spawn(const engine::GameObject* original,
                                     const engine::Vector3& position,
                                     const engine::Quaternion& rotation = {1, 0, 0, 0});
    // Gives a copy back (switched off), or destroys an object that is not from a pool.
    static void Despawn(engine::GameObject& obj);

    // The template's pool, or nullptr when it has none yet (for tests and reports).
    static const Pool* PoolOf(const engine::GameObject& original);

  private:
    static void Init(const engine::GameObject& original, int32_t qty);
};

}  // namespace game
