/*
 * Demonstrates the suggested line with a moving pointer and shows that pointer on the interface as
 * a hand. DrawGuide runs one routine that loops over tweens on its first child; play's start sets
 * a flag which the loop tests between tweens. GuideHand has no part in that loop: each LateUpdate
 * it reads the pointer's position and scale and works out the hand's place, size, mirroring and
 * alpha from them.
 */
#include "game/level/draw_guide.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/level/food.h"
#include "game/level/gameplay.h"
#include "game/level/line_fade.h"

namespace game {

void DrawGuide::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(GameEvent::OnLevelStart, OnEvent(this, &DrawGuide::OnDrawStart));
}

void DrawGuide::OnDisable() {
    RemoveListenerIfBus(GameEvent::OnLevelStart, OnEvent(this, &DrawGuide::OnDrawStart));
}

void DrawGuide::Start() {
    // Show may already have begun the demonstration; beginning again would restart the trace.
    if (!demonstrating_) Begin();
}

void DrawGuide::Begin() {
    // Ends an earlier loop first, so that two never move the same pointer.
    StopAllRoutines();
    demonstrating_ = true;
    StartRoutine(Demonstrate());
}

void DrawGuide::Show() {
    gameObject().SetActive(true);
    // Must be cleared before Begin, because Demonstrate gives up on its first pass while it is
    // set.
    started = false;
    if (LineFade* fade = GetComponent<LineFade>()) fade->Restore();
    if (engine::Transform* pointer = transform().GetChild(0)) {
        // A shrink still running from Dismiss or play's start would go on driving the scale set
        // below.
        engine::Tweens::Kill(pointer);
        pointer->localScale = engine::Vector3(GROWN_SCALE);
    }
    Begin();
}

void DrawGuide::Hide() {
    demonstrating_ = false;
    gameObject().SetActive(false);
}

void DrawGuide::Dismiss() {
    // Reuses the event handler, which ignores its arguments.
    OnDrawStart(GameEvent::OnLevelStart, nullptr, EventParam{});
    if (LineFade* fade = GetComponent<LineFade>()) fade->FadeOut();
}

engine::Routine DrawGuide::Demonstrate() {
    engine::Transform* first = transform().GetChild(0);
    if (!first) co_return;
    // Held as a Ref and tested again after waits, as the pointer may go away while a tween runs.
    engine::Ref<engine::Transform> pointer(first);
    const engine::LineRenderer* line = GetComponent<engine::LineRenderer>();
    if (!line || line->positionCount() < 2) co_return;
    const float height = first->position().y;
    const engine::Vector3 origin = transform().position();
    tracePoints_.clear();
    for (const engine::Vector3& offset : line->points) {
        engine::Vector3 p = origin + offset;
        // The line supplies only x and z; the pointer keeps its own height.
        p.y = height;
        tracePoints_.push_back(p);
    }
    for (;;) {
        if (started || !pointer) co_return;
        pointer->SetPosition(tracePoints_.front());
        co_await engine::Tweens::Path(*pointer, tracePoints_, duration, 10);
        if (!pointer) co_return;
        co_await engine::Tweens::Scale(*pointer, 0.0f, SHRINK_TIME);
        traces_++;
        // Play may have started during the trace or the shrink; without this test the pointer
        // would pop back to full size.
        if (started || !pointer) co_return;
        pointer->SetPosition(tracePoints_.front());
        co_await engine::Tweens::Scale(*pointer, GROWN_SCALE, GROW_TIME);
        co_await engine::wait::Seconds(PAUSE_TIME);
    }
}

void DrawGuide::OnDrawStart(GameEvent, engine::Component*, const EventParam&) {
    started = true;
    if (engine::Transform* pointer = transform().GetChild(0))
        engine::Tweens::Scale(*pointer, 0.0f, STOP_TIME);
}

void TutorialUI::Start() {
    gameObject().SetActive(levelRequire >= Gameplay::CurrentLevelNumber());
}

