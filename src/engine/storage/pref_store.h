#pragma once
// The preference store: integer, float and string values by key, as the game's saved
// settings and records use it. Implementations: MemoryPrefStore (tests) and
// SqlitePrefStore (the game).
//
// Contract shared by every implementation:
// - A key holds one value of one type; setting a key with another type replaces both.
// - A getter returns `defaultValue` when the key is absent or holds another type (a
//   GetInt of a key stored as a string gives the default; no conversions).
// - Keys and values are arbitrary byte strings (quotes, SQL, UTF-8, empty); they are data,
//   never code.
// - Writes (Set*, DeleteKey, DeleteAll) return an error Status when they could not be made
//   durable; the store then holds what it held before that write and stays usable.
// - A write that returned Ok is visible to every later read, and for a persistent store
//   survives the process being killed.
// - Every method may be called from any thread (implementations lock internally).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"

namespace engine {

enum class PrefType { Int, Float, String };

class PrefStore {
  public:
    virtual ~PrefStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;

    virtual Status SetInt(std::string_view key, std::int32_t value) = 0;
    virtual Status SetFloat(std::string_view key, float value) = 0;
    virtual Status SetString(std::string_view key, std::string_view value) = 0;

    // Deleting an absent key is not an error.
    virtual Status DeleteKey(std::string_view key) = 0;
    virtual Status DeleteAll() = 0;

    // Every key, sorted by byte value.
    virtual std::vector<std::string> Keys() const = 0;

    // Writes taken but not yet durable: a store that holds refused writes to try them again
    // (RetryingPrefStore) counts them here; a store that writes through has none.
    virtual std::size_t PendingWrites() const { return 0; }
    // Gives held writes another try when one is due. The frame calls it once per frame.
    virtual void RetryPending() {}
};

}  // namespace engine
