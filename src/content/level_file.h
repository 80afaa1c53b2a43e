#pragma once
// Level files: one JSON file per level under assets/levels/, named after the level's
// stable id (<id>.json), and the level order, assets/levels/order.json, which lists every
// id once in play order (the format is documented in assets/levels/README.md). A file
// is read into a LevelDesign, checked whole, and refused with its path and the
// offending field when anything is wrong.

#include <string>
#include <vector>

#include "content/level_design.h"
#include "engine/core/status.h"

namespace engine {
class AssetStore;
}

namespace content {

// The folder of the level files and the order's file, as resource paths.
inline constexpr const char* LEVELS_FOLDER = "levels";
inline constexpr const char* LEVEL_ORDER = "levels/order.json";

// Parses and checks one level file's text; `path` is used in messages.
engine::Result<LevelDesign> ParseLevel(const std::string& path, const std::string& text);

// Every level of `assets`' levels folder, in the order order.json gives, numbered from 1.
// Refused, naming the file: a level file that is broken, whose id is not its file name,
// or that order.json does not list; an order that lists an id twice or an id no file
// has; no level at all. Entries of the folder that are not regular files (folders,
// links to nothing) are passed over with a warning naming them.
engine::Result<std::vector<LevelDesign>> LoadAllLevels(const engine::AssetStore& assets);

}  // namespace content
