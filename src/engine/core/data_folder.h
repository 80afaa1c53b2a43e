#pragma once
// The game's persistent data folder (preference store, analytics events, saved files).

#include <filesystem>
#include <optional>

#include "engine/core/status.h"

namespace engine {

class DataFolder {
  public:
    static constexpr const char* APP_FOLDER = "antline";

    // Where the data lives, first match wins:
    //  1. `overridePath` (from --data-dir), made absolute against the current folder;
    //  2. $XDG_DATA_HOME/antline, when XDG_DATA_HOME is set to an absolute path (relative
    //     values are ignored, as the XDG rules ask);
    //  3. $HOME/.local/share/antline, when HOME is set to an absolute path.
    // An error only when none of these applies. Creates nothing; see Ensure.
    static Result<std::filesystem::path> Resolve(
        const std::optional<std::filesystem::path>& overridePath = std::nullopt);

    // Creates `folder` and its parents if missing. An error when it cannot be created, is
    // not a folder, or is not writable by this process.
    static Status Ensure(const std::filesystem::path& folder);
};

}  // namespace engine
