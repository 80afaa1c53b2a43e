/*
 * Wraps SQLite's default VFS by copying its table and replacing the entries for opening files and
 * for the last error. A successful open hands SQLite a wrapper whose method table forwards to the
 * real file, stored directly behind the wrapper in the same block of memory. The knobs are
 * consulted during an open, so changing one leaves files that are already open as they were. Get()
 * must have run once before a database is opened under this VFS name, because that first call
 * registers it.
 */
#pragma once
// A SQLite VFS for tests that passes every call to the default VFS, except that it can be
// told to fail the way a real machine does where the tests cannot make it (they run as
// root, where file modes bind nothing):
//   - failOpenErrno: every open fails with that errno (EACCES: a file we may not read);
//   - readOnly: files open read-only and new ones cannot be created (a read-only folder
//     or file system).
// Use: SqlitePrefStore::Open(file, Sync::Normal, FaultyVfs::NAME), with the knobs set on
// FaultyVfs::Get(); reset them when done (the fixture below does).

#include <sqlite3.h>

#include <cerrno>

namespace engine::testing {

// SQLite keeps the addresses of vfs_ and methods_, so the object must not move or go away while
// connections use it. The single static instance ensures that.
class FaultyVfs {
  public:
    static constexpr const char* NAME = "antline-faulty";

    int failOpenErrno = 0;
    bool readOnly = false;

    static FaultyVfs& Get() {
        static FaultyVfs vfs;
        return vfs;
    }
    void Reset() {
        failOpenErrno = 0;
        readOnly = false;
    }

  private:
    // base has to stay the first member: SQLite sees a File as a plain sqlite3_file, and Real()
    // casts that pointer back.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    FaultyVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        // Copying the table keeps the default's other entries and limits, so they need no
        // forwarding functions here.
        vfs_ = *real_;
        vfs_.zName = NAME;
        // SQLite allocates szOsFile bytes for a file, so this must cover the wrapper plus whatever
        // the default VFS needs for its own file.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultyVfs::Open;
        vfs_.xGetLastError = &FaultyVfs::LastError;
        methods_ = {};
        // Version 3 tells SQLite that the shared-memory and the fetch methods below are present.
        // Write-ahead logging needs the former.
        methods_.iVersion = 3;
        methods_.xClose = [](sqlite3_file* f) {
            sqlite3_file* real = Real(f);
            const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
            f->pMethods = nullptr;
            return rc;
        };
        methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), b, n, o);
        };
        methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xWrite(Real(f), b, n, o);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        methods_.xSync = [](sqlite3_file* f, int flags) {
            return Real(f)->pMethods->xSync(Real(f), flags);
        };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        methods_.xLock = [](sqlite3_file* f, int l) {
            return Real(f)->pMethods->xLock(Real(f), l);
        };
        methods_.xUnlock = [](sqlite3_file* f, int l) {
            return Real(f)->pMethods->xUnlock(Real(f), l);
        };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        methods_.xSectorSize = [](sqlite3_file* f) {
            return Real(f)->pMethods->xSectorSize(Real(f));
        };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend,
                              void volatile** out) {
            return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
        };
        methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        };
        methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        methods_.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
        };
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
            return Real(f)->pMethods->xFetch(Real(f), o, n, out);
        };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return Real(f)->pMethods->xUnfetch(Real(f), o, p);
        };
        // The 0 registers it without making it the default, so connections that do not ask for it
        // by name are unaffected.
        sqlite3_vfs_register(&vfs_, 0);
    }

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        FaultyVfs& self = *static_cast<FaultyVfs*>(vfs->pAppData);
        File* file = reinterpret_cast<File*>(f);
        // SQLite calls xClose on a file with a method table even after a failed open. Leaving this
        // null until the real open succeeds keeps it from closing a file that was never opened.
        file->base.pMethods = nullptr;
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        if (self.failOpenErrno != 0) {
            // On Unix the default VFS reports errno as its last error, so the chosen cause reaches
            // the caller through LastError.
            errno = self.failOpenErrno;
            return SQLITE_CANTOPEN;
        }
        if (self.readOnly && (flags & SQLITE_OPEN_READWRITE)) {
            // Both write flags give way to the read-only one while the rest stay: 0x106, a main
            // database opened for writing with creation, becomes 0x101. A missing file then fails
            // to open instead of being created.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        // The call passes real_ and not vfs, because the default VFS may read its own pAppData,
        // which the copy has overwritten with this object.
        const int rc = self.real_->xOpen(self.real_, name, file->real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        file->base.pMethods = &self.methods_;
        return SQLITE_OK;
    }

    static int LastError(sqlite3_vfs* vfs, int n, char* out) {
        FaultyVfs& self = *static_cast<FaultyVfs*>(vfs->pAppData);
        return self.real_->xGetLastError(self.real_, n, out);
    }

    // Owned by SQLite and merely borrowed here.
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
};

}  // namespace engine::testing
