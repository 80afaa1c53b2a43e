#pragma once
// Registries of raw pointers kept by engine systems (components register in OnEnable
// and leave in OnDisable).

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
void AddUnique(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void EraseValue(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace engine
