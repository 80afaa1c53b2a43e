#pragma once
// Small file operations with the guarantees the game's saved files need.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/status.h"

namespace engine {

// Replaces `path` with exactly `bytes`, or leaves it as it was: the bytes go to a temporary
// file in the same folder, which is flushed to disk (fsync) and renamed over `path`; the
// folder is then flushed so the rename itself survives a power cut. Readers never see a
// partly written file. On failure the temporary file is removed and the error says which
// step failed. The folder must exist. New files get mode 0644.
Status WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Removes the file at `path`. A missing file is not an error (there is nothing to delete);
// a folder is refused.
Status DeleteFile(const std::filesystem::path& path);

// The whole content of a regular file, refused when larger than maxBytes. With
// followSymlinks false a symbolic link as the last component is refused (O_NOFOLLOW).
Result<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                             bool followSymlinks = true);

}  // namespace engine
