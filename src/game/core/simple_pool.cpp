/*
 * Reuses copies of template objects through one pool per template id, held in a map that belongs
 * to the run. The static Spawn makes the pool if needed and passes on to Pool::Spawn, which takes
 * a waiting copy or instantiates one tagged with a PoolMember; the static Despawn follows that tag
 * back. Pool::Spawn reads the map, so Init has to come first.
 */
#include "game/core/simple_pool.h"

#include "engine/core/log.h"
#include "engine/core/run_local.h"

namespace game {
namespace {

using PoolMap =
    std::unordered_map<engine::ObjectId, std::shared_ptr<SimplePool::Pool>, engine::ObjectIdHash>;

// The run's pools, made on first use.
const engine::RunLocal<std::shared_ptr<PoolMap>> gPools;

// Returned by reference so that Init can put the first map into the empty holder.
std::shared_ptr<PoolMap>& PoolsHolder() {
    return gPools.Get();
}
PoolMap* Pools() {
    return PoolsHolder().get();
}

}  // namespace

SimplePool::Pool::Pool(const engine::GameObject& original, int32_t initialQty)
    : original(&original) {
    // Only reserves room and makes no copies. A negative quantity counts as 0, as the cast to
    // size_t would turn it into a huge number.
    inactive.reserve(static_cast<size_t>(std::max(0, initialQty)));
}

engine::GameObject* SimplePool::Pool::Spawn(const engine::Vector3& position,
                                            const engine::Quaternion& rotation) {
    engine::GameObject* obj = nullptr;
    while (!obj && !inactive.empty()) {
        // A copy may have gone with its scene while it waited here.
        obj = inactive.back().Get();
        inactive.pop_back();
    }
    if (!obj) {
        const engine::GameObject* t = original.Get();
        if (!t) {
            engine::Log::Error("SimplePool: the template of this pool is gone; nothing spawned");
            return nullptr;
        }
        engine::World& world = engine::World::Current();
        obj = &world.Instantiate(*t, position, rotation);
        obj->SetName(t->name() + " (" + std::to_string(nextId++) + ")");
        PoolMember& member = obj->AddComponent<PoolMember>();
        // Fetched from the map because a Pool holds no shared pointer to itself. The copy then
        // shares ownership, so its pool outlives removal from the map.
        member.myPool = (*Pools())[t->id()];
    }
    // A reused copy still has its old place, so both are set again, and before activation, so that
    // whatever reacts to it sees the new place.
    obj->transform().SetPosition(position);
    obj->transform().SetRotation(rotation);
    obj->SetActive(true);
    return obj;
}

void SimplePool::Pool::Despawn(engine::GameObject& obj) {
    obj.SetActive(false);
    inactive.emplace_back(&obj);
}

void SimplePool::Init(const engine::GameObject& original, int32_t qty) {
    if (!Pools()) PoolsHolder() = std::make_shared<PoolMap>();
    PoolMap& pools = *Pools();
    // An existing pool is kept unchanged, so qty matters only on the first call for a template.
    if (pools.count(original.id())) return;
    // Templates go with their worlds and scenes; their pools can never be used again.
    for (auto it = pools.begin(); it != pools.end();)
        it = it->second->original ? std::next(it) : pools.erase(it);
    pools[original.id()] = std::make_shared<Pool>(original, qty);
}

void SimplePool::Preload(const engine::GameObject& original, int32_t qty) {
    Init(original, qty);
    // All copies are taken before the first is given back. Returning each at once would let the
    // next Spawn pick it up again, and a qty of 3 would yield one object. Copies already waiting
    // in the pool count towards qty.
    std::vector<engine::GameObject*> made;
    for (int32_t i = 0; i < qty; ++i)
        if (engine::GameObject* go = Spawn(&original, engine::Vector3(0))) made.push_back(go);
    for (engine::GameObject* go : made) Despawn(*go);
}

engine::GameObject* SimplePool::Spawn(const engine::GameObject* original,
                                      const engine::Vector3& position,
                                      const engine::Quaternion& rotation) {
    if (!original) {
        engine::Log::Error("SimplePool.Spawn: no template to copy; nothing spawned");
        return nullptr;
    }
    Init(*original, DEFAULT_POOL_SIZE);
    return (*Pools())[original->id()]->Spawn(position, rotation);
}

void SimplePool::Despawn(engine::GameObject& obj) {
    PoolMember* member = obj.GetComponent<PoolMember>();
    if (!member || !member->myPool) {
        engine::Log::Info("Object '" + obj.name() +
                          "' wasn't spawned from a pool. Destroying it instead.");
        obj.world().Destroy(&obj);
        return;
    }
    member->myPool->Despawn(obj);
}

const SimplePool::Pool* SimplePool::PoolOf(const engine::GameObject& original) {
    if (!Pools()) return nullptr;
    auto it = Pools()->find(original.id());
    return it == Pools()->end() ? nullptr : it->second.get();
}

}  // namespace game
