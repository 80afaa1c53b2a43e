#pragma once
// RetryingPrefStore: a PrefStore in front of another (the game's SQLite store) that never
// loses a write and never holds up a frame for one.
//
// A write goes straight to the store below. When that store refuses it (locked by another
// process, read-only, a full disk), the value is held here in memory instead: reads see
// it at once, later writes join it (the newest value of a key wins), and the held writes
// are tried again, in the order their keys were first held, by RetryPending at growing
// intervals (FIRST_RETRY_SECONDS, doubling up to MAX_RETRY_SECONDS) until the store takes
// them all. Nothing held is ever dropped; the frame calls RetryPending once per frame, and
// between two due retries no write touches the store below at all.
//
// A write that is only held returns an Unavailable status naming the first refusal, as
// the PrefStore contract asks for writes that are not durable; PendingWrites() tells
// whether everything taken so far is in the store (the run report's `saved`), and Flush
// makes a last effort at the end of a run.
//
// Like every PrefStore it may be called from any thread: one lock guards what it holds.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/storage/pref_store.h"

namespace engine {

class RetryingPrefStore final : public PrefStore {
  public:
    static constexpr double FIRST_RETRY_SECONDS = 0.25;
    static constexpr double MAX_RETRY_SECONDS = 8.0;

    // Seconds on a steady clock; tests pass their own.
    using Clock = std::function<double()>;

    explicit RetryingPrefStore(std::unique_ptr<PrefStore> below, Clock clock = SteadySeconds);

    PrefStore& below() { return *below_; }
    static double SteadySeconds();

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

    std::size_t PendingWrites() const override;
    void RetryPending() override;

    // Tries the held writes now, again and again until they are in or `seconds` have gone
    // by (sleeping a little between tries). True when nothing is held afterwards.
    bool Flush(double seconds);
    // Why the store below refused the last try; empty while nothing is held.
    std::string lastError() const;

  private:
    using Value = std::variant<std::int32_t, float, std::string>;
    struct Held {
        std::string key;
        std::optional<Value> value;  // none: deleted
    };
    // The helpers below expect mutex_ held.
    std::size_t HeldCount() const;
    const Held* FindHeld(std::string_view key) const;
    Status Write(std::string_view key, std::optional<Value> value);
    Status WriteBelow(const Held& held);
    void Hold(std::string_view key, std::optional<Value> value);
    // One pass over the held writes; false at the first refusal.
    bool TryHeld();
    Status HeldStatus() const;

    mutable std::mutex mutex_;
    std::unique_ptr<PrefStore> below_;
    Clock clock_;
    bool clearAll_ = false;   // a DeleteAll waits before the held keys
    std::vector<Held> held_;  // in the order their keys were first held
    double interval_ = FIRST_RETRY_SECONDS;
    double nextTry_ = 0;
    std::string lastError_;
};

}  // namespace engine
