/*
 * Replaces, deletes and reads whole files through POSIX calls, reporting failures as statuses.
 * WriteFileAtomic fills a temporary file, flushes it and renames it over the target, so a reader
 * opening the name finds the old content or the new, not a mixture. ReadFile checks the descriptor
 * it has opened and then reads under a byte cap. The functions share no state, but each error path
 * must close its descriptor, remove its temporary file and save errno before that cleanup.
 */
#include "engine/storage/file_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + path.string().
std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    quoted += path.native();
    quoted += '\'';
    return quoted;
}

// Takes the error number as an argument because close and unlink may overwrite errno before the
// message is built.
Status Errno(std::string_view what, const std::filesystem::path& path, int error) {
    return Status::Error(StatusCode::IoError,
                         std::string(what) + " " + Quoted(path) + ": " + std::strerror(error));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may accept only part of the data: if it takes 4096 of 10000 bytes, the loop goes
        // on with the remaining 5904. An interrupted call is simply repeated.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A crash right after rename() could otherwise forget the new directory entry.
void SyncFolder(const std::filesystem::path& folder) {
    // The parent path of a bare file name is empty, which means the current folder.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already taken effect, so a failure here is not reported as a
    // failed write.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Status WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path folder = path.parent_path();
    std::string tempBase = ".";
    tempBase += path.filename().native();
    tempBase += ".tmp-XXXXXX";
    // The temporary file sits in the target's folder because rename cannot cross file systems. For
    // "save.json" the name starts with ".save.json.tmp-".
    std::string tempName = (folder / tempBase).native();
    // mkostemp writes the chosen characters over the X's, so from here on tempName is the real
    // name that rename and unlink need.
    const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) return Errno("cannot create a temporary file next to", path, errno);

    // Only for use while fd is open. The failures of close and rename below clean up themselves,
    // since a second close could hit a descriptor number already reused by another thread.
    auto fail = [&](std::string_view what) {
        const int error = errno;
        ::close(fd);
        ::unlink(tempName.c_str());
        return Errno(what, path, error);
    };
    // mkostemp creates the file with access for its owner only, and the rename would carry that
    // mode over to the target.
    if (::fchmod(fd, 0644) != 0) return fail("cannot set the mode of the temporary file for");
    if (!WriteAll(fd, bytes)) return fail("cannot write");
    // Must precede the rename, or a crash could leave the final name pointing at data that never
    // reached the disk.
    if (::fsync(fd) != 0) return fail("cannot flush");
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tempName.c_str());
        return Errno("cannot close", path, error);
    }
    if (::rename(tempName.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(tempName.c_str());
        return Errno("cannot rename the temporary file over", path, error);
    }
    SyncFolder(folder);
    return Status::Ok();
}

Status DeleteFile(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status looks at the entry itself, so a link is deleted rather than its target
    // judged.
    const auto status = std::filesystem::symlink_status(path, error);
    // Tested before `error`, which may be set for a missing file too. Deleting what is not there
    // counts as success.
    if (status.type() == std::filesystem::file_type::not_found) return Status::Ok();
    if (error)
        return Status::Error(StatusCode::IoError,
                             "cannot inspect " + Quoted(path) + ": " + error.message());
    if (status.type() == std::filesystem::file_type::directory) {
        return Status::Error(StatusCode::Invalid,
                             Quoted(path) + " is a folder, not a file; not deleted");
    }
    // ENOENT here means the file vanished after the check, which is the wanted outcome.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Errno("cannot delete", path, errno);
    return Status::Ok();
}

Result<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                             bool followSymlinks) {
    // O_NONBLOCK: opening a FIFO planted under our name must not hang; a regular file ignores it.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followSymlinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        if (errno == ENOENT) {
            return Status::Error(StatusCode::NotFound, "no file " + Quoted(path));
        }
        return Errno("cannot open", path, errno);
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the answer holds for the very file that is read
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return Errno("cannot inspect", path, error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Status::Error(StatusCode::Invalid, Quoted(path) + " is not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return Status::Error(StatusCode::Invalid,
                             Quoted(path) + " is " + std::to_string(info.st_size) +
                                 " bytes, over the limit of " + std::to_string(maxBytes));
    }
    std::string content;
    content.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    // Read one byte past the expected size so a file that grew meanwhile is still bounded.
    for (;;) {
        if (filled == content.size()) {
            // The buffer stops at one byte over the limit. With maxBytes 10 and a 10-byte file it
            // grows to 11 and the next read returns 0, so the file passes; if a byte does arrive,
            // filled becomes 11 and the check after the loop refuses it.
            if (content.size() >= maxBytes + 1) break;
            content.resize(std::min(maxBytes + 1, content.size() + 4096));
        }
        const ssize_t n = ::read(fd, content.data() + filled, content.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return Errno("cannot read", path, error);
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (filled > maxBytes) {
        return Status::Error(StatusCode::Invalid, Quoted(path) + " grew over the limit of " +
                                                      std::to_string(maxBytes) +
                                                      " bytes while being read");
    }
    // Cuts off the unused room, and also covers a file that shrank after fstat.
    content.resize(filled);
    return content;
}

}  // namespace engine
