// What the SQLite store adds to the PrefStore contract: its file, recovery from damaged
// files, failed writes and durability across a killed process.
#include "engine/storage/sqlite_pref_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <functional>
#include <set>

#include "engine/core/log.h"
#include "engine/storage/faulty_vfs.h"
#include "engine/temp_folder.h"

namespace engine {
namespace {

using testing::FaultyVfs;
using testing::Numbered;
using testing::ReadAll;
using testing::RunInChild;
using testing::TempFolder;

// Tests the SQLite store through its file: the table layout, bad files, failed writes and
// processes that end without closing. Open reports a bad file as Corrupt and leaves it alone;
// OpenOrRecover moves it and its companions to a "prefs.sqlite.bad-" name and opens an empty store
// in its place. Failures that are not damage must come back as errors with the file where it was.
// The fixture supplies the folder and path, Query looks at the file through a separate connection,
// and AsideFiles lists what was moved. Faults come from an injected VFS, a file size limit and
// child processes.
class SqlitePrefStoreTest : public ::testing::Test {
  protected:
    // Uses Open and not OpenOrRecover, so a file damaged by a test fails here instead of being
    // replaced by an empty store. On failure it returns null, which callers must check before use.
    std::unique_ptr<SqlitePrefStore> OpenStore() {
        auto store = SqlitePrefStore::Open(file);
        EXPECT_TRUE(store.ok()) << store.status().message();
        return store.ok() ? std::move(*store) : nullptr;
    }

    // Names in the folder that start with "prefs.sqlite.bad-".
    std::set<std::string> AsideFiles() const {
        // A sorted set, because a name sorts before the same name with "-wal" or "-shm" added. The
        // recovery test relies on this when it takes the first entry as the main file.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite.bad-")) names.insert(name);
        }
        return names;
    }

