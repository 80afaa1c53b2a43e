/*
 * Moves a content rectangle behind a view in response to drags, inertia and edge springs.
 * OnBeginDrag stores the pointer and content positions, OnDrag places the content relative to
 * them, and LateUpdate either measures the drag's velocity or spends it after release. Edge
 * handling goes through CalculateOffset, which compares both bounds in the view's local space and
 * returns the correction for a proposed move. Positions are written as the content's anchored
 * position, so its layout stays consistent.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Resistance of a rubber-banded drag past the edge.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result grows ever more slowly and stays below viewSize: 100 units of pull on a view of
    // 100 give (1 - 1 / 1.55) × 100, about 35.5.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the classic smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // A polynomial approximation of e to the power -x, which stays between 0 and 1 for positive x,
    // so a long frame does not make the spring blow up.
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step reached or crossed the target; the value then snaps onto it and the
    // velocity becomes 0. The division needs a nonzero dt, which LateUpdate ensures by returning
    // early.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = (output - target) / dt;
    }
    return output;
}

}  // namespace

void ScrollRect::Awake() {
    RectTransform::Of(gameObject());
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = Vector2(0);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

ScrollRect::Bounds2 ScrollRect::ViewBounds() const {
    const RectTransform* view = View();
    if (!view) return {};
    const UiRect r = view->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds2 ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    const RectTransform* view = View();
    if (!c || !view) return {};
    // Both matrices need current positions. SyncChain only climbs from the view, so the content
    // below it is synced separately.
    view->SyncChain();
    c->Sync();
    const Matrix4 toView =
        view->transform().worldToLocalMatrix() * c->transform().localToWorldMatrix();
    const UiRect r = c->rect();
    Bounds2 b{Vector2(std::numeric_limits<float>::max()),
              Vector2(std::numeric_limits<float>::lowest())};
    for (Vector2 p : {r.min(), Vector2(r.x, r.yMax()), r.max(), Vector2(r.xMax(), r.y)}) {
        const Vector2 q(toView * Vector4(p, 0, 1));
        b.min = glm::min(b.min, q);
        b.max = glm::max(b.max, q);
    }
    // Content smaller than the view counts as the view's size around its pivot, so it
    // rests aligned by its pivot instead of bouncing between the edges.
    const Bounds2 vb = ViewBounds();
    // With a view 300 high, content 100 high and a pivot of 1, the excess of 200 all goes below
    // the content: its top edge stays put and counts as the view's top.
    const Vector2 excess = vb.size() - b.size();
    const Vector2 pivot = c->pivot();
    for (int i = 0; i < 2; ++i)
        if (excess[i] > 0) {
            b.min[i] -= excess[i] * pivot[i];
            b.max[i] += excess[i] * (1 - pivot[i]);
        }
    return b;
}

// Returns what must be added to a move of `delta` to bring the content back to its edges, or 0
// where it covers the view. The content bounds are at least as large as the view, so at most one
// edge per axis can be exposed. The 0.001 margins keep rounding errors from starting a spring.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0);
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds2 view = ViewBounds();
    const Bounds2 c = ContentBounds();
    const bool axes[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        const float lo = c.min[i] + delta[i];
        const float hi = c.max[i] + delta[i];
        if (lo > view.min[i] + 0.001f)
            offset[i] = view.min[i] - lo;
        else if (hi < view.max[i] - 0.001f)
            offset[i] = view.max[i] - hi;
    }
    return offset;
}

Vector2 ScrollRect::ContentPosition() const {
    const RectTransform* c = content.Get();
    return c ? c->anchoredPosition() : Vector2(0);
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->SetAnchoredPosition(position);
}

Vector2 ScrollRect::normalizedPosition() const {
    const Bounds2 view = ViewBounds();
    const Bounds2 c = ContentBounds();
    Vector2 n(0);
    for (int i = 0; i < 2; ++i) {
        // The length that does not fit in the view. Content 400 wide in a view of 100 hides 300;
        // with its left edge 150 left of the view's, the position is 0.5. Near zero the division
        // is skipped and the result is 0 or 1.
        const float hidden = c.size()[i] - view.size()[i];
        if (std::abs(hidden) < 0.001f)
            n[i] = view.min[i] > c.min[i] + 0.001f ? 1.0f : 0.0f;
        else
            n[i] = (view.min[i] - c.min[i]) / hidden;
    }
    return n;
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Bounds2 view = ViewBounds();
    const Bounds2 b = ContentBounds();
    const float hidden = b.size()[axis] - view.size()[axis];
    // The inverse of normalizedPosition: a value of 0.5 with 300 hidden puts the content's minimum
    // 150 before the view's. The value is not clamped, and the axis flags are not consulted
    // because SetContentPosition is bypassed.
    const float targetMin = view.min[axis] - value * hidden;
    Vector2 pos = c->anchoredPosition();
    const float moved = pos[axis] + targetMin - b.min[axis];
    if (std::abs(moved - pos[axis]) < 0.0001f) return;
    pos[axis] = moved;
    c->SetAnchoredPosition(pos);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalized(0, value.x);
    SetNormalized(1, value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(0, value);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(1, value);
}

void ScrollRect::OnBeginDrag(Vector2 screenPoint) {
    if (!isActiveAndEnabled() || !View()) return;
    // The pointer is measured in the view's space, not the content's, so moving the content does
    // not change the reading.
    pointerStart_ = View()->ScreenToLocal(screenPoint);
    contentStart_ = ContentPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(Vector2 screenPoint) {
    if (!dragging_ || !isActiveAndEnabled() || !View()) return;
    const Vector2 pointer = View()->ScreenToLocal(screenPoint);
    // Computed from the start of the drag rather than the last event, so rubber-band damping does
    // not build up between events.
    Vector2 position = contentStart_ + (pointer - pointerStart_);
    const Vector2 offset = CalculateOffset(position - ContentPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().size();
        for (int i = 0; i < 2; ++i)
            if (offset[i] != 0) position[i] -= RubberDelta(offset[i], viewSize[i]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(Vector2 /*screenPoint*/) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = world().time().unscaledDeltaTime;
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset(Vector2(0));
    const bool axes[2] = {horizontal, vertical};
    if (!dragging_ && (offset != Vector2(0) || velocity != Vector2(0))) {
        Vector2 position = ContentPosition();
        for (int i = 0; i < 2; ++i) {
            if (!axes[i]) {
                velocity[i] = 0;
                continue;
            }
            // The spring starts from the current velocity, so content that coasts over an edge
            // slows down there and returns instead of stopping dead.
            if (movementType == MovementType::Elastic && offset[i] != 0) {
                float speed = velocity[i];
                position[i] =
                    SmoothDamp(position[i], position[i] + offset[i], speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                velocity[i] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 is down to 135 after one second.
                velocity[i] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[i]) < 1) velocity[i] = 0;
                position[i] += velocity[i] * dt;
            } else {
                velocity[i] = 0;
            }
        }
        // The step is corrected before it is written, so coasting content does not show past its
        // edge.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - ContentPosition());
        SetContentPosition(position);
    }
    const Vector2 now = ContentPosition();
    if (dragging_ && inertia) {
        const Vector2 dragVelocity = (now - previousPosition_) / dt;
        // Blending evens out jerky pointer input: a frame of 0.02 s takes 20% of the new speed,
        // and one of 0.1 s or longer takes it whole.
        velocity = glm::mix(velocity, dragVelocity, std::min(1.0f, dt * 10));
        if (!horizontal) velocity.x = 0;
        if (!vertical) velocity.y = 0;
    }
    // Also updated when nothing is dragged, so the first frame of a drag measures only that
    // frame's movement.
    previousPosition_ = now;
}

}  // namespace engine
