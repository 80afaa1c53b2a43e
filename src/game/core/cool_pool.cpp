/*
 * Hands out pooled objects by tag and takes them back by switching them off. The active flag is
 * the only record of whether a copy is in use: Init fills a tag's list with inactive copies,
 * SpawnObject turns on the first inactive one, and Despawn or its delayed routine turns it off,
 * which frees it for a later spawn.
 */
#include "game/core/cool_pool.h"

#include <algorithm>

namespace game {

void CoolPool::Init(const std::string& tag, const engine::GameObject& original, int32_t size) {
    auto it = pooledDict.find(tag);
    if (it != pooledDict.end()) {
        auto& list = it->second;
        // Dead entries go first because the loop below dereferences each entry unchecked, and so
        // that the count further down makes up for them.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const engine::Ref<engine::GameObject>& r) { return !r; }),
                   list.end());
        for (auto& entry : list) entry->SetActive(false);
    } else {
        it = pooledDict.emplace(tag, std::vector<engine::Ref<engine::GameObject>>{}).first;
        // A negative size would turn into a huge size_t, so it is raised to 0 before the cast.
        it->second.reserve(static_cast<size_t>(std::max(0, size)));
    }
    auto& list = it->second;
    // Only the shortfall is copied: 5 entries and a size of 8 add 3, while a size of 3 adds none
    // and removes none.
    while (static_cast<int32_t>(list.size()) < size) {
        engine::GameObject& copy = world().Instantiate(original, &transform());
        copy.SetActive(false);
        list.emplace_back(&copy);
    }
}

engine::GameObject* CoolPool::SpawnObject(const std::string& tag) {
    auto it = pooledDict.find(tag);
    if (it == pooledDict.end()) return nullptr;
    auto& list = it->second;
    for (auto& entry : list) {
        engine::GameObject* go = entry.Get();
        if (go && !go->activeSelf()) {
            go->SetActive(true);
            return go;
        }
    }
    // The first entry that still exists (destroyed ones wait for the next Init).
    engine::GameObject* first = nullptr;
    for (auto& entry : list)
        if ((first = entry.Get())) break;
    if (!first) {
        engine::Log::Error("CoolPool: pool '" + tag +
                           "' has no object to copy; Init it with a size of at least 1");
        return nullptr;
    }
    // Every copy is in use: the pool grows by a copy of its first entry as it is now.
    engine::GameObject& copy = world().Instantiate(*first, &transform());
    copy.SetActive(true);
    list.emplace_back(&copy);
    return &copy;
}

void CoolPool::Despawn(const std::string& tag, engine::GameObject* objectToDespawn, float delay) {
    if (!objectToDespawn || !pooledDict.count(tag)) return;
    if (delay > 0) {
        StartRoutine(DespawnLater(engine::Ref<engine::GameObject>(objectToDespawn), delay));
        return;
    }
    objectToDespawn->SetActive(false);
}

engine::Routine CoolPool::DespawnLater(engine::Ref<engine::GameObject> target, float delay) {
    co_await engine::wait::Seconds(delay);
    // The object may have been destroyed during the wait, so the handle is resolved only now.
    if (engine::GameObject* go = target.Get()) go->SetActive(false);
}

}  // namespace game
