/*
 * Plan looks at a path without writing and picks a way to write it; Write then carries out that
 * choice. Plan refuses the game's own files before it picks, and compares the target with standard
 * output and error before it looks at the file type. Write hands atomic plans to WriteFileAtomic
 * and sends the rest through a descriptor with WriteAllTo, turning errno into a Status that names
 * the path. No state is kept between the two calls except the OutputPlan itself.
 */
#include "engine/storage/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/storage/file_util.h"

namespace engine {
namespace {

std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    quoted += path.native();
    quoted += '\'';
    return quoted;
}

Status Refuse(const std::filesystem::path& path, const std::string& why) {
    return Status::Error(StatusCode::Invalid, Quoted(path) + " " + why);
}

// An inode number is unique only within its file system, so the device must match as well.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The files of the data folder the game keeps: its store with the store's companions and
// the copies kept aside, and the instance lock.
bool GameFileName(const std::string& name) {
    // The prefix match takes in whatever is appended to the store's name, such as
    // "prefs.sqlite-wal"; the lock file must match exactly.
    return name.starts_with("prefs.sqlite") || name == "antline.lock";
}

// Messages name `path` as the user gave it, while the checks use `target`, the file it leads to.
// The first check compares resolved names and so covers files that do not exist yet; the second
// compares inodes, which finds hard links from other folders.
Status CheckNotGameFile(const std::filesystem::path& path, const std::filesystem::path& target,
                        const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) return Status::Ok();
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(dataFolder, error);
    if (error) return Status::Ok();  // no data folder yet: nothing of ours to hit
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
    if (!error && resolved.parent_path() == folder && GameFileName(resolved.filename().string())) {
        return Refuse(path, "is a file the game keeps its data in; choose another path");
    }
    // A second name (a hard link) of one of our files.
    struct stat wanted {};
    // A target that does not exist yet cannot be a second name of an existing file.
    if (::stat(target.c_str(), &wanted) != 0) return Status::Ok();
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!GameFileName(entry.path().filename().string())) continue;
        struct stat ours {};
        if (::stat(entry.path().c_str(), &ours) == 0 && SameFile(ours, wanted)) {
            return Refuse(path, "is a file the game keeps its data in; choose another path");
        }
    }
    return Status::Ok();
}

// Returns false with errno left as write set it, for the caller to report. Empty input succeeds
// without a call to write.
bool WriteAllTo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part of the bytes: if it takes 4 of 10, the next round offers the
        // remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

Status Errno(const std::string& what, const std::filesystem::path& path, int error) {
    return Status::Error(StatusCode::IoError,
                         what + " " + Quoted(path) + ": " + std::strerror(error));
}

}  // namespace

Result<OutputPlan> OutputFile::Plan(const std::filesystem::path& path,
                                    const std::filesystem::path& dataFolder) {
    if (path.empty()) return Refuse(path, "is an empty path");
    struct stat link {};
    // lstat looks at the link itself, so a dangling link is not mistaken for an absent path and
    // gets its own refusal below.
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno != ENOENT) return Errno("cannot inspect", path, errno);
        // Absent: created atomically in its folder, which must exist.
        const std::filesystem::path folder =
            path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            return Refuse(path, "is in a folder that does not exist");
        }
        if (Status s = CheckNotGameFile(path, path, dataFolder); !s) return s;
        return OutputPlan{OutputPlan::Kind::Atomic, path};
    }
    struct stat target = link;
    // For anything but a link, `target` and `resolved` describe the path itself; for a link both
    // are replaced by what it leads to.
    std::filesystem::path resolved = path;
    if (S_ISLNK(link.st_mode)) {
        if (::stat(path.c_str(), &target) != 0) return Refuse(path, "is a link that leads nowhere");
        std::error_code error;
        resolved = std::filesystem::canonical(path, error);
        if (error) return Refuse(path, "is a link that cannot be followed");
    }
    if (Status s = CheckNotGameFile(path, resolved, dataFolder); !s) return s;

    // This must come before the regular-file case. If the shell redirected us into a file, an
    // atomic rename over it would leave our descriptor writing to the old, replaced file. When
    // both streams go to the same file, Stdout is chosen.
    struct stat out {
    }, err{};
    if (::fstat(STDOUT_FILENO, &out) == 0 && SameFile(out, target)) {
        return OutputPlan{OutputPlan::Kind::Stdout, path};
    }
    if (::fstat(STDERR_FILENO, &err) == 0 && SameFile(err, target)) {
        return OutputPlan{OutputPlan::Kind::Stderr, path};
    }
    // The plan carries the resolved name, since a rename over the link's own name would replace
    // the link.
    if (S_ISREG(target.st_mode)) return OutputPlan{OutputPlan::Kind::Atomic, resolved};
    if (S_ISFIFO(target.st_mode) || S_ISCHR(target.st_mode)) {
        return OutputPlan{OutputPlan::Kind::WriteThrough, path};
    }
    if (S_ISDIR(target.st_mode)) return Refuse(path, "is a folder");
    if (S_ISBLK(target.st_mode)) return Refuse(path, "is a block device; refusing to write on it");
    return Refuse(path, "is not a file that can be written (a socket?)");
}

// weakly_canonical also accepts paths whose last parts do not exist yet, so two planned outputs
// can be compared before either is written. The comparison is by resolved name, and a path that
// cannot be resolved counts as different.
bool OutputFile::SameTarget(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code errorA, errorB;
    const auto ca = std::filesystem::weakly_canonical(a, errorA);
    const auto cb = std::filesystem::weakly_canonical(b, errorB);
    return !errorA && !errorB && ca == cb;
}

Status OutputFile::Write(const OutputPlan& plan, std::string_view bytes) {
    switch (plan.kind) {
        case OutputPlan::Kind::Atomic:
            return WriteFileAtomic(plan.path, bytes);
        case OutputPlan::Kind::Stdout:
        case OutputPlan::Kind::Stderr: {
            const int fd = plan.kind == OutputPlan::Kind::Stdout ? STDOUT_FILENO : STDERR_FILENO;
            if (!WriteAllTo(fd, bytes)) return Errno("cannot write", plan.path, errno);
            return Status::Ok();
        }
        case OutputPlan::Kind::WriteThrough:
            break;
    }
    // O_NONBLOCK so that a FIFO nobody reads fails at once (ENXIO) instead of hanging; we
    // wait for a reader a little, then give up.
    int fd = -1;
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(FIFO_WAIT_SECONDS);
    for (;;) {
        // There is no O_CREAT, so a path that vanished since Plan is an error rather than a new
        // file. O_NOCTTY keeps a terminal opened here from becoming our controlling terminal.
        fd = ::open(plan.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        // Only ENXIO is worth waiting on; another error ends the loop at once. The deadline is
        // tested after the open, so at least one attempt is made.
        if (fd >= 0 || errno != ENXIO || std::chrono::steady_clock::now() > end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (fd < 0) {
        if (errno == ENXIO) {
            return Status::Error(StatusCode::IoError,
                                 Quoted(plan.path) + ": nobody reads this FIFO; nothing written");
        }
        return Errno("cannot open", plan.path, errno);
    }
    // Blocking from here: a reader that is slower than us is waited for, not overrun.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!WriteAllTo(fd, bytes)) {
        // close may change errno, so the cause of the failed write is kept first.
        const int error = errno;
        ::close(fd);
        return Errno("cannot write", plan.path, error);
    }
    if (::close(fd) != 0) return Errno("cannot close", plan.path, errno);
    return Status::Ok();
}

}  // namespace engine
