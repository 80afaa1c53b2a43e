/*
 * Checks the file helpers on real files: atomic writing, deletion and bounded reading. The write
 * tests look at the folder as well as the content, since a leftover temporary file would otherwise
 * go unnoticed. The failure that needs a process-wide limit runs in a child, so the limit cannot
 * affect the other tests.
 */
#include "engine/storage/file_util.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "engine/temp_folder.h"

namespace engine {
namespace {

using testing::ReadAll;
using testing::RunInChild;
using testing::TempFolder;

// Counts the direct entries of the folder, sub-folders included, without descending into them.
std::size_t FileCount(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

TEST(FileUtilTest, AtomicWriteCreatesAndReplacesLeavingNoTemporaryFiles) {
    TempFolder folder("files");
    const std::filesystem::path file = folder / "user.dat";
    ASSERT_TRUE(WriteFileAtomic(file, "first").ok());
    EXPECT_EQ(ReadAll(file), "first");
    // The length of 6 carries the NUL through, so a write that stopped at it would leave just
    // "sec".
    ASSERT_TRUE(WriteFileAtomic(file, std::string("sec\0nd", 6)).ok());
    EXPECT_EQ(ReadAll(file), std::string("sec\0nd", 6));
    ASSERT_TRUE(WriteFileAtomic(file, "").ok());
    EXPECT_EQ(ReadAll(file), "");
    EXPECT_EQ(FileCount(folder.Path()), 1u);
    // The mask drops bits beyond the ordinary permissions, such as set-user-ID, before comparing.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0644));
}

TEST(FileUtilTest, FailedAtomicWriteKeepsTheOldContent) {
    TempFolder folder("files");
    const std::filesystem::path file = folder / "preview.png";
    ASSERT_TRUE(WriteFileAtomic(file, "old").ok());

    Status missingFolder = WriteFileAtomic(folder / "no/such/folder/x", "data");
    EXPECT_EQ(missingFolder.code(), StatusCode::IoError);
    EXPECT_NE(missingFolder.message().find("no/such/folder/x"), std::string::npos);

    // A full disk, through a file size limit in a child process.
    const int code = RunInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // Going over the size limit raises SIGXFSZ, which would kill the child by default. With
        // the signal ignored, the write fails with an error instead, and 100000 bytes are far
        // beyond the 4096 allowed.
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        const Status status = WriteFileAtomic(file, std::string(100000, 'n'));
        // The exit codes tell the outcomes apart: 10 means the limit could not be set, 11 that the
        // write succeeded against expectation, and 0 that it failed as it should.
        return status.ok() ? 11 : 0;
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_EQ(FileCount(folder.Path()), 1u) << "the temporary file is removed";
}

TEST(FileUtilTest, DeleteFileToleratesAbsenceAndRefusesFolders) {
    TempFolder folder("files");
    const std::filesystem::path file = folder.Write("user.dat", "x");
    EXPECT_TRUE(DeleteFile(file).ok());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(DeleteFile(file).ok()) << "nothing to delete is fine";

    std::filesystem::create_directory(folder / "sub");
    // Even an empty folder is refused, and the next check makes sure it is still there.
    EXPECT_EQ(DeleteFile(folder / "sub").code(), StatusCode::Invalid);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "sub"));

    // A link is removed itself, never its target.
    const std::filesystem::path target = folder.Write("target", "kept");
    std::filesystem::create_symlink(target, folder / "link");
    EXPECT_TRUE(DeleteFile(folder / "link").ok());
    EXPECT_EQ(ReadAll(target), "kept");
}

TEST(FileUtilTest, ReadFileIsBoundedAndChecksWhatItOpens) {
    TempFolder folder("files");
    const std::filesystem::path file = folder.Write("a.txt", "12345");
    // The bound is inclusive: five bytes pass with a limit of 5. With a limit of 4 the read fails
    // as a whole and does not return a shortened text.
    EXPECT_EQ(ReadFile(file, 5).value_or("?"), "12345");
    Result<std::string> tooBig = ReadFile(file, 4);
    ASSERT_FALSE(tooBig.ok());
    EXPECT_EQ(tooBig.status().code(), StatusCode::Invalid);

    EXPECT_EQ(ReadFile(folder / "missing", 10).status().code(), StatusCode::NotFound);
    EXPECT_EQ(ReadFile(folder.Path(), 10).status().code(), StatusCode::Invalid);

    std::filesystem::create_symlink(file, folder / "link");
    EXPECT_TRUE(ReadFile(folder / "link", 10).ok());
    // The same link was readable one line earlier, so the refusal is due to the flag alone.
    EXPECT_FALSE(ReadFile(folder / "link", 10, /*followSymlinks=*/false).ok());

    // A FIFO under a file's name must not block the reader.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    // Nothing opens the FIFO for writing, so an ordinary blocking open would hang the test rather
    // than fail it.
    EXPECT_EQ(ReadFile(folder / "fifo", 10).status().code(), StatusCode::Invalid);
}

}  // namespace
}  // namespace engine
