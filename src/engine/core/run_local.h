#pragma once
// RunLocal<T>: a value that belongs to one run. A run is one World: everything a run
// keeps beyond a single object (the game's statics such as Gameplay::Instance or
// Ant::CollectCount, each singleton type's state, the layer names, the run report's
// sections) lives in the World, so a new World starts with all of it fresh and nothing
// has to be reset by hand.
//
// A RunLocal declared as a static is only a key. Reading it reaches the current world's
// copy (World::Current()), made from the initial value the first time the run reads it
// and destroyed with the world:
//
//   // gameplay.h                                  // gameplay.cpp
//   static engine::RunLocal<Gameplay*> Instance;   engine::RunLocal<Gameplay*>
//                                                      Gameplay::Instance{nullptr};
//   Gameplay::Instance = this;   if (Gameplay* gp = Gameplay::Instance) ...
//
// A RunLocal of a pointer reads like the pointer (`->` and `*` reach the pointee); of
// any other value, `->` and `*` reach the value.
// Of(world) reaches a given world's copy. Main thread only, like the World.

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/world.h"

namespace engine {

// The process-wide index of one RunLocal, the same in every world.
class RunLocalKey {
  public:
    constexpr RunLocalKey() = default;
    RunLocalKey(const RunLocalKey&) = delete;
    RunLocalKey& operator=(const RunLocalKey&) = delete;

  protected:
    size_t Index() const {
        const size_t index = index_.load(std::memory_order_relaxed);
        return index != 0 ? index - 1 : Assign();
    }

  private:
    size_t Assign() const;
    mutable std::atomic<size_t> index_{0};  // 0: not assigned yet; else index + 1
};

template <class T>
class RunLocal : public RunLocalKey {
  public:
    constexpr RunLocal() = default;
    constexpr explicit RunLocal(T initial) : initial_(std::move(initial)) {}

    T& Of(World& world) const {
        const size_t index = Index();
        if (RunSlot* slot = world.FindRunSlot(index)) return static_cast<Slot*>(slot)->value;
        auto slot = std::make_unique<Slot>(initial_);
        T& value = slot->value;
        world.SetRunSlot(index, std::move(slot));
        return value;
    }
    T& Get() const { return Of(World::Current()); }

    operator T&() const { return Get(); }  // NOLINT: reads like the static it stands for
    decltype(auto) operator*() const {
        if constexpr (std::is_pointer_v<T>)
            return *Get();
        else
            return Get();
    }
    auto operator->() const {
        if constexpr (std::is_pointer_v<T>)
            return Get();
        else
            return &Get();
    }
    // Assigning sets the current world's value; the key itself never changes.
    template <class U>
    const RunLocal& operator=(U&& value) const {
        Get() = std::forward<U>(value);
        return *this;
    }
    // Compares the current world's value, so a RunLocal reads like its value in tests too.
    friend bool operator==(const RunLocal& a, const T& b) { return a.Get() == b; }

    T& operator++() const { return ++Get(); }
    T operator++(int) const { return Get()++; }
    T& operator--() const { return --Get(); }
    template <class U>
    T& operator+=(const U& value) const {
        return Get() += value;
    }

  private:
    struct Slot final : RunSlot {
        explicit Slot(const T& initial) : value(initial) {}
        T value;
    };
    T initial_{};
};

}  // namespace engine
