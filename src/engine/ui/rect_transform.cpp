/*
 * Works out interface rectangles from anchors and keeps each Transform's local position in step
 * with them. Rects are computed on demand by climbing the parents to a root canvas, while Sync
 * caches the last reference point, parent and position to tell a layout change from an outside
 * move. Setters that shift the reference point call Sync on both sides of the change: the first
 * settles earlier changes, the second carries the new one into localPosition.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

const Canvas* RootCanvasOn(const GameObject& go) {
    const Canvas* c = go.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* r = object.GetComponent<RectTransform>()) return *r;
    return object.AddComponent<RectTransform>();
}

UiRect RectTransform::ParentRect(const Transform& transform) {
    const Transform* parent = transform.parent();
    if (!parent) return {};
    if (const Canvas* c = RootCanvasOn(parent->gameObject())) return c->rect();
    if (const RectTransform* r = parent->gameObject().GetComponent<RectTransform>())
        return r->rect();
    return {};
}

UiRect RectTransform::rect() const {
    if (const Canvas* c = RootCanvasOn(gameObject())) return c->rect();
    const UiRect parent = ParentRect(transform());
    // In a parent 800 wide, anchors 0 to 1 with a sizeDelta of -20 give a width of 780, and a
    // pivot of 0.5 puts the left edge at -390.
    const Vector2 size = parent.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ReferencePoint() const {
    const UiRect parent = ParentRect(transform());
    // For a parent spanning -400 to 400, anchors 0 to 0.5 and pivot 0.5 give the fraction 0.25, so
    // the reference point is at -200.
    return parent.min() + parent.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Sync() const {
    if (const Canvas* c = RootCanvasOn(gameObject())) {
        c->Sync();
        return;
    }
    Transform& t = transform();
    const Vector2 ref = ReferencePoint();
    const ObjectId parentId = t.parent() ? t.parent()->id() : ObjectId{};
    Vector2 local(t.localPosition);
    // The first sync discards whatever localPosition held and starts at anchored position 0.
    if (!synced_) {
        local = ref;
    } else if (parentId != parentId_) {
        // Moved under another parent: a kept local pose (Instantiate, SetParent without
        // keeping the world pose) keeps its anchored position; a kept world pose keeps
        // the position it was given.
        if (local == lastLocal_) local = ref + (lastLocal_ - referencePoint_);
    } else if (ref != referencePoint_) {
        // If the reference point moves from 0 to 50, a local 10 becomes 60 and the anchored
        // position stays 10. The local value is read afresh, so a tween's change since the last
        // sync survives.
        local += ref - referencePoint_;
    }
    t.localPosition.x = local.x;
    t.localPosition.y = local.y;
    synced_ = true;
    referencePoint_ = ref;
    parentId_ = parentId;
    lastLocal_ = local;
}

void RectTransform::SyncChain() const {
    // Child before parent is fine here, because reference points depend on the parents' rects and
    // not on their positions.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (const Canvas* c = RootCanvasOn(go)) {
            c->Sync();
            return;
        }
        if (const RectTransform* r = go.GetComponent<RectTransform>()) r->Sync();
    }
}

void RectTransform::SetAnchorMin(Vector2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Sync();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    // The object's own reference point does not depend on sizeDelta, so no Sync is needed;
    // children pick up the new size at their next one.
    sizeDelta_ = v;
}

void RectTransform::SetSize(Vector2 size) {
    const UiRect parent = ParentRect(transform());
    sizeDelta_ = size - parent.size() * (anchorMax_ - anchorMin_);
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return Vector2(transform().localPosition) - referencePoint_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    Transform& t = transform();
    t.localPosition.x = referencePoint_.x + v.x;
    t.localPosition.y = referencePoint_.y + v.y;
    // Without this, a later move to another parent with the local pose kept would look like a
    // newly given position.
    lastLocal_ = Vector2(t.localPosition);
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 anchoredPosition, Vector2 sizeDelta) {
    Sync();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    // This must follow the field changes, since the Sync inside it computes the reference point
    // from them.
    SetAnchoredPosition(anchoredPosition);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // The matrix is built from local positions up the hierarchy, so these must be current first.
    SyncChain();
    const Matrix4 m = transform().localToWorldMatrix();
    const UiRect r = rect();
    auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
    return {at(r.x, r.y), at(r.x, r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.y)};
}

UiRect RectTransform::GetWorldRect() const {
    const auto c = GetWorldCorners();
    Vector2 lo(c[0]), hi(c[0]);
    for (const Vector3& p : c) {
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    return UiRect::FromMinMax(lo, hi);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    SyncChain();
    return Vector2(transform().worldToLocalMatrix() * Vector4(screenPoint, 0, 1));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    return GetWorldRect().Contains(screenPoint);
}

}  // namespace engine
