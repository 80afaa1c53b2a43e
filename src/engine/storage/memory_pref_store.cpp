/*
 * Keeps preferences in an ordered map of typed values, with each public method working under one
 * mutex. Setters wrap their argument in the variant and go through Put; Put and both deletions
 * first ask Refusing, so a refused write neither changes the map nor raises the write count.
 */
#include "engine/storage/memory_pref_store.h"

namespace engine {
namespace {

Status Refused(std::string_view key) {
    return Status::Error(StatusCode::IoError, "preference store refused the write of '" +
                                                  std::string(key) + "' (writes are set to fail)");
}

}  // namespace

bool MemoryPrefStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

std::int32_t MemoryPrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null when the key holds another type: a key set with SetFloat reads here as
    // defaultValue, with no conversion.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float MemoryPrefStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

Status MemoryPrefStore::SetInt(std::string_view key, std::int32_t value) {
    return Put(key, value);
}

Status MemoryPrefStore::SetFloat(std::string_view key, float value) {
    return Put(key, value);
}

Status MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
    return Put(key, std::string(value));
}

Status MemoryPrefStore::Put(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    if (Refusing()) return Refused(key);
    // insert_or_assign replaces the whole variant, so a key's old type goes with its old value.
    values_.insert_or_assign(std::string(key), std::move(value));
    ++writeCount_;
    return Status::Ok();
}

Status MemoryPrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (Refusing()) return Refused(key);
    // Deleting an absent key erases nothing but still counts as a successful write.
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    ++writeCount_;
    return Status::Ok();
}

Status MemoryPrefStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (Refusing()) return Refused("every key");
    values_.clear();
    ++writeCount_;
    return Status::Ok();
}

std::vector<std::string> MemoryPrefStore::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

void MemoryPrefStore::SetFailWrites(bool fail) {
    std::lock_guard lock(mutex_);
    failWrites_ = fail;
}

void MemoryPrefStore::FailNextWrites(int count) {
    std::lock_guard lock(mutex_);
    // The count replaces what was left of an earlier one; zero or less cancels it.
    failNext_ = count;
}

// The caller must hold mutex_, which is not recursive. After FailNextWrites(2) two calls return
// true, taking failNext_ from 2 to 0, and the third returns false. While failWrites_ is set the
// countdown stands still, so those refusals do not use it up.
bool MemoryPrefStore::Refusing() {
    if (failWrites_) return true;
    if (failNext_ <= 0) return false;
    --failNext_;
    return true;
}

int MemoryPrefStore::WriteCount() const {
    std::lock_guard lock(mutex_);
    return writeCount_;
}

}  // namespace engine