void GuideHand::LateUpdate() {
    DrawGuide* g = guide.Get();
    if (!g) g = world().FindObjectOfType<DrawGuide>();
    engine::Transform* pointer =
        g && g->isActiveAndEnabled() ? g->transform().GetChild(0) : nullptr;
    engine::Camera* cam = engine::Camera::main();
    bool show = pointer && cam && pointer->gameObject().activeInHierarchy();
    engine::Vector3 screen{0};
    float scale = 0;
    if (show) {
        screen = cam->WorldToScreenPoint(pointer->position());
        // A pointer at 1.35 draws the hand at 1, and one shrunk to 0.675 draws it at 0.5. A
        // pointerScale of zero or less counts as 1, which avoids dividing by zero.
        scale = pointer->localScale.x / (pointerScale > 0 ? pointerScale : 1.0f);
        show = screen.z > 0 && scale > 0.01f;
    }
    if (engine::GameObject* v = visual.Get(); v && v->activeSelf() != show) v->SetActive(show);
    if (!show) return;
    transform().SetPosition({screen.x, screen.y, 0});
    transform().localScale = engine::Vector3(scale, scale, 1);
    // The hand's body reaches away from the food: mirrored about the fingertip to the
    // side and up or down, whichever keeps the pile out from under it. A margin keeps it
    // from flipping to and fro while the tip passes the pile.
    if (Food* food = Gameplay::Instance ? Gameplay::Instance->food() : nullptr) {
        const engine::Vector3 f = cam->WorldToScreenPoint(food->transform().position());
        // At scale 1 the margin is 6: with the tip at x = 100, food at 104 leaves the side as it
        // was, and food at 107 turns the hand to the other side.
        const float margin = 6.0f * std::max(scale, 0.1f);
        // Zero means no side was chosen yet; a tip that starts within the margin needs a valid
        // one.
        if (mirror_.x == 0) mirror_ = {1, 1};
        if (f.x > screen.x + margin) mirror_.x = -1;
        if (f.x < screen.x - margin) mirror_.x = 1;
        if (f.y < screen.y - margin) mirror_.y = -1;
        if (f.y > screen.y + margin) mirror_.y = 1;
    } else {
        mirror_ = {1, 1};
    }
    engine::GameObject* v = visual.Get();
    if (!v) return;
    // The sprite of the hand reaching that way, with its fingertip kept on the point.
    engine::RectTransform& rt = engine::RectTransform::Of(*v);
    // Read once, while the pivot is still the original; later it may hold a mirrored value. A
    // mirrored axis takes 1 minus the base, so 0.2 becomes 0.8.
    if (basePivot_.x < 0) basePivot_ = rt.pivot();
    rt.SetPivot({mirror_.x > 0 ? basePivot_.x : 1 - basePivot_.x,
                 mirror_.y > 0 ? basePivot_.y : 1 - basePivot_.y});
    rt.SetAnchoredPosition({0, 0});
    // Right by the pile no way of holding the hand keeps it off: it fades to a ghost
    // there, so the food shows through.
    if (auto* image = v->GetComponent<engine::UiImage>()) {
        // The plain name is kept for the same reason: suffixes added to the current sprite would
        // pile up.
        if (baseSprite_.empty()) baseSprite_ = image->sprite;
        image->sprite = baseSprite_ + (mirror_.x < 0 && mirror_.y < 0 ? "_xy"
                                       : mirror_.x < 0                ? "_x"
                                       : mirror_.y < 0                ? "_y"
                                                                      : "");
        bool over = false;
        if (Food* food = Gameplay::Instance ? Gameplay::Instance->food() : nullptr) {
            const engine::Vector3 f = cam->WorldToScreenPoint(food->transform().position());
            // Taken after the pivot is set, so the test uses the hand as placed this frame.
            const engine::UiRect r = engine::RectTransform::Of(*v).GetWorldRect();
            over = f.x > r.x && f.x < r.xMax() && f.y > r.y && f.y < r.yMax();
        }
        const float target = over ? GHOST_ALPHA : 1.0f;
        // Exponential easing keeps the fade's pace independent of frame rate. At 1/60 s k is about
        // 0.39, so alpha goes from 1 to about 0.70 in the first frame over the pile.
        const float k = 1.0f - std::exp(-30.0f * world().time().unscaledDeltaTime);
        image->color.a += (target - image->color.a) * k;
    }
}

}  // namespace game
