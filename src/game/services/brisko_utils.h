#pragma once
// Brisko::Utils: the studio's small device and math toolbox. Its one piece with a phone
// side is the toast, posted to the activity's user-interface thread over the native
// bridge; on first use it also creates the studio's utilities plugin and hands it the
// current activity. Random helpers draw from the game's seeded source.

#include <string>
#include <vector>

#include "engine/core/run_local.h"
#include "engine/core/world.h"
#include "engine/platform/native_bridge.h"

namespace Brisko {

class Utils {
  public:
    // Plugin state of the run, empty at the start of every run.
    static engine::RunLocal<bool> PluginReady;
    static engine::RunLocal<engine::JavaRef> plugin;
    static engine::RunLocal<std::string> playerClass;  // the player class's name once found
    static engine::RunLocal<engine::JavaRef> activity;

    // This is the phone build: true. (A desktop build of the studio's games answers false;
    // tests set it to see that path.)
    static engine::RunLocal<bool> mobileBuild;
    static bool MobilePlatform() { return mobileBuild; }

    // Shows `message` as a short native toast; nothing when no activity is available.
    // Returns at once: the toast shows when the user-interface thread runs the action.
    static void Toast(const std::string& message);
    static void InitPlugin();

    // Puts `obj` and every descendant on `newLayer`, depth first; none does nothing.
    static void SetLayerRecursively(engine::GameObject* obj, int newLayer);
    // -1 or +1 with equal chance.
    static int RandomSign();
    // A point uniform over the triangle of the first three points (at least three asserted).
    static engine::Vector2 RandomWithinTriangle(const std::vector<engine::Vector2>& triangle);
    static engine::Vector2 Vector3XZ(const engine::Vector3& v) { return {v.x, v.z}; }
};

// A weighted picker: index i comes with probability weight[i] / sum of positive weights.
class RandomPercent {
  public:
    explicit RandomPercent(const std::vector<int>& weights);
    // An index drawn from the bag; asserted non-empty (some weight must be positive).
    int RandomValue() const;
    std::vector<int> data;  // the bag: index i appears weight[i] times
};

}  // namespace Brisko
