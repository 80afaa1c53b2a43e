// Output files the command line names: what is at the path decides how it is written, and
// the game's own files are never written over.
#include "engine/storage/output_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "engine/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::RunInChild;
using testing::TempFolder;
using Kind = OutputPlan::Kind;

// Checks the two steps by which an output file gets written: OutputFile::Plan looks at what is at
// a path and returns a plan or an Invalid status, and OutputFile::Write carries a plan out. The
// fixture lays out a temporary folder with a plain file, symbolic links, a hard link, a FIFO and a
// data folder of the game's files. That data folder goes to Plan as its second argument, and
// refusals are judged against it. The later tests write through their plans and read the bytes
// back, including under a file size limit and with nobody reading the FIFO.
class OutputFileTest : public ::testing::Test {
  protected:
    OutputFileTest() {
        fs::create_directories(data);
        tmp.Write("data/prefs.sqlite", "SQLite format 3");
        tmp.Write("data/prefs.sqlite.bad-20250101T000000Z", "kept aside");
        tmp.Write("data/antline.lock", "");
        tmp.Write("old.json", "old");
        fs::create_symlink(tmp / "old.json", tmp / "link.json");
        fs::create_symlink(tmp / "nothing", tmp / "dangling.json");
        fs::create_symlink(data / "prefs.sqlite", tmp / "sneaky.json");
        // A hard link has no target to follow: second-name.json resolves to itself, outside data,
        // so its tie to prefs.sqlite shows only in the file's identity (device and inode).
        fs::create_hard_link(data / "prefs.sqlite", tmp / "second-name.json");
        EXPECT_EQ(::mkfifo((tmp / "pipe").c_str(), 0600), 0);
    }

    // Must stay above data: members are initialised in declaration order, and data is built from
    // tmp.
    TempFolder tmp{"output"};
    fs::path data = tmp / "data";
};

TEST_F(OutputFileTest, WhatIsAtThePathDecidesHowItIsWritten) {
    struct Case {
        const char* name;
        Kind kind;
        const char* writes;  // the plan's path, relative to the folder
    };
    const Case cases[] = {
        {"new.json", Kind::Atomic, "new.json"},
        {"old.json", Kind::Atomic, "old.json"},
        {"link.json", Kind::Atomic, "old.json"},  // the file the link names; the link stays
        {"pipe", Kind::WriteThrough, "pipe"},
        {"data/report.json", Kind::Atomic, "data/report.json"},  // not one of the game's files
    };
    for (const Case& c : cases) {
        Result<OutputPlan> plan = OutputFile::Plan(tmp / c.name, data);
        ASSERT_TRUE(plan.ok()) << c.name << ": " << plan.status().message();
        EXPECT_EQ(plan->kind, c.kind) << c.name;
        // Both sides are resolved, so two spellings of one path compare equal. The weak form is
        // needed because new.json does not exist, which plain canonical would report as an error.
        EXPECT_EQ(fs::weakly_canonical(plan->path), fs::weakly_canonical(tmp / c.writes)) << c.name;
    }
}

TEST_F(OutputFileTest, RefusesWhatMustNotBeWrittenNamingThePath) {
    struct Case {
        const char* name;
        const char* why;
    };
    // The rows reach the protected files by plain name, through "..", by symbolic link and by hard
    // link. No single check covers them all: the absent -wal has no inode to compare, while
    // second-name.json has a harmless name and place.
    const Case cases[] = {
        {"data", "is a folder"},
        {"dangling.json", "is a link that leads nowhere"},
        {"no/such/folder/x.json", "is in a folder that does not exist"},
        {"data/prefs.sqlite", "is a file the game keeps its data in"},
        {"data/prefs.sqlite-wal", "is a file the game keeps its data in"},  // absent now
        {"data/prefs.sqlite-shm", "is a file the game keeps its data in"},
        {"data/prefs.sqlite.bad-20250101T000000Z", "is a file the game keeps its data in"},
        {"data/antline.lock", "is a file the game keeps its data in"},
        {"data/../data/prefs.sqlite", "is a file the game keeps its data in"},
        {"sneaky.json", "is a file the game keeps its data in"},
        {"second-name.json", "is a file the game keeps its data in"},
    };
    for (const Case& c : cases) {
        Result<OutputPlan> plan = OutputFile::Plan(tmp / c.name, data);
        ASSERT_FALSE(plan.ok()) << c.name;
        EXPECT_EQ(plan.status().code(), StatusCode::Invalid) << c.name;
        EXPECT_NE(plan.status().message().find(c.why), std::string::npos)
            << c.name << ": " << plan.status().message();
        // The message must hold the path as it was asked for, so sneaky.json is reported under
        // that name and not only as the file it leads to.
        EXPECT_NE(plan.status().message().find((tmp / c.name).string()), std::string::npos)
            << plan.status().message();
    }
    EXPECT_EQ(ReadAll(data / "prefs.sqlite"), "SQLite format 3");
}

TEST_F(OutputFileTest, AFileIsWrittenWholeOrNotAtAll) {
    // Plans anew for each write, so the plan fits what is at the path at that moment. A refused
    // plan yields its own status, and the caller has one Status to check either way.
    auto write = [&](const char* name, const std::string& bytes) {
        Result<OutputPlan> plan = OutputFile::Plan(tmp / name, data);
        return plan ? OutputFile::Write(*plan, bytes) : plan.status();
    };
    ASSERT_TRUE(write("link.json", "new").ok());
    EXPECT_EQ(ReadAll(tmp / "old.json"), "new");
    EXPECT_TRUE(fs::is_symlink(tmp / "link.json"));

    // A full disk, made real with a file size limit: no cut-off file, no temporary left.
    const int code = RunInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // process. The current limits are read first so that the hard limit is passed back
        // unchanged and just the soft one is lowered.
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 8 * 1024;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        const std::string big(64 * 1024, 'x');
        // 64 KiB against a limit of 8 KiB cannot fit, so both a new file and a replaced one must
        // fail. The exit code tells the parent which step went wrong: 10 for the limit, 11 for
        // shot.png, 12 for old.json.
        if (write("shot.png", big).ok()) return 11;
        if (write("old.json", big).ok()) return 12;
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(fs::exists(tmp / "shot.png"));
    EXPECT_EQ(ReadAll(tmp / "old.json"), "new");
    for (const auto& entry : fs::directory_iterator(tmp.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();
}

TEST_F(OutputFileTest, AFifoIsWrittenThroughAndStaysAFifo) {
    std::string received;
    // The reader needs its own thread because a FIFO passes bytes only while both ends are open.
    std::thread reader([&] { received = testing::ReadStream(tmp / "pipe"); });
    Result<OutputPlan> plan = OutputFile::Plan(tmp / "pipe", data);
    ASSERT_TRUE(plan.ok());
    EXPECT_TRUE(OutputFile::Write(*plan, "{\"frames\": 3}\n").ok());
    // The join has to come before received is looked at, since the other thread fills it.
    reader.join();
    EXPECT_EQ(received, "{\"frames\": 3}\n");
    EXPECT_TRUE(fs::is_fifo(tmp / "pipe"));

    // Nobody reading: given up after a short wait, never a hang.
    const Status unread = OutputFile::Write(*plan, "x");
    // The plan is the same as before, but the one reader ended at the join, so this write finds no
    // open reading end.
    ASSERT_FALSE(unread.ok());
    EXPECT_NE(unread.message().find("nobody reads this FIFO"), std::string::npos)
        << unread.message();
}

}  // namespace
}  // namespace engine
