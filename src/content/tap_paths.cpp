/*
 * Holds one flat list of tap paths per world, created on first use, which screens append to and
 * readers get by reference.
 */
#include "content/tap_paths.h"

#include <algorithm>

namespace content {

void TapPaths::Add(engine::World& world, std::string_view screen,
                   std::initializer_list<std::string_view> paths) {
    std::vector<TapPath>& list = world.GetOrAddSystem<TapPaths>().paths_;
    for (std::string_view path : paths) {
        // Only the path is compared, so one that two screens add stays under the first.
        const bool known =
            std::any_of(list.begin(), list.end(), [&](const TapPath& p) { return p.path == path; });
        if (!known) list.push_back({std::string(screen), std::string(path)});
    }
}

const std::vector<TapPath>& TapPaths::Of(engine::World& world) {
    return world.GetOrAddSystem<TapPaths>().paths_;
}

}  // namespace content
