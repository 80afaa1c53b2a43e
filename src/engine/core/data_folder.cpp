/*
 * Chooses the data folder and makes it usable in two separate steps. Resolve works out a path from
 * the override or the environment and leaves the disk unchanged; Ensure then creates the folder
 * and checks that this process can write in it. Filesystem failures come back as statuses, because
 * the error_code overloads are used.
 */
#include "engine/core/data_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::optional<std::filesystem::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // Unset, empty and relative values give the same nullopt, so Resolve moves on to its next
    // candidate.
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

}  // namespace

Result<std::filesystem::path> DataFolder::Resolve(
    const std::optional<std::filesystem::path>& overridePath) {
    if (overridePath && !overridePath->empty()) {
        std::error_code error;
        std::filesystem::path absolute = std::filesystem::absolute(*overridePath, error);
        if (error) {
            // A failing override is reported, not replaced by an environment folder.
            return Status::Error(StatusCode::Invalid, "data folder '" + overridePath->string() +
                                                          "': " + error.message());
        }
        // Textual only: "/a/./b/../c" becomes "/a/c" without following symbolic links.
        return absolute.lexically_normal();
    }
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return (*xdg / APP_FOLDER).lexically_normal();
    if (auto home = AbsoluteEnv("HOME")) {
        return (*home / ".local" / "share" / APP_FOLDER).lexically_normal();
    }
    return Status::Error(StatusCode::NotFound,
                         "no data folder: pass --data-dir, or set XDG_DATA_HOME or HOME");
}

Status DataFolder::Ensure(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return Status::Error(StatusCode::IoError, "cannot create data folder '" + folder.string() +
                                                      "': " + error.message());
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return Status::Error(StatusCode::Invalid,
                             "data folder '" + folder.string() + "' exists but is not a folder");
    }
    // Adding a file to a folder takes search permission as well as write, hence both bits.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return Status::Error(StatusCode::IoError,
                             "data folder '" + folder.string() + "' is not writable");
    }
    return Status::Ok();
}

}  // namespace engine
