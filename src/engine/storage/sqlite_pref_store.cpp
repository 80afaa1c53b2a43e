#include "engine/storage/sqlite_pref_store.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// Durability. The journal is WAL, so a commit is complete once its frames are in the
// -wal file. With synchronous=NORMAL those frames are written with write(2) before the call
// returns: from then on they are in the kernel's page cache, and killing the process at any
// later point (the phone's way of closing a backgrounded game, or a crash) loses nothing.
// What NORMAL gives up is the very last commits when the whole machine loses power; WAL
// keeps the file consistent even then, it only rolls back to an earlier commit. FULL adds
// an fsync to each write, which lands on the main thread as often as once per frame while
// the profile saves (bench_pref_store measures the difference), so NORMAL is our default
// and FULL is there for callers that prefer the stronger promise.
const char* SynchronousPragma(SqlitePrefStore::Sync sync) {
    return sync == SqlitePrefStore::Sync::Full ? "PRAGMA synchronous=FULL"
                                               : "PRAGMA synchronous=NORMAL";
}

constexpr const char* CREATE_TABLE =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Leaves a shared prepared statement ready for its next use, whatever path returns.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

StatusCode CodeFor(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return StatusCode::Corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StatusCode::Unavailable;
        default:
            return StatusCode::IoError;
    }
}

Status SqliteError(sqlite3* db, int rc, const std::string& what) {
    std::string message = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    message += " (SQLite code " + std::to_string(rc) + ")";
    return Status::Error(CodeFor(rc), std::move(message));
}

// Binds text by length; a string_view may have a null data() when empty, which SQLite would
// bind as NULL rather than as an empty string.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                             static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

Result<StatementHandle> Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) return SqliteError(db, rc, std::string("cannot prepare '") + sql + "'");
    return StatementHandle(statement);
}

// Runs a statement without parameters; `row` sees each result row.
template <class Row>
Status Exec(sqlite3* db, const char* sql, Row&& row) {
    Result<StatementHandle> statement = Prepare(db, sql);
    if (!statement) return statement.status();
    for (;;) {
        const int rc = sqlite3_step(statement->get());
        if (rc == SQLITE_DONE) return Status::Ok();
        if (rc != SQLITE_ROW) return SqliteError(db, rc, std::string("'") + sql + "' failed");
        row(statement->get());
    }
}

Status Exec(sqlite3* db, const char* sql) {
    return Exec(db, sql, [](sqlite3_stmt*) {});
}

Status Corrupt(const std::string& message) {
    return Status::Error(StatusCode::Corrupt, message);
}

// Our table, or an empty database where we may create it (needsTable); anything else is
// not ours. Reads only.
Status CheckSchema(sqlite3* db, bool& needsTable) {
    needsTable = false;
    int tables = 0;
    bool hasPrefs = false;
    Status s =
        Exec(db, "SELECT name FROM sqlite_master WHERE type = 'table'", [&](sqlite3_stmt* row) {
            ++tables;
            if (ColumnText(row, 0) == "prefs") hasPrefs = true;
        });
    if (!s) return s;
    if (!hasPrefs) {
        if (tables > 0) return Corrupt("the database holds other tables and no 'prefs' table");
        needsTable = true;
        return Status::Ok();
    }
    struct Column {
        std::string name;
        std::string type;
        bool notNull;
        int primaryKey;
    };
    std::vector<Column> columns;
    s = Exec(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
        columns.push_back({ColumnText(row, 1), ColumnText(row, 2), sqlite3_column_int(row, 3) != 0,
                           sqlite3_column_int(row, 5)});
    });
    if (!s) return s;
    const bool matches = columns.size() == 3 && columns[0].name == "key" &&
                         columns[0].primaryKey == 1 && columns[1].name == "type" &&
                         columns[1].notNull && columns[2].name == "value" && columns[2].notNull &&
                         columns[1].primaryKey == 0 && columns[2].primaryKey == 0;
    if (!matches) return Corrupt("the 'prefs' table has another layout");
    return Status::Ok();
}

std::string UtcStamp(std::int64_t utcSeconds) {
    const std::time_t time = static_cast<std::time_t>(utcSeconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &parts);
    return buffer;
}

