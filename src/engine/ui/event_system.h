#pragma once
// EventSystem: routes the primary pointer to the interface.
//
// Get it with EventSystem::Of(world) (every Canvas adds it). Each frame, in AfterUpdate
// (before tweens), it handles the pointer as Input sampled it for the frame:
//   - press: the topmost raycast-target graphic under the pointer (UiSystem::Raycast)
//     takes the press. The press goes to the nearest enabled Button on that graphic's
//     object or its ancestors, and a drag to the nearest enabled ScrollRect there;
//   - moving the pointer dragThreshold pixels away from the press point starts a drag of
//     that ScrollRect, which cancels the press of the button;
//   - release over the same button (topmost hit again leads to it) clicks it when it is
//     interactable. A press and release in one frame (a tap) clicks too.
// A non-interactable button still takes the press: nothing behind it sees it.
//
// Level code asks, from its Update, whether the interface owns the pointer. These
// answers are computed on first use in a frame from the pointer as sampled for the
// frame, so they are valid before the event system's own pass. Ask them during a frame
// (from a component or routine); between two Steps they still describe the last frame:
//   - PointerConsumedThisFrame(): the current press (down this frame, held, or released
//     this frame) began over a raycast-target widget;
//   - IsPointerOverUi(): the pointer is over a raycast-target widget now;
//   - IsPointerOverInteractable(): the widget under the pointer leads to an
//     interactable Button or an enabled ScrollRect.

#include <functional>
#include <string>

#include "engine/core/status.h"
#include "engine/core/update_order.h"
#include "engine/core/world.h"

namespace engine {

class Button;
class Graphic;
class ScrollRect;

class EventSystem final : public WorldSystem {
  public:
    explicit EventSystem(World& world) : world_(&world) {}
    static EventSystem& Of(World& world);

    float dragThreshold = 10;  // pixels
    // Runs first on every click of any button (a tap, a scripted tap, Press): the
    // game's tap sound. May be empty.
    std::function<void(Button&)> onAnyClick;

    bool PointerConsumedThisFrame();
    bool IsPointerOverUi();
    bool IsPointerOverInteractable();
    // The button held down by the current press, or nullptr.
    Button* pressedButton() const;
    bool isDragging() const { return dragging_; }

    // Another interface drawn over the widgets (the debug overlay) that owns the
    // pointer where `test` says so: a point it claims counts as over an interactable
    // control, and a press there is consumed, as on a button.
    void SetOverlayHitTest(std::function<bool(Vector2)> test) { overlayHitTest_ = std::move(test); }

    // Scripted tap: finds the active object at `path` (World::Find, "WinPanel/Next") and
    // runs its Button's onClick. Errors: NotFound (no active object there), Invalid (no
    // Button on it), Unavailable (the button is disabled or not interactable, or the
    // object's own graphic takes no taps at the moment, as a finger would find it).
    static Status ClickByPath(World& world, const std::string& path);

    void AfterUpdate(World& world) override;
    int Order() const override { return update_order::EVENT_SYSTEM; }

  private:
    void Refresh();

    World* world_;
    int64_t frame_ = -1;
    Ref<Graphic> downHit_;  // hit of this frame's press
    bool overUiKnown_ = false;
    Ref<Graphic> overHit_;  // hit under the pointer this frame
    bool pressBlocked_ = false;
    bool pressing_ = false;
    bool dragging_ = false;
    bool clickEligible_ = false;
    Vector2 pressPosition_{0};
    Ref<Button> pressButton_;
    Ref<ScrollRect> dragHandler_;
    std::function<bool(Vector2)> overlayHitTest_;
    bool overOverlay_ = false;  // the pointer is over the overlay this frame
};

}  // namespace engine
