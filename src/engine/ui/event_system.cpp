/*
 * Turns the pointer into button clicks and scroll drags. Refresh computes the press hit once per
 * frame, and the pointer queries and AfterUpdate all go through it, so whichever runs first fixes
 * that hit for the frame. AfterUpdate then carries a press from choosing its targets, through a
 * possible drag, to the release that clicks or ends the drag and clears the state. ClickByPath
 * uses neither the pointer nor this state.
 */
#include "engine/ui/event_system.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Nearest active and enabled T, starting at the hit object itself; a disabled one is passed over
// and the search goes on upwards.
template <class T>
T* FindUp(const Graphic* hit) {
    if (!hit) return nullptr;
    for (const Transform* t = &hit->transform(); t; t = t->parent())
        for (T* c : t->gameObject().GetComponents<T>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace

EventSystem& EventSystem::Of(World& world) {
    if (EventSystem* es = world.GetSystem<EventSystem>()) return *es;
    return world.GetOrAddSystem<EventSystem>(world);
}

void EventSystem::Refresh() {
    const int64_t frame = world_->time().frameCount;
    // frame_ starts at -1, so a first frame numbered 0 is still computed.
    if (frame == frame_) return;
    frame_ = frame;
    overUiKnown_ = false;
    const Input& in = world_->input();
    overOverlay_ = overlayHitTest_ && overlayHitTest_(in.pointerPosition());
    if (in.GetPointerDown()) {
        downHit_ = Ref<Graphic>(UiSystem::Raycast(*world_, in.pointerPosition()));
        // Changed only by a new press, so later frames still know where the current one began.
        pressBlocked_ = static_cast<bool>(downHit_) || overOverlay_;
    } else {
        downHit_.Reset();
    }
}

bool EventSystem::PointerConsumedThisFrame() {
    Refresh();
    const Input& in = world_->input();
    // pressBlocked_ outlives the release, so the pointer tests limit the answer to the press
    // itself.
    return pressBlocked_ && (in.GetPointerDown() || in.GetPointer() || in.GetPointerUp());
}

bool EventSystem::IsPointerOverUi() {
    Refresh();
    if (!overUiKnown_) {
        // Remembers a miss as well, which an empty overHit_ alone could not tell from a cast not
        // yet made.
        overUiKnown_ = true;
        overHit_ = Ref<Graphic>(UiSystem::Raycast(*world_, world_->input().pointerPosition()));
    }
    return static_cast<bool>(overHit_) || overOverlay_;
}

bool EventSystem::IsPointerOverInteractable() {
    if (!IsPointerOverUi()) return false;
    if (overOverlay_) return true;
    const Button* b = FindUp<Button>(overHit_.Get());
    return (b && b->IsInteractable()) || FindUp<ScrollRect>(overHit_.Get()) != nullptr;
}

Button* EventSystem::pressedButton() const {
    return pressing_ && clickEligible_ ? pressButton_.Get() : nullptr;
}

void EventSystem::AfterUpdate(World& world) {
    world_ = &world;
    Refresh();
    const Input& in = world.input();
    const Vector2 pos = in.pointerPosition();

    if (in.GetPointerDown()) {
        // A new press can arrive before the old one was finished; its button must not stay drawn
        // as held.
        if (Button* old = pressButton_.Get()) old->pressed_ = false;
        const Graphic* hit = downHit_.Get();
        pressButton_ = Ref<Button>(FindUp<Button>(hit));
        dragHandler_ = Ref<ScrollRect>(FindUp<ScrollRect>(hit));
        pressPosition_ = pos;
        pressing_ = true;
        dragging_ = false;
        clickEligible_ = true;
        // A non-interactable button stays the press target but is not shown as held. The test is
        // repeated at release, since the state may change in between.
        if (Button* b = pressButton_.Get(); b && b->IsInteractable()) b->pressed_ = true;
    }
    if (!pressing_) return;

    ScrollRect* scroll = dragHandler_.Get();
    // Without a ScrollRect no drag starts, however far the pointer moves, and the press can still
    // click. The threshold is inclusive: at 10, a move of (6, 8) has length 10 and starts a drag.
    if (!dragging_ && scroll && glm::length(pos - pressPosition_) >= dragThreshold) {
        dragging_ = true;
        clickEligible_ = false;
        if (Button* b = pressButton_.Get()) b->pressed_ = false;
        // The drag begins at the press point, and the OnDrag below passes the current position in
        // the same pass.
        scroll->OnBeginDrag(pressPosition_);
    }
    if (dragging_ && scroll) scroll->OnDrag(pos);

    // A pointer that is no longer held ends the press even without an up event, but only an up
    // event can click.
    if (in.GetPointerUp() || !in.GetPointer()) {
        Button* b = pressButton_.Get();
        if (dragging_) {
            if (scroll) scroll->OnEndDrag(pos);
        } else if (clickEligible_ && b && in.GetPointerUp()) {
            if (FindUp<Button>(UiSystem::Raycast(world, pos)) == b && b->IsInteractable()) {
                // Cleared before the click, so listeners see the button released.
                b->pressed_ = false;
                b->Click();
            }
        }
        // Looked up again because the click's listeners may have destroyed the button, leaving b
        // dangling.
        if (Button* still = pressButton_.Get()) still->pressed_ = false;
        pressing_ = false;
        dragging_ = false;
        clickEligible_ = false;
        pressButton_.Reset();
        dragHandler_.Reset();
    }
}

Status EventSystem::ClickByPath(World& world, const std::string& path) {
    GameObject* go = world.Find(path);
    if (!go) return Status::Error(StatusCode::NotFound, "tap: no active object at '" + path + "'");
    Button* b = go->GetComponent<Button>();
    if (!b) return Status::Error(StatusCode::Invalid, "tap: '" + path + "' has no Button");
    // The conditions are tested one by one, so that each refusal gets its own message.
    if (!b->enabled())
        return Status::Error(StatusCode::Unavailable,
                             "tap: the Button of '" + path + "' is disabled");
    if (!b->interactable)
        return Status::Error(StatusCode::Unavailable,
                             "tap: the Button of '" + path + "' is not interactable");
    if (!CanvasGroup::AllowsInteraction(*go))
        return Status::Error(StatusCode::Unavailable,
                             "tap: a CanvasGroup above '" + path + "' makes it not interactable");
    // A graphic that catches no taps now lets a finger through; a script's tap too.
    if (const Graphic* g = go->GetComponent<Graphic>();
        g && g->isActiveAndEnabled() && !g->raycastTarget)
        return Status::Error(StatusCode::Unavailable,
                             "tap: '" + path + "' does not take taps at the moment");
    b->Click();
    return Status::Ok();
}

}  // namespace engine
