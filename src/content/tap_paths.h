#pragma once
// Tap paths: the controls an input script reaches with {"tap": PATH}, PATH being the
// control's object path from its canvas ("WinPanel/Next"). Each screen names its paths
// as constants in its header (WinPanelTaps::NEXT) and adds them here from its
// registration function, so the run knows every control a script may tap; the tap-path
// test (tests/content/tap_paths_test.cpp) reaches every screen and taps every path
// registered.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace content {

struct TapPath {
    std::string screen;  // the screen that registered it ("WinPanel")
    std::string path;
};

class TapPaths final : public engine::WorldSystem {
  public:
    // Adds `paths` for `screen` to `world`'s list; a path already there is not added again.
    static void Add(engine::World& world, std::string_view screen,
                    std::initializer_list<std::string_view> paths);
    // Every path registered in `world`, in registration order.
    static const std::vector<TapPath>& Of(engine::World& world);

  private:
    std::vector<TapPath> paths_;
};

}  // namespace content
