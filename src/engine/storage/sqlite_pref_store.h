#pragma once
// The game's preference store: one SQLite file, by default "prefs.sqlite" in the data
// folder, holding the table
//     prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)
// where type is 'int', 'float' or 'string'. Implements the PrefStore contract; every write
// is its own transaction, made with prepared statements and bound parameters.
//
// Ownership: the store owns its connection and closes it when destroyed. One store per
// file per process; a second process opening the same file waits up to BUSY_TIMEOUT_MS for
// a lock and then gets an error rather than a blocked frame loop; writes wait as long as
// SetWriteTimeout says.
//
// Rows that do not match their type (a hand-edited file) read as absent for the getters
// of the other types and as the default for their own; they never crash the game.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/storage/pref_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefStore final : public PrefStore {
  public:
    static constexpr const char* FILE_NAME = "prefs.sqlite";
    static constexpr int BUSY_TIMEOUT_MS = 2000;
    static constexpr int FRAME_WRITE_TIMEOUT_MS = 15;

    // How hard each write is pushed to the disk before it returns; see the source.
    enum class Sync {
        Normal,  // survives the process being killed at any point (the default)
        Full,    // also survives a power cut or kernel crash; costs an fsync per write
    };

    // Opens or creates the store file at `file` (its folder must exist). Errors:
    // Corrupt when the bytes say the file is not a SQLite database, is damaged, or holds
    // another schema, and when it is empty beside a non-empty -wal; Unavailable when
    // another process keeps it locked; IoError when it cannot be opened, read or created
    // (permissions, a folder in its place): such a file may be healthy and is never taken
    // for damage. Nothing on disk is changed by a failed Open. `vfsName` picks the SQLite
    // VFS every file access goes through (null: the default one); tests register one that
    // injects failures.
    static Result<std::unique_ptr<SqlitePrefStore>> Open(const std::filesystem::path& file,
                                                         Sync sync = Sync::Normal,
                                                         const char* vfsName = nullptr);

    // Open, and when the file is Corrupt: moves it (and its -wal, -shm and -journal files)
    // aside to "<file>.bad-<UTC time>" (plus "-<n>" if that name is taken), logs a warning
    // naming both paths, and opens a fresh store. Deletes nothing. Other errors are
    // returned as Open returns them.
    static Result<std::unique_ptr<SqlitePrefStore>> OpenOrRecover(const std::filesystem::path& file,
                                                                  Sync sync = Sync::Normal,
                                                                  const char* vfsName = nullptr);

    // The name a damaged `file` is moved to at time `utcSeconds` (before de-duplication).
    static std::filesystem::path AsideName(const std::filesystem::path& file,
                                           std::int64_t utcSeconds);
    // Moves `file` and its -wal, -shm and -journal files aside under AsideName (made
    // unique with "-<n>"); returns where it went. Any SQLite file of the game's may use it.
    static Result<std::filesystem::path> MoveAside(const std::filesystem::path& file);

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // How long a write waits for a lock another connection holds before it fails with
    // Unavailable (BUSY_TIMEOUT_MS until set). The game sets a short wait, a frame's worth,
    // and lets RetryingPrefStore try again later, so a lock never freezes the frame loop.
    // Opening and reads keep the long wait; in WAL mode readers are not blocked by a writer.
    void SetWriteTimeout(int milliseconds);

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

  private:
    struct Connection;
    explicit SqlitePrefStore(std::filesystem::path path, std::unique_ptr<Connection> connection);

    // Runs the prepared lookup for `key`; calls `read(statement)` on the row if there is
    // one, with the lock held. Returns false when the key is absent or the read failed.
    template <class ReadRow>
    bool Lookup(std::string_view key, ReadRow&& read) const;
    // Binds key and type, lets `bindValue(statement)` bind the value, and runs the upsert.
    template <class BindValue>
    Status Put(std::string_view key, const char* type, BindValue&& bindValue);
    // Steps a bound write statement to completion as its own transaction.
    Status RunWrite(sqlite3_stmt* statement, std::string_view what);

    std::filesystem::path path_;
    int writeTimeoutMs_ = BUSY_TIMEOUT_MS;
    mutable std::mutex mutex_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace engine
