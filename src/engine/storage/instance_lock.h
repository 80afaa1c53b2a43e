#pragma once
// InstanceLock: one game per data folder. Two games saving into one store would each
// write their own idea of the player's record, and the last writer would undo what the
// other earned; so the game holds an advisory lock (flock) on a file in the data folder
// for as long as it runs. The kernel drops the lock when the process ends in any way, so
// a crash never leaves the folder locked; the file itself stays and is harmless.

#include <filesystem>

#include "engine/core/status.h"

namespace engine {

class InstanceLock {
  public:
    static constexpr const char* FILE_NAME = "antline.lock";

    // Creates `folder`/FILE_NAME if needed and locks it. Unavailable, with the message
    // "another Antline is running on <folder>", when another process holds the lock;
    // IoError when the file cannot be created or locked.
    static Result<InstanceLock> Acquire(const std::filesystem::path& folder);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();  // releases the lock

  private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
