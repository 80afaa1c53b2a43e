/*
 * Shows native toasts over the Java bridge and offers small layer and random helpers. Toast runs
 * InitPlugin first, which gathers the activity and the plugin into per-run state and marks itself
 * ready only after its last step. The random helpers draw from the world's shared source, so
 * changing how many draws one makes shifts the results of later callers.
 */
#include "game/services/brisko_utils.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/android_side.h"
#include "engine/platform/platform_services.h"

namespace Brisko {

engine::RunLocal<bool> Utils::PluginReady{false};
engine::RunLocal<engine::JavaRef> Utils::plugin;
engine::RunLocal<std::string> Utils::playerClass;
engine::RunLocal<engine::JavaRef> Utils::activity;
engine::RunLocal<bool> Utils::mobileBuild{true};

void Utils::InitPlugin() {
    if (PluginReady) return;
    engine::NativeBridge& bridge = engine::PlatformServices::Get().bridge();
    // A step that fails leaves the set-up undone; the next Toast tries again. The bridge
    // has logged what was missing.
    auto current = bridge.GetStatic(engine::android::PLAYER_CLASS, "currentActivity");
    if (!current) return;
    playerClass = engine::android::PLAYER_CLASS;
    const engine::JavaRef* act = std::get_if<engine::JavaRef>(&*current);
    activity = act ? *act : nullptr;
    auto made = bridge.New(engine::android::UTILS_CLASS);
    if (!made) return;
    plugin = *made;
    if (!bridge.Call(*plugin, "SetActivity", {*activity})) return;
    PluginReady = true;
}

void Utils::Toast(const std::string& message) {
    InitPlugin();
    // PluginReady is not asked here: the toast needs only the activity, so it can still show when
    // the plugin could not be made.
    if (!*activity) return;
    engine::NativeBridge& bridge = engine::PlatformServices::Get().bridge();
    engine::JavaRef act = *activity;
    // Runs on the user-interface thread: it touches only the Java side (the activity, the
    // text), never game state.
    engine::JavaRunnable action = [&bridge, act, message] {
        auto toast =
            bridge.CallStatic(engine::android::TOAST_CLASS, "makeText", {act, message, int32_t{0}});
        if (!toast) return;
        if (const engine::JavaRef* t = std::get_if<engine::JavaRef>(&*toast))
            (void)bridge.Call(*t, "show");
    };
    (void)bridge.Call(act, "runOnUiThread", {action});
}

void Utils::SetLayerRecursively(engine::GameObject* obj, int newLayer) {
    if (!obj) return;
    obj->layer = newLayer;
    for (engine::Transform* child : obj->transform().children())
        SetLayerRecursively(&child->gameObject(), newLayer);
}

int Utils::RandomSign() {
    // Below(2) gives 0 or 1, which maps to -1 or +1.
    return static_cast<int>(engine::World::Current().random().Below(2)) * 2 - 1;
}

engine::Vector2 Utils::RandomWithinTriangle(const std::vector<engine::Vector2>& triangle) {
    ANTLINE_ASSERT(triangle.size() >= 3,
                   "Utils::RandomWithinTriangle: pass at least three points (a triangle)");
    engine::Random& r = engine::World::Current().random();
    const float r1 = r.Value();
    const float r2 = r.Value();
    // The area cut off near the first corner grows with the square of s, so without the root
    // points would crowd there. With r1 = 0.25 and r2 = 0.5, s is 0.5 and the corner weights are
    // 0.5, 0.25 and 0.25, which add up to 1.
    const float s = std::sqrt(r1);
    const engine::Vector2& a = triangle[0];
    const engine::Vector2& b = triangle[1];
    const engine::Vector2& c = triangle[2];
    return a * (1 - s) + b * (s * (1 - r2)) + c * (s * r2);
}

// Weights {2, 0, 1} give the bag {0, 0, 2}, so index 0 is drawn two times in three. A zero or
// negative weight adds nothing, and the bag grows with the sum of the weights, so keep them small.
RandomPercent::RandomPercent(const std::vector<int>& weights) {
    for (size_t i = 0; i < weights.size(); ++i)
        for (int k = 0; k < weights[i]; ++k) data.push_back(static_cast<int>(i));
}

int RandomPercent::RandomValue() const {
    ANTLINE_ASSERT(!data.empty(), "RandomPercent::RandomValue: give at least one positive weight");
    return data[engine::World::Current().random().Below(data.size())];
}

}  // namespace Brisko
