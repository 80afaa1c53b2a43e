/*
 * Opens the lock file, takes a non-blocking exclusive flock on it, and ties the lock to the
 * lifetime of one descriptor owned by a movable object. Since flock belongs to the open file, a
 * second Acquire in the same process is refused too.
 */
#include "engine/storage/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

Result<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FILE_NAME;
    // O_NOFOLLOW: a link planted under our name must not make us create or lock elsewhere.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return Status::Error(StatusCode::IoError, "cannot open the lock file '" + file.string() +
                                                      "': " + std::strerror(errno));
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // close may overwrite errno, so it is saved before the descriptor is given up.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return Status::Error(StatusCode::Unavailable,
                                 "another Antline is running on " + folder.string());
        }
        return Status::Error(StatusCode::IoError,
                             "cannot lock '" + file.string() + "': " + std::strerror(error));
    }
    return InstanceLock(fd);
}

// The source is left with -1, so its destructor closes nothing and the lock stays held.
InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    // Without this check a self-move would close the descriptor and then keep its stale number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace engine
