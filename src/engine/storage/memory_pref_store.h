#pragma once
// A PrefStore held in memory, for tests and headless runs that must not touch the disk.
// Besides the PrefStore contract it counts writes and can be told to refuse them, so that
// tests can check write coalescing and the handling of failed saves.

#include <map>
#include <mutex>
#include <variant>

#include "engine/storage/pref_store.h"

namespace engine {

class MemoryPrefStore final : public PrefStore {
  public:
    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    Status SetInt(std::string_view key, std::int32_t value) override;
    Status SetFloat(std::string_view key, float value) override;
    Status SetString(std::string_view key, std::string_view value) override;
    Status DeleteKey(std::string_view key) override;
    Status DeleteAll() override;
    std::vector<std::string> Keys() const override;

    // While set, every write returns an IoError and changes nothing (a full disk).
    void SetFailWrites(bool fail);
    // The next `count` writes return an IoError and change nothing (a passing lock).
    void FailNextWrites(int count);
    // Writes that succeeded since construction (Set*, DeleteKey, DeleteAll).
    int WriteCount() const;

  private:
    using Value = std::variant<std::int32_t, float, std::string>;
    Status Put(std::string_view key, Value value);
    bool Refusing();  // with the lock held; counts down FailNextWrites

    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    bool failWrites_ = false;
    int failNext_ = 0;
    int writeCount_ = 0;
};

}  // namespace engine
