#pragma once
// LevelCamera: frames the main camera on the level's floor, so that the whole floor, its
// rim and what stands on it are in view on every floor size and every window shape,
// inside the part of the screen the interface leaves free (the chapter bar and the
// caption above, the hint and the fever gauge below).
//
// The camera keeps its rotation (set by the scene); only its position moves: back along
// its view until the floor fits the free part of the screen, and sideways in its own
// plane until the floor is centred in it. It frames when the level warms up (the
// controller's OnLevelWarmup, before the level's first frame) and again whenever the
// screen's size or the floor changes, before anything of the frame reads the camera
// (ants lost out of view, the drawer's pointer ray).
//
// The free part is the screen less `reserveTop`, `reserveBottom` and `reserveSide` on
// each side, in canvas units of `layout` (the interface's canvas; none: the 1080 x 1920
// reference scaled to fit the screen, as canvases do). When the screen is too small for
// the reserves, the floor gets the whole screen.
//
// A camera that backs off must not push the floor into the fog: when `fogStartAhead`
// is set, the scene's fog (the first RenderSettings) starts that far beyond the floor's
// centre and ends fogEndAhead beyond it, wherever the camera stands.

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/core/event_manager.h"

namespace engine {
class Camera;
}

namespace game {

class LevelCamera : public engine::Component {
  public:
    engine::Ref<engine::Canvas> layout;
    float reserveTop = 600;  // canvas units
    float reserveBottom = 420;
    float reserveSide = 20;
    float rim = 0.15f;         // world units around the floor kept in view (its rim)
    float heightAbove = 1.0f;  // the tallest things on the floor
    float depthBelow = 0.3f;   // how much of the floor's side shows
    float fogStartAhead = 0;   // world units beyond the floor's centre; 0: fog left alone
    float fogEndAhead = 0;

    // Frames the camera now. False when there is nothing to frame (no camera on this
    // object, no level ground, an orthographic lens, an empty screen).
    bool Frame();
    // The floor's bounds on screen after the last Frame, pixels (bottom-left origin).
    engine::Vector2 framedMin() const { return framedMin_; }
    engine::Vector2 framedMax() const { return framedMax_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnLevelWarmup(GameEvent, engine::Component*, const EventParam&) { Frame(); }

  private:
    engine::Vector2 framedScreen_{0};
    engine::Vector2 framedFloor_{0};
    engine::Vector3 framedCentre_{0};
    engine::Vector2 framedMin_{0}, framedMax_{0};
};

}  // namespace game