bool Present(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

// SQLite takes a main file with no whole page for an empty database and then deletes its
// -wal and -shm files, which would destroy what OpenOrRecover is meant to keep. So files
// that are not a database, or are shorter than one page, are judged here before SQLite
// sees them. Only what the bytes say is damage (Corrupt); a file that cannot be opened or
// read is an IoError, since moving a healthy file aside would cost the player everything.
// The header is read through the same VFS the store uses, so tests inject failures at one
// place.
Status CheckHeader(const std::filesystem::path& file, sqlite3_vfs* vfs) {
    const std::string name = "'" + file.string() + "'";
    auto ioError = [&](const std::string& what) {
        const int error = vfs->xGetLastError ? vfs->xGetLastError(vfs, 0, nullptr) : 0;
        return Status::Error(
            StatusCode::IoError,
            what + " " + name + (error > 0 ? ": " + std::string(std::strerror(error)) : ""));
    };
    // A missing or empty file is a new database, unless a -wal holds what it should have
    // held: SQLite would then start afresh and delete that -wal.
    auto orphanedWal = [&](const char* what) -> Status {
        std::error_code error;
        const auto walSize = std::filesystem::file_size(file.string() + "-wal", error);
        if (error || walSize == 0) return Status::Ok();
        return Corrupt(name + " is " + what + " beside a -wal of " + std::to_string(walSize) +
                       " bytes");
    };
    int exists = 0;
    if (vfs->xAccess(vfs, file.c_str(), SQLITE_ACCESS_EXISTS, &exists) != SQLITE_OK) {
        return ioError("cannot look for");
    }
    // The unix VFS takes an empty file for none at all.
    if (!exists) return orphanedWal(Present(file) ? "empty" : "missing");

    std::vector<std::max_align_t> storage(
        (static_cast<std::size_t>(vfs->szOsFile) + sizeof(std::max_align_t) - 1) /
        sizeof(std::max_align_t));
    auto* handle = reinterpret_cast<sqlite3_file*>(storage.data());
    int outFlags = 0;
    errno = 0;
    if (vfs->xOpen(vfs, file.c_str(), handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB,
                   &outFlags) != SQLITE_OK) {
        return ioError("cannot open");
    }
    struct Closer {
        sqlite3_file* handle;
        ~Closer() {
            if (handle->pMethods) handle->pMethods->xClose(handle);
        }
    } closer{handle};

    sqlite3_int64 size = 0;
    if (handle->pMethods->xFileSize(handle, &size) != SQLITE_OK) return ioError("cannot size");
    if (size == 0) return orphanedWal("empty");
    unsigned char header[100] = {};
    const int rc = handle->pMethods->xRead(handle, header, sizeof header, 0);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return ioError("cannot read");
    if (rc == SQLITE_IOERR_SHORT_READ || std::memcmp(header, "SQLite format 3", 16) != 0) {
        return Corrupt(name + " is not a SQLite database");
    }
    const unsigned raw = (header[16] << 8) | header[17];
    const std::uintmax_t pageSize = raw == 1 ? 65536 : raw;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 ||
        static_cast<std::uintmax_t>(size) < pageSize) {
        return Corrupt(name + " is damaged: " + std::to_string(size) + " bytes, page size " +
                       std::to_string(pageSize));
    }
    return Status::Ok();
}

}  // namespace

struct SqlitePrefStore::Connection {
    DbHandle db;
    StatementHandle select;
    StatementHandle upsert;
    StatementHandle remove;
    StatementHandle removeAll;
    StatementHandle keys;
};

SqlitePrefStore::SqlitePrefStore(std::filesystem::path path, std::unique_ptr<Connection> connection)
    : path_(std::move(path)), connection_(std::move(connection)) {}

SqlitePrefStore::~SqlitePrefStore() = default;

Result<std::filesystem::path> SqlitePrefStore::MoveAside(const std::filesystem::path& file) {
    const std::filesystem::path base = SqlitePrefStore::AsideName(file, std::time(nullptr));
    std::filesystem::path aside = base;
    for (int n = 1; Present(aside); ++n) aside = base.string() + "-" + std::to_string(n);

    std::error_code error;
    if (Present(file)) std::filesystem::rename(file, aside, error);  // absent: only a -wal
    if (error) {
        return Status::Error(StatusCode::IoError, "cannot move '" + file.string() + "' to '" +
                                                      aside.string() + "': " + error.message());
    }
    for (const char* suffix : COMPANION_SUFFIXES) {
        const std::filesystem::path companion = file.string() + suffix;
        if (!Present(companion)) continue;
        // Kept beside the database under the matching name so the pair still opens together.
        std::filesystem::rename(companion, aside.string() + suffix, error);
        if (error) {
            return Status::Error(StatusCode::IoError,
                                 "moved '" + file.string() + "' aside but cannot move '" +
                                     companion.string() + "': " + error.message());
        }
    }
    return aside;
}

