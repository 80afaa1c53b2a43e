/*
 * Passes writes to another PrefStore and, once one is refused, queues it and those that follow.
 * The pending state is an optional wipe, clearAll_, followed by held_, at most one entry per key;
 * getters lay it over the store below, so callers see their own writes at once. RetryPending and
 * Flush both drain it through TryHeld, the first only when a retry is due, the second repeatedly
 * until a deadline. mutex_ guards all of this and stays locked during calls to the store below.
 */
#include "engine/storage/retrying_pref_store.h"

#include <algorithm>
#include <set>
#include <thread>

namespace engine {

RetryingPrefStore::RetryingPrefStore(std::unique_ptr<PrefStore> below, Clock clock)
    : below_(std::move(below)), clock_(std::move(clock)) {}

double RetryingPrefStore::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Null means nothing is held for the key, which differs from a held deletion: that returns an
// entry whose value is empty.
const RetryingPrefStore::Held* RetryingPrefStore::FindHeld(std::string_view key) const {
    for (const Held& h : held_)
        if (h.key == key) return &h;
    return nullptr;
}

bool RetryingPrefStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (const Held* h = FindHeld(key)) return h->value.has_value();
    // A waiting DeleteAll hides the store below, whose keys are still there but count as gone.
    return !clearAll_ && below_->HasKey(key);
}

std::int32_t RetryingPrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::lock_guard lock(mutex_);
    if (const Held* h = FindHeld(key)) {
        // Null for a held deletion and for a value of another type. Both give the default, without
        // asking the store below, whose value is out of date.
        const auto* v = h->value ? std::get_if<std::int32_t>(&*h->value) : nullptr;
        return v ? *v : defaultValue;
    }
    return clearAll_ ? defaultValue : below_->GetInt(key, defaultValue);
}

float RetryingPrefStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    if (const Held* h = FindHeld(key)) {
        const auto* v = h->value ? std::get_if<float>(&*h->value) : nullptr;
        return v ? *v : defaultValue;
    }
    return clearAll_ ? defaultValue : below_->GetFloat(key, defaultValue);
}

std::string RetryingPrefStore::GetString(std::string_view key,
                                         std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    if (const Held* h = FindHeld(key)) {
        const auto* v = h->value ? std::get_if<std::string>(&*h->value) : nullptr;
        return v ? *v : std::string(defaultValue);
    }
    return clearAll_ ? std::string(defaultValue) : below_->GetString(key, defaultValue);
}

Status RetryingPrefStore::SetInt(std::string_view key, std::int32_t value) {
    return Write(key, Value(value));
}

Status RetryingPrefStore::SetFloat(std::string_view key, float value) {
    return Write(key, Value(value));
}

Status RetryingPrefStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, Value(std::string(value)));
}

Status RetryingPrefStore::DeleteKey(std::string_view key) {
    return Write(key, std::nullopt);
}

Status RetryingPrefStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    // The store below is tried only when nothing waits; otherwise the wipe joins the queue and
    // leaves the retry time as it was.
    if (HeldCount() == 0) {
        Status s = below_->DeleteAll();
        if (s) return s;
        lastError_ = s.message();
        nextTry_ = clock_() + interval_;
    }
    // Everything held before is wiped with it; only writes after this one survive.
    held_.clear();
    clearAll_ = true;
    return HeldStatus();
}

std::vector<std::string> RetryingPrefStore::Keys() const {
    std::lock_guard lock(mutex_);
    std::set<std::string> keys;
    if (!clearAll_) {
        for (std::string& k : below_->Keys()) keys.insert(std::move(k));
    }
    // Held entries are laid over the keys from below: a held value adds its key, a held deletion
    // takes it out. The set removes duplicates and keeps the order sorted.
    for (const Held& h : held_) {
        if (h.value) {
            keys.insert(h.key);
        } else {
            keys.erase(h.key);
        }
    }
    return {keys.begin(), keys.end()};
}