    // Must stay above file, whose initialiser uses it.
    TempFolder folder{"sqlite-prefs"};
    std::filesystem::path file = folder / SqlitePrefStore::FILE_NAME;
};

// Runs SQL on the file with a plain connection; returns each row's columns joined by '|'.
std::vector<std::string> Query(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::vector<std::string> rows;
    // sqlite3_exec calls the lambda once per row, with values as text and SQL NULL as a null
    // pointer. It takes a plain function pointer, so the lambda cannot capture and gets the vector
    // through the void argument. Returning 0 asks for the next row. Statements without a result,
    // such as INSERT, leave the vector empty.
    sqlite3_exec(
        db, sql,
        [](void* out, int count, char** values, char**) {
            std::string row;
            for (int i = 0; i < count; ++i) {
                if (i > 0) row += '|';
                row += values[i] ? values[i] : "NULL";
            }
            static_cast<std::vector<std::string>*>(out)->push_back(row);
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

TEST_F(SqlitePrefStoreTest, FileHoldsOneTypedRowPerKeyAndSurvivesReopening) {
    {
        // The inner scope closes the store before the file is looked at from outside.
        auto store = OpenStore();
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetInt("MusicOn", 0).ok());
        ASSERT_TRUE(store->SetFloat("LevelListPosition", 0.25f).ok());
        ASSERT_TRUE(store->SetString("user.dat", R"({"coins":3})").ok());
        ASSERT_TRUE(store->SetInt("user.dat", 4).ok());  // replaced, type and all
        ASSERT_TRUE(store->SetString("user.dat", R"({"coins":5})").ok());
    }
    // The columns are position, name, declared type, NOT NULL, default and primary key. The value
    // column has no declared type, so SQLite converts nothing on the way in and keeps each value
    // as the integer, real or text it was given.
    EXPECT_EQ(Query(file, "PRAGMA table_info(prefs)"),
              (std::vector<std::string>{"0|key|TEXT|0|NULL|1", "1|type|TEXT|1|NULL|0",
                                        "2|value||1|NULL|0"}));
    // WAL mode is recorded in the file itself, so a new connection sees it after the store has
    // closed.
    EXPECT_EQ(Query(file, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(
        Query(file, "SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
        (std::vector<std::string>{"LevelListPosition|float|real|0.25", "MusicOn|int|integer|0",
                                  R"(user.dat|string|text|{"coins":5})"}));

    auto reopened = OpenStore();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("MusicOn", 1), 0);
    EXPECT_EQ(reopened->GetFloat("LevelListPosition", 1.0f), 0.25f);
    EXPECT_EQ(reopened->GetString("user.dat"), R"({"coins":5})");
}

TEST_F(SqlitePrefStoreTest, HandEditedRowsReadAsTheDefault) {
    {
        // Opened and closed just to create the table that the INSERT needs.
        auto store = OpenStore();
        ASSERT_TRUE(store);
    }
    Query(file,
          "INSERT INTO prefs VALUES('big', 'int', 99999999999), ('word', 'int', 'abc'),"
          "('odd', 'colour', 'red'), ('f', 'float', 'x'), ('s', 'string', 12)");
    auto store = OpenStore();
    ASSERT_TRUE(store);
    // 99999999999 is above INT32_MAX, 2147483647, so it must give the default and not a cut-off
    // number.
    EXPECT_EQ(store->GetInt("big", -1), -1);
    EXPECT_EQ(store->GetInt("word", -1), -1);
    EXPECT_EQ(store->GetString("odd", "d"), "d");
    // HasKey reports that the row exists, even where its type is unknown and each typed read falls
    // back to the default.
    EXPECT_TRUE(store->HasKey("odd"));
    EXPECT_EQ(store->GetFloat("f", -1.0f), -1.0f);
    // The 12 was inserted as a number and stays one in the untyped column, so it does not match
    // the type 'string'.
    EXPECT_EQ(store->GetString("s", "d"), "d");
}

// Each case leaves a bad file at `file`.
struct BadFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// A store of a few dozen pages. With keepWal its latest writes are still in its -wal file,
// as after a crash (the files are copied while the store is open); without, they have been
// copied into the main file by the orderly close.
void MakeStoreWithManyKeys(const std::filesystem::path& file, bool keepWal) {
    const std::string wal = file.string() + "-wal";
    // Declared outside the scope, since the copies must outlive the store: closing the last
    // connection moves the -wal content into the main file and removes the -wal.
    std::string mainBytes, walBytes;
    {
        auto store = SqlitePrefStore::Open(file);
        ASSERT_TRUE(store.ok());
        for (int i = 0; i < 300; ++i) {
            ASSERT_TRUE((*store)->SetString(Numbered("key", i), std::string(200, 'v')).ok());
        }
        mainBytes = ReadAll(file);
        walBytes = ReadAll(wal);
    }
    if (!keepWal) return;
    ASSERT_FALSE(walBytes.empty());
    // The store has closed by now. Putting both copies back undoes the effect of that close and
    // gives the state a crash would leave.
    TempFolder::WriteTo(file, mainBytes);
    TempFolder::WriteTo(wal, walBytes);
}

const BadFile BAD_FILES[] = {
    {"not a database",
     [](const std::filesystem::path& file) {
         std::string text;
         // 200 lines of 30 bytes make 6000 bytes, well past SQLite's 100-byte header, so the file
         // is refused for its content and not for being short.
         for (int i = 0; i < 200; ++i) text += "this is not a database at all\n";
         TempFolder::WriteTo(file, text);
     }},
    {"truncated, with a -wal",
     [](const std::filesystem::path& file) {
         MakeStoreWithManyKeys(file, true);
         // The main file loses its second half while the -wal stays whole, so the test can also
         // check that the -wal is kept with it.
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     }},
    {"damaged pages",
     [](const std::filesystem::path& file) {
         MakeStoreWithManyKeys(file, false);
         std::string bytes = ReadAll(file);
         // Overwrites bytes 4096 to 32767, which are pages 2 to 8 when pages have 4096 bytes. The
         // first page with the file header is spared, so the file still looks like a database and
         // the damage has to be found further in.
         for (std::size_t i = 4096; i < bytes.size() && i < 4096 * 8; ++i) bytes[i] = '\x5a';
         TempFolder::WriteTo(file, bytes);
     }},
    {"another program's database",
     [](const std::filesystem::path& file) {
         // A healthy database, but not this store's: it has no prefs table and must be refused,
         // not added to.
         Query(file,
               "CREATE TABLE scores(name TEXT, points INTEGER); "
               "INSERT INTO scores VALUES('a', 1)");
     }},
    {"prefs table of another layout",
     [](const std::filesystem::path& file) {
         // The table name matches but the type column is missing.
         Query(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)");
     }},
};

TEST_F(SqlitePrefStoreTest, BadFilesAreKeptAsideAndAFreshStoreOpens) {
    for (const BadFile& bad : BAD_FILES) {
        SCOPED_TRACE(bad.name);
        // Each case needs an empty folder, or AsideFiles would also list what earlier cases moved.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        bad.make(file);
        const std::string original = ReadAll(file);
        const std::filesystem::path wal = file.string() + "-wal";
        const bool hasWal = std::filesystem::exists(wal);
        const std::string originalWal = hasWal ? ReadAll(wal) : "";

        // Open goes first, on the same file, to show that it reports the damage without moving
        // anything. OpenOrRecover then meets unchanged bytes.
        auto plain = SqlitePrefStore::Open(file);
        ASSERT_FALSE(plain.ok());
        EXPECT_EQ(plain.status().code(), StatusCode::Corrupt) << plain.status().message();
        EXPECT_EQ(ReadAll(file), original) << "a failed Open changes nothing";
        // Reading a WAL-mode file may create an empty -wal; it must not change a present one.
        EXPECT_EQ(std::filesystem::exists(wal) ? ReadAll(wal) : "", originalWal);

        // Created after the plain Open, so that the count of exactly one warning below covers the
        // recovery alone.
        LogCapture capture(LogCapture::Stderr::Silence);
        auto recovered = SqlitePrefStore::OpenOrRecover(file);
        ASSERT_TRUE(recovered.ok()) << recovered.status().message();
        EXPECT_TRUE((*recovered)->Keys().empty());
        EXPECT_TRUE((*recovered)->SetInt("coins", 1).ok());

        const std::set<std::string> aside = AsideFiles();
        // At least one and not exactly one, because companion files may have been moved as well.
        ASSERT_GE(aside.size(), 1u);
        const std::filesystem::path kept = folder / *aside.begin();  // the main file sorts first
        EXPECT_EQ(ReadAll(kept), original) << "the bad file is kept byte for byte";
        if (hasWal) {
            // The moved -wal must be named after the moved main file, as SQLite finds a -wal by
            // adding that suffix to the database's name.
            EXPECT_EQ(ReadAll(kept.string() + "-wal"), originalWal);
        }
        ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
        const std::string warning = capture.Lines()[0].text;
        EXPECT_NE(warning.find(kept.string()), std::string::npos) << warning;
        EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
    }
}

TEST_F(SqlitePrefStoreTest, CompanionFilesMoveWithTheBadFileAndNamesNeverCollide) {
    LogCapture capture(LogCapture::Stderr::Silence);
    // Aside names carry a time to the second, so two quick rounds can ask for the same one. The
    // round number in the contents tells the files apart: 2 rounds of 3 files must leave 6 names
    // and 6 different contents.
    for (int round = 0; round < 2; ++round) {
        TempFolder::WriteTo(file, "garbage " + std::to_string(round));
        TempFolder::WriteTo(file.string() + "-wal", "wal " + std::to_string(round));
        TempFolder::WriteTo(file.string() + "-shm", "shm " + std::to_string(round));
        auto recovered = SqlitePrefStore::OpenOrRecover(file);
        ASSERT_TRUE(recovered.ok()) << recovered.status().message();
    }
    // Both rounds fell in the same second or not; either way six distinct files remain.
    const std::set<std::string> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 6u);
    std::set<std::string> contents;
    for (const std::string& name : aside) {
        const std::string content = ReadAll(folder / name);
        contents.insert(content);
        if (name.ends_with("-wal")) {
            // Dropping the 4 characters of "-wal" gives the name of the main file it belongs to,
            // which must exist and hold that kind of content.
            EXPECT_EQ(ReadAll(folder / name.substr(0, name.size() - 4)).substr(0, 7), "garbage");
            EXPECT_EQ(content.substr(0, 3), "wal");
        }
    }
    EXPECT_EQ(contents.size(), 6u);
    // Time 0 is midnight on 1 January 1970 in UTC, so the expected name does not depend on the
    // machine's time zone.
    EXPECT_EQ(SqlitePrefStore::AsideName("/d/prefs.sqlite", 0),
              std::filesystem::path("/d/prefs.sqlite.bad-19700101T000000Z"));
}

TEST_F(SqlitePrefStoreTest, OtherOpenFailuresAreReportedNotRecovered) {
    const std::filesystem::path missingFolder = folder / "missing" / "prefs.sqlite";
    auto missing = SqlitePrefStore::OpenOrRecover(missingFolder);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.status().code(), StatusCode::IoError);
    // The missing folder must not be created as a side effect.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));

    std::filesystem::create_directory(file);  // a folder where the file should be
    auto isFolder = SqlitePrefStore::OpenOrRecover(file);
    ASSERT_FALSE(isFolder.ok());
    // The exact code is left open; what matters is that it is not Corrupt, the code that stands
    // for damage.
    EXPECT_NE(isFolder.status().code(), StatusCode::Corrupt);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_TRUE(AsideFiles().empty());
}

// Failures a healthy file can meet, injected through a VFS (file modes do not bind root):
// none of them may be taken for damage.
class SqliteStoreFaultTest : public SqlitePrefStoreTest {
  protected:
    // The VFS object is shared between tests, so a fault left switched on would reach the next
    // one. The destructor also runs when an ASSERT leaves a test early.
    ~SqliteStoreFaultTest() override { FaultyVfs::Get().Reset(); }
    FaultyVfs& vfs = FaultyVfs::Get();
};

TEST_F(SqliteStoreFaultTest, AFileThatCannotBeOpenedIsAnIoErrorAndStaysWhereItIs) {
    {
        auto store = OpenStore();
        ASSERT_TRUE(store && store->SetString("user.dat", "{\"coins\":400}").ok());
    }
    const std::string original = ReadAll(file);
    // Set after the healthy file was written and closed, so just the reopening meets the fault.
    vfs.failOpenErrno = EACCES;
    LogCapture capture(LogCapture::Stderr::Silence);
    auto store =
        SqlitePrefStore::OpenOrRecover(file, SqlitePrefStore::Sync::Normal, FaultyVfs::NAME);
    ASSERT_FALSE(store.ok());
    EXPECT_EQ(store.status().code(), StatusCode::IoError);
    // The message must give the system's reason for EACCES along with the path.
    EXPECT_NE(
        store.status().message().find("cannot open '" + file.string() + "': Permission denied"),
        std::string::npos)
        << store.status().message();
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(ReadAll(file), original);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
}

TEST_F(SqliteStoreFaultTest, ReadOnlyFileIsNotTakenForDamage) {
    {
        auto store = OpenStore();
        ASSERT_TRUE(store && store->SetString("user.dat", "{}").ok());
    }
    vfs.readOnly = true;
    auto store =
        SqlitePrefStore::OpenOrRecover(file, SqlitePrefStore::Sync::Normal, FaultyVfs::NAME);
    // Either outcome is accepted: the store may open for reading and refuse writes, or fail to
    // open. Reporting damage or moving the file is not.
    if (store.ok()) {
        EXPECT_EQ((*store)->GetString("user.dat"), "{}");
        EXPECT_FALSE((*store)->SetInt("coins", 1).ok());
    } else {
        EXPECT_NE(store.status().code(), StatusCode::Corrupt) << store.status().message();
    }
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(SqlitePrefStoreTest, AnEmptyOrMissingFileBesideAWalIsMovedAsideWithIt) {
    // SQLite takes an empty or absent main file for a new database and can discard a -wal beside
    // it, so the -wal has to be moved away before the new store opens at that path.
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty" : "missing");
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        if (empty) TempFolder::WriteTo(file, "");
        // This text is 28 bytes long, the size the warning below must quote; changing it means
        // changing that number too.
        const std::string wal = "WAL frames the player earned";
        TempFolder::WriteTo(file.string() + "-wal", wal);

        LogCapture capture(LogCapture::Stderr::Silence);
        auto store = SqlitePrefStore::OpenOrRecover(file);
        ASSERT_TRUE(store.ok()) << store.status().message();
        // Stays empty if no -wal was moved, which makes the comparison below fail.
        std::string keptWal;
        for (const std::string& name : AsideFiles())
            if (name.ends_with("-wal")) keptWal = ReadAll(folder / name);
        EXPECT_EQ(keptWal, wal);
        EXPECT_TRUE(capture.ContainsFragment(
            LogLevel::Warning,
            std::string(empty ? "is empty" : "is missing") + " beside a -wal of 28 bytes"));
    }
}

// A full disk, made real with a file size limit in a child process.
TEST_F(SqlitePrefStoreTest, FailedWriteReportsAnErrorAndTheStoreStaysUsable) {
    const int code = RunInChild([&] {
        auto store = SqlitePrefStore::Open(file);
        if (!store.ok() || !(*store)->SetString("kept", "before").ok()) return 10;
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // 256 KiB leaves room for small writes, while the 2 MiB value (2 << 20 bytes) is eight
        // times the limit and cannot fit in one file.
        limit.rlim_cur = 256 * 1024;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
        const Status big = (*store)->SetString("big", std::string(2 << 20, 'x'));
        if (big.ok() || big.message().find("'big'") == std::string::npos) return 12;
        // The failed write must leave no trace: the earlier value is still readable and "big" does
        // not exist.
        if ((*store)->GetString("kept") != "before" || (*store)->HasKey("big")) return 13;
        // Written through the same open store with the limit still in force, to show that the
        // failure did not leave it stuck.
        if (!(*store)->SetString("small", "fits").ok()) return 14;
        return 0;
    });
    ASSERT_EQ(code, 0);
    // The parent opens the file anew, so these checks rest on what reached the file and not on the
    // child's memory.
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("kept"), "before");
    EXPECT_EQ(store->GetString("small"), "fits");
    EXPECT_FALSE(store->HasKey("big"));
}

TEST_F(SqlitePrefStoreTest, ExitWithoutClosingLosesNothing) {
    const int code = RunInChild([&] {
        auto store = SqlitePrefStore::Open(file);
        if (!store.ok()) return 10;
        for (int i = 0; i < 100; ++i) {
            if (!(*store)->SetInt(Numbered("k", i), i).ok()) return 11;
        }
        ::_exit(0);  // no destructor, no checkpoint
    });
    ASSERT_EQ(code, 0);
    // The child ended with its store still open, so rows may exist only in the -wal. Opening must
    // read them from there.
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Keys().size(), 100u);
    EXPECT_EQ(store->GetInt("k99", -1), 99);
}

// The child reports each write that returned through a pipe and is killed from outside while
// it keeps writing: every reported write must be in the file, which must still open cleanly.
TEST_F(SqlitePrefStoreTest, KilledWhileWritingLosesNothingAlreadyWritten) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // Forked directly because the parent needs the process id to kill the child while it is still
    // writing.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        // Opened after the fork, as a SQLite connection must not be carried from one process into
        // another.
        auto store = SqlitePrefStore::Open(file);
        if (!store.ok()) ::_exit(10);
        // The bound stops a child that is never killed; it then exits normally, which the signal
        // check below reports.
        for (std::int32_t i = 0; i < 1000000; ++i) {
            if (!(*store)->SetString(Numbered("k", i), std::string(100, 'a' + i % 26)).ok()) {
                ::_exit(11);
            }
            // Sent after SetString has returned, so an index that arrives in the pipe stands for a
            // finished write.
            if (::write(pipeEnds[1], &i, sizeof i) != sizeof i) ::_exit(12);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    // Holds the highest index reported, with -1 for none. The first loop stops at index 300 and
    // the kill follows. The second loop drains reports sent before the child died, as those writes
    // count too. It ends at end of file, which comes only because the parent closed its own copy
    // of the writing end.
    std::int32_t last = -1;
    std::int32_t index = 0;
    while (last < 300 && ::read(pipeEnds[0], &index, sizeof index) == sizeof index) last = index;
    ::kill(pid, SIGKILL);
    while (::read(pipeEnds[0], &index, sizeof index) == sizeof index) last = index;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Anything but death by signal means that the child failed by itself or ran out of work; the
    // exit codes 10, 11 and 12 stand for open, store and pipe.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << WEXITSTATUS(status);
    ASSERT_GE(last, 300);

    auto store = OpenStore();
    ASSERT_TRUE(store);
    // Contents are checked and not just presence: k27 must hold 100 times 'b', since 27 % 26 is 1.
    // A write after last may or may not have got in, so none is checked.
    for (std::int32_t i = 0; i <= last; ++i) {
        ASSERT_EQ(store->GetString(Numbered("k", i)), std::string(100, 'a' + i % 26)) << i;
    }
}

}  // namespace
}  // namespace engine
