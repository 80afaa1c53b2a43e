/*
 * Builds the debug overlay as a template, makes one lasting copy of it and reports its state.
 * RegisterDebugOverlay must run before InstallDebugOverlay, which does nothing when the template
 * cannot be loaded. After that no pointer is kept: SetDebugOverlay and the report section look the
 * object up in the world on each call.
 */
#include "content/screens/debug_overlay.h"

#include "content/tap_paths.h"
#include "engine/platform/run_report.h"
#include "engine/ui/button.h"
#include "game/core/game_debug.h"

namespace content {

using namespace engine;

namespace {

void BuildGameDebug(GameObject& root) {
    game::GameDebug& overlay = root.AddComponent<game::GameDebug>();
    // The name given here ends the tap path in DebugOverlayTaps, so the two must agree.
    auto button = [&](const char* name, void (game::GameDebug::*action)()) {
        GameObject& go = GameObject::Create(name, &root.transform());
        go.AddComponent<Button>().onClick.AddListener(overlay, action);
        return &go;
    };
    overlay.nextButton = button("Next", &game::GameDebug::Next);
    overlay.prevButton = button("Prev", &game::GameDebug::Prev);
}

nlohmann::ordered_json DebugSection(World& world) {
    const game::GameDebug* overlay = world.FindObjectOfType<game::GameDebug>(true);
    // Without an installed overlay the whole section is null, which differs from an overlay that
    // is switched off.
    if (!overlay) return nullptr;
    return {{"overlay", overlay->debug}, {"framesShown", overlay->framesShown()}};
}

}  // namespace

void RegisterDebugOverlay(World& world) {
    world.RegisterTemplate("GameDebug", BuildGameDebug);
    TapPaths::Add(world, "GameDebug", {DebugOverlayTaps::NEXT, DebugOverlayTaps::PREV});
    RunReport::Of(world).Register("debug", DebugSection);
}

void InstallDebugOverlay(World& world, bool on) {
    GameObject* prototype = world.LoadTemplate("GameDebug");
    if (!prototype) return;
    GameObject& made = world.Instantiate(*prototype);
    made.SetName("GameDebug");
    world.DontDestroyOnLoad(made);
    if (auto* overlay = made.GetComponent<game::GameDebug>()) overlay->SetDebug(on);
}

void SetDebugOverlay(World& world, bool on) {
    if (auto* overlay = world.FindObjectOfType<game::GameDebug>(true)) overlay->SetDebug(on);
}

}  // namespace content