std::size_t RetryingPrefStore::PendingWrites() const {
    std::lock_guard lock(mutex_);
    return HeldCount();
}

std::size_t RetryingPrefStore::HeldCount() const {
    // A waiting wipe counts as one write, so a held DeleteAll followed by two held keys gives 3.
    return held_.size() + (clearAll_ ? 1 : 0);
}

std::string RetryingPrefStore::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

Status RetryingPrefStore::Write(std::string_view key, std::optional<Value> value) {
    std::lock_guard lock(mutex_);
    if (HeldCount() == 0) {
        // The value is copied here because Hold still needs it if the store refuses.
        Status s = WriteBelow({std::string(key), value});
        if (s) return s;
        lastError_ = s.message();
        nextTry_ = clock_() + interval_;
    }
    // While anything is held, new writes wait with it, so the store below never sees a
    // newer write before an older one.
    Hold(key, std::move(value));
    return HeldStatus();
}

void RetryingPrefStore::Hold(std::string_view key, std::optional<Value> value) {
    for (Held& h : held_) {
        if (h.key == key) {
            // The entry keeps its place in the queue: holding A=1, B=2, then A=3 leaves A=3 before
            // B=2, and A=1 is never written below.
            h.value = std::move(value);
            return;
        }
    }
    held_.push_back({std::string(key), std::move(value)});
}

Status RetryingPrefStore::WriteBelow(const Held& held) {
    // An empty optional stands for a deletion; otherwise visit picks the setter that matches the
    // stored type.
    if (!held.value) return below_->DeleteKey(held.key);
    return std::visit(
        [&](const auto& v) -> Status {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::int32_t>) {
                return below_->SetInt(held.key, v);
            } else if constexpr (std::is_same_v<V, float>) {
                return below_->SetFloat(held.key, v);
            } else {
                return below_->SetString(held.key, v);
            }
        },
        *held.value);
}

// Progress survives a refusal: whatever went through is removed at once, so the next pass resumes
// at the write that failed.
bool RetryingPrefStore::TryHeld() {
    if (clearAll_) {
        Status s = below_->DeleteAll();
        if (!s) {
            lastError_ = s.message();
            return false;
        }
        // Cleared as soon as the wipe succeeds; a second wipe on a later pass would erase held
        // writes that had already gone through.
        clearAll_ = false;
    }
    while (!held_.empty()) {
        Status s = WriteBelow(held_.front());
        if (!s) {
            lastError_ = s.message();
            return false;
        }
        // An entry is removed only after the store has taken it, so a refused one stays at the
        // front.
        held_.erase(held_.begin());
    }
    lastError_.clear();
    return true;
}

void RetryingPrefStore::RetryPending() {
    std::lock_guard lock(mutex_);
    if (HeldCount() == 0) return;
    const double now = clock_();
    if (now < nextTry_) return;
    if (TryHeld()) {
        interval_ = FIRST_RETRY_SECONDS;
        return;
    }
    // With the first wait of 0.25 s, repeated refusals give waits of 0.5, 1, 2, 4 and 8 s, then 8
    // s each time. Draining the queue puts the interval back to 0.25 for the next refusal.
    interval_ = std::min(interval_ * 2, MAX_RETRY_SECONDS);
    nextTry_ = now + interval_;
}

// Ignores nextTry_ and makes at least one pass, even when `seconds` is zero. The lock is released
// between passes so that other threads can read and write during the sleep.
bool RetryingPrefStore::Flush(double seconds) {
    const double end = clock_() + seconds;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (HeldCount() == 0 || TryHeld()) {
                interval_ = FIRST_RETRY_SECONDS;
                return true;
            }
        }
        if (clock_() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // without the lock
    }
}

// Expects lastError_ to be set already: by the refusal that began the holding, or by a later
// failed pass. A write that merely joins the queue reports that same message.
Status RetryingPrefStore::HeldStatus() const {
    return Status::Error(StatusCode::Unavailable,
                         lastError_ + "; held in memory and tried again until the store takes it");
}

}  // namespace engine
