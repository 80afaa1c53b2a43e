#pragma once
// CoolPool: named pools of ready-made copies that survive scene loads.
//
//     CoolPool::Instance()->Init("WallDust", *dustTemplate, 8);   // 8 copies, all off
//     GameObject* puff = CoolPool::Instance()->Spawn("WallDust"); // one switched on
//     CoolPool::Instance()->Despawn("WallDust", puff, 0.4f);      // off again in 0.4 s
//
// Every copy is a child of the pool's own object (a singleton kept across scene
// loads), so copies live as long as the application. Spawn hands out the first
// inactive copy of the tag's list; when all are in use it copies the list's first
// entry as it is at that moment and the pool grows (without limit). Entries whose
// objects were destroyed stay in the list until the tag's next Init removes them, and
// Spawn passes over them.
//
// Unknown tags: Spawn and Despawn do nothing and say nothing. Spawning from a tag whose
// list is empty (Init with a size of 0) has nothing to copy: it logs an error and hands
// out nothing.

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "game/core/singleton.h"

namespace game {

class CoolPool : public Singleton<CoolPool> {
  public:
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> pooledDict;

    // Makes sure pool `tag` exists with at least `size` copies of `original`, all off.
    // A known tag first drops its destroyed entries and switches every other one off.
    void Init(const std::string& tag, const engine::GameObject& original, int32_t size);

    // Switches on and returns an inactive copy of pool `tag` (see above). T is the kind
    // the caller asks for: the copy is returned when T is GameObject (or a base of it),
    // otherwise the copy is still switched on but nothing is returned.
    template <class T = engine::GameObject>
    T* Spawn(const std::string& tag) {
        engine::GameObject* go = SpawnObject(tag);
        if constexpr (std::is_base_of_v<T, engine::GameObject>)
            return go;
        else
            return nullptr;
    }

    // Switches the object off now, or after `delay` seconds of game time when delay > 0
    // (if it still exists then). Nothing happens for a missing object or an unknown tag;
    // the object need not come from that tag's list.
    void Despawn(const std::string& tag, engine::GameObject* objectToDespawn, float delay = 0);

  private:
    engine::GameObject* SpawnObject(const std::string& tag);
    engine::Routine DespawnLater(engine::Ref<engine::GameObject> target, float delay);
};

}  // namespace game