std::filesystem::path SqlitePrefStore::AsideName(const std::filesystem::path& file,
                                                 std::int64_t utcSeconds) {
    return file.string() + ".bad-" + UtcStamp(utcSeconds);
}

Result<std::unique_ptr<SqlitePrefStore>> SqlitePrefStore::Open(const std::filesystem::path& file,
                                                               Sync sync, const char* vfsName) {
    std::error_code pathError;
    // Absolute, so that a relative name can never be taken for a "file:" URI.
    const std::filesystem::path path = std::filesystem::absolute(file, pathError);
    if (pathError) {
        return Status::Error(StatusCode::Invalid,
                             "preference store '" + file.string() + "': " + pathError.message());
    }
    const std::string where = "preference store '" + path.string() + "'";

    sqlite3_vfs* vfs = sqlite3_vfs_find(vfsName);
    if (!vfs) {
        return Status::Error(StatusCode::Invalid,
                             where + ": no SQLite VFS named '" + (vfsName ? vfsName : "") + "'");
    }
    if (Status s = CheckHeader(path, vfs); !s) {
        return Status::Error(s.code(), "preference store " + s.message());
    }

    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, vfsName);
    DbHandle db(raw);
    if (rc != SQLITE_OK) return SqliteError(db.get(), rc, "cannot open " + where);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), BUSY_TIMEOUT_MS);
    // Closing the last connection would copy the -wal into the main file and delete it: not
    // wanted while the file may still prove damaged. Turned back on once it has passed.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Every check reads only: a damaged or foreign file must reach OpenOrRecover untouched.
    std::string check;
    Status s = Exec(db.get(), "PRAGMA quick_check", [&](sqlite3_stmt* row) {
        if (check.empty()) check = ColumnText(row, 0);
    });
    if (!s) return Status::Error(s.code(), where + ": " + s.message());
    if (check != "ok") return Corrupt(where + " is damaged: " + check);
    bool needsTable = false;
    if (s = CheckSchema(db.get(), needsTable); !s) {
        return Status::Error(s.code(), where + ": " + s.message());
    }

    std::string journal;
    s = Exec(db.get(), "PRAGMA journal_mode=WAL",
             [&](sqlite3_stmt* row) { journal = ColumnText(row, 0); });
    if (!s) return Status::Error(s.code(), where + ": " + s.message());
    if (journal != "wal") {
        // Some file systems cannot share memory for WAL; the rollback journal is durable too.
        Log::Warning(where + " runs with journal mode '" + journal + "' instead of WAL");
    }
    if (s = Exec(db.get(), SynchronousPragma(sync)); !s) {
        return Status::Error(s.code(), where + ": " + s.message());
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (needsTable) {
        if (s = Exec(db.get(), CREATE_TABLE); !s) {
            return Status::Error(s.code(), where + ": " + s.message());
        }
    }

    auto connection = std::make_unique<Connection>();
    struct Wanted {
        StatementHandle* handle;
        const char* sql;
    };
    const Wanted statements[] = {
        {&connection->select, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&connection->upsert, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
        {&connection->remove, "DELETE FROM prefs WHERE key = ?1"},
        {&connection->removeAll, "DELETE FROM prefs"},
        {&connection->keys, "SELECT key FROM prefs ORDER BY key"},
    };
    for (const Wanted& wanted : statements) {
        Result<StatementHandle> prepared = Prepare(db.get(), wanted.sql);
        if (!prepared) {
            return Status::Error(prepared.status().code(),
                                 where + ": " + prepared.status().message());
        }
        *wanted.handle = std::move(*prepared);
    }
    connection->db = std::move(db);
    return std::unique_ptr<SqlitePrefStore>(new SqlitePrefStore(path, std::move(connection)));
}

Result<std::unique_ptr<SqlitePrefStore>> SqlitePrefStore::OpenOrRecover(
    const std::filesystem::path& file, Sync sync, const char* vfsName) {
    Result<std::unique_ptr<SqlitePrefStore>> opened = Open(file, sync, vfsName);
    if (opened || opened.status().code() != StatusCode::Corrupt) return opened;

    Result<std::filesystem::path> aside = MoveAside(file);
    if (!aside) {
        return Status::Error(StatusCode::IoError,
                             opened.status().message() + "; " + aside.status().message());
    }
    Log::Warning(opened.status().message() + "; moved it aside to '" + aside->string() +
                 "' and started a fresh preference store");
    return Open(file, sync, vfsName);
}

template <class ReadRow>
bool SqlitePrefStore::Lookup(std::string_view key, ReadRow&& read) const {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = connection_->select.get();
    ResetOnExit reset{statement};
    BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        read(statement);
        return true;
    }
    if (rc != SQLITE_DONE) {
        Log::Error(SqliteError(connection_->db.get(), rc,
                               "preference store: cannot read '" + std::string(key) + "'")
                       .message());
    }
    return false;
}

