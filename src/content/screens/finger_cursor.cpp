#include "content/screens/finger_cursor.h"

#include "content/layers.h"
#include "content/ui_builder.h"
#include "engine/ui/canvas.h"
#include "game/core/custom_cursor.h"

namespace content {

using namespace engine;

namespace {

// Above the platform overlays (200) and the loading cover: the pointer is never hidden
// under a screen part.
constexpr int CURSOR_SORT_ORDER = 1000;
// The finger's size in canvas units (the guide's hand is 190: the cursor is smaller, so
// it does not hide where the wall goes).
constexpr float FINGER_SIZE = 120;

void BuildFingerCursor(GameObject& root) {
    root.layer = LAYER_UI;
    root.AddComponent<Canvas>().sortOrder = CURSOR_SORT_ORDER;
    // The sprite's fingertip lies 0.36 from its left and 0.06 from its top.
    GameObject& finger = ui::Rect(root, "Finger", {0, 0}, {0, 0}, {0.36f, 0.94f}, {0, 0},
                                  {FINGER_SIZE, FINGER_SIZE});
    ui::Sprite(finger, "hand");
    game::CustomCursor& cursor = root.AddComponent<game::CustomCursor>();
    cursor.customCursor = &finger;
    cursor.arenaLayers = DRAW_LAYERS | Mask(LAYER_WALL);
}

}  // namespace

void RegisterFingerCursor(World& world) {
    world.RegisterTemplate("FingerCursor", BuildFingerCursor);
}

void InstallFingerCursor(World& world) {
    GameObject* prototype = world.LoadTemplate("FingerCursor");
    if (!prototype) return;
    GameObject& made = world.Instantiate(*prototype);
    made.SetName("FingerCursor");
    world.DontDestroyOnLoad(made);
}

}  // namespace content
