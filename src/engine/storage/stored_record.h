#pragma once
// StoredRecord<T>: a record (see engine/core/json_record.h) kept as JSON text under one
// preference key. Every persisted record of the game goes through it, so that one bad
// member never costs the player the others:
//
//     engine::StoredRecord<UserData> stored{"user.dat"};
//     data = stored.Load(engine::Prefs());          // once, when the owner is created
//     Status s = stored.Save(engine::Prefs(), data);  // after each change
//
// Load:
// - Absent key: the default record; found() is false and nothing is logged (the owner
//   says what a first start means for it, e.g. "Init game data!").
// - Otherwise every member that reads correctly is kept and each bad one (wrong type, out
//   of range) starts from its default; a text that does not parse at all, or is not an
//   object, gives the default record. When anything was bad, the original text is first
//   copied to the key "<key>.bad-<UTC time>" (plus "-<n>" when taken, see asideKey()),
//   then one warning names the key, each bad member and where the copy is:
//     user.dat: reset member 'coins' (expected an integer, found string) to its default;
//     the stored text is kept under 'user.dat.bad-20250301T101500Z'
//   The record is never written back by Load; a damaged text stays in place until the
//   owner's first Save.
//
// Save writes the record whole. Before it may overwrite a damaged text, the copy must be
// kept: if that copy could not be written at Load (the store refused writes), Save tries
// it again first and, while it still fails, returns that error without touching the key.
//
// A record with reading rules of its own (a list whose bad entries are dropped rather than
// defaulted in place, a value the serialiser takes but the record does not) declares
//
//     static GameItemSave ReadStored(std::string_view text, engine::RecordProblems& problems);
//
// and Load reads through it instead of JsonRecord::FromJsonPartly (JsonRecord::ReadPartly
// reads the ordinary members); everything else above is the same for every record.
//
// Main thread only, like the owners of records.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json_record.h"
#include "engine/storage/pref_store.h"

namespace engine {

class StoredRecordBase {
  public:
    explicit StoredRecordBase(std::string key) : key_(std::move(key)) {}

    const std::string& key() const { return key_; }
    // Whether the last Load found the key.
    bool found() const { return found_; }
    // The members the last Load could not read (empty when the text read whole).
    const RecordProblems& problems() const { return problems_; }
    // Where the last Load kept the damaged original; empty when nothing was bad.
    const std::string& asideKey() const { return asideKey_; }

    // "<key>.bad-<UTC time>" for `utcSeconds` (before de-duplication).
    static std::string AsideKeyFor(std::string_view key, std::int64_t utcSeconds);

  protected:
    // Starts a Load: the key's text, nullopt when absent.
    std::optional<std::string> BeginLoad(PrefStore& prefs);
    // Ends a Load whose read left `problems_`: keeps `text` aside and logs the warning.
    void EndLoad(PrefStore& prefs, const std::string& text);
    Status Write(PrefStore& prefs, const std::string& json);

    RecordProblems problems_;

  private:
    Status CopyAside(PrefStore& prefs);

    std::string key_;
    bool found_ = false;
    std::string asideKey_;
    std::optional<std::string> pendingAside_;  // damaged text not yet copied
};

template <class T>
concept ReadsItsOwnRecord = requires(std::string_view text, RecordProblems& problems) {
    { T::ReadStored(text, problems) } -> std::same_as<T>;
};

template <JsonRecordType T>
class StoredRecord : public StoredRecordBase {
  public:
    explicit StoredRecord(std::string key) : StoredRecordBase(std::move(key)) {}

    T Load(PrefStore& prefs) {
        return Load(prefs, [](T&, RecordProblems&) {});
    }

    // Load with the owner's own check of what read: `check(record, problems)` resets what
    // reads as JSON but means nothing to the owner (a record from a newer version, a value
    // outside its range) and adds a problem for each, so the original text is kept aside
    // and named in the warning as for any member that did not read.
    template <class Check>
    T Load(PrefStore& prefs, Check&& check) {
        std::optional<std::string> text = BeginLoad(prefs);
        if (!text) return T{};
        T record;
        if constexpr (ReadsItsOwnRecord<T>) {
            problems_.clear();
            record = T::ReadStored(*text, problems_);
        } else {
            record = JsonRecord::FromJsonPartly<T>(*text, problems_);
        }
        check(record, problems_);
        if (!problems_.empty()) EndLoad(prefs, *text);
        return record;
    }

    Status Save(PrefStore& prefs, const T& record) {
        return Write(prefs, JsonRecord::ToJson(record));
    }
};

}  // namespace engine