bool SqlitePrefStore::HasKey(std::string_view key) const {
    return Lookup(key, [](sqlite3_stmt*) {});
}

std::int32_t SqlitePrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::int32_t value = defaultValue;
    Lookup(key, [&](sqlite3_stmt* row) {
        if (ColumnText(row, 0) != "int" || sqlite3_column_type(row, 1) != SQLITE_INTEGER) return;
        const sqlite3_int64 stored = sqlite3_column_int64(row, 1);
        if (std::in_range<std::int32_t>(stored)) value = static_cast<std::int32_t>(stored);
    });
    return value;
}

float SqlitePrefStore::GetFloat(std::string_view key, float defaultValue) const {
    float value = defaultValue;
    Lookup(key, [&](sqlite3_stmt* row) {
        const int columnType = sqlite3_column_type(row, 1);
        if (ColumnText(row, 0) != "float" ||
            (columnType != SQLITE_FLOAT && columnType != SQLITE_INTEGER)) {
            return;
        }
        value = static_cast<float>(sqlite3_column_double(row, 1));
    });
    return value;
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string value(defaultValue);
    Lookup(key, [&](sqlite3_stmt* row) {
        const int columnType = sqlite3_column_type(row, 1);
        if (ColumnText(row, 0) != "string" ||
            (columnType != SQLITE_TEXT && columnType != SQLITE_BLOB)) {
            return;
        }
        value = ColumnText(row, 1);
    });
    return value;
}

void SqlitePrefStore::SetWriteTimeout(int milliseconds) {
    std::lock_guard lock(mutex_);
    writeTimeoutMs_ = milliseconds;
}

Status SqlitePrefStore::RunWrite(sqlite3_stmt* statement, std::string_view what) {
    sqlite3* db = connection_->db.get();
    if (writeTimeoutMs_ != BUSY_TIMEOUT_MS) sqlite3_busy_timeout(db, writeTimeoutMs_);
    const int rc = sqlite3_step(statement);
    if (writeTimeoutMs_ != BUSY_TIMEOUT_MS) sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    if (rc == SQLITE_DONE) return Status::Ok();
    // A failed statement in autocommit mode is rolled back whole: the store keeps what it had.
    return SqliteError(connection_->db.get(), rc,
                       "preference store '" + path_.string() + "': cannot " + std::string(what));
}

template <class BindValue>
Status SqlitePrefStore::Put(std::string_view key, const char* type, BindValue&& bindValue) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = connection_->upsert.get();
    ResetOnExit reset{statement};
    BindText(statement, 1, key);
    sqlite3_bind_text(statement, 2, type, -1, SQLITE_STATIC);
    bindValue(statement);
    return RunWrite(statement, "write '" + std::string(key) + "'");
}

Status SqlitePrefStore::SetInt(std::string_view key, std::int32_t value) {
    return Put(key, "int", [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

Status SqlitePrefStore::SetFloat(std::string_view key, float value) {
    return Put(key, "float",
               [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

Status SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    return Put(key, "string", [&](sqlite3_stmt* s) { BindText(s, 3, value); });
}

Status SqlitePrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = connection_->remove.get();
    ResetOnExit reset{statement};
    BindText(statement, 1, key);
    return RunWrite(statement, "delete '" + std::string(key) + "'");
}

Status SqlitePrefStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = connection_->removeAll.get();
    ResetOnExit reset{statement};
    return RunWrite(statement, "delete every key");
}

std::vector<std::string> SqlitePrefStore::Keys() const {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = connection_->keys.get();
    ResetOnExit reset{statement};
    std::vector<std::string> keys;
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            keys.push_back(ColumnText(statement, 0));
            continue;
        }
        if (rc != SQLITE_DONE) {
            Log::Error(SqliteError(connection_->db.get(), rc, "preference store: cannot list keys")
                           .message());
        }
        return keys;
    }
}

}  // namespace engine
