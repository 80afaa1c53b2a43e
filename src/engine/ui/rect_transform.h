#pragma once
// RectTransform: the layout rectangle of an interface object, next to its Transform.
//
// All values are canvas units in the parent's space. The parent's rect is its own
// RectTransform's rect, the canvas's rect for a canvas root, or an empty rect at the
// parent's origin otherwise.
//   anchor box   = parent rect spread by anchorMin .. anchorMax (fractions of it)
//   size         = anchor box size + sizeDelta
//   rect         = the object's rectangle relative to its pivot: origin -pivot × size
//   anchoredPosition = pivot position relative to the anchor box's reference point
//                  (the point of the anchor box at fraction `pivot`)
//
// The position lives in the Transform: anchoredPosition is localPosition.xy minus the
// reference point, so tweens and animations of localPosition move widgets, and rotation
// and scale of the Transform apply to the rect. When the reference point moves (the
// screen or the parent is resized, anchors or pivot change), localPosition moves with
// it so anchoredPosition is kept. A new RectTransform starts at anchoredPosition 0: its
// first layout (at the latest in its Awake) places the Transform from the anchors;
// position UI objects through SetAnchoredPosition rather than localPosition before that.
//
// Widgets take AABBs of their transformed rects: a rotated widget draws and hits as its
// bounding box.

#include <array>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class GameObject;

class RectTransform final : public Component {
  public:
    // The object's RectTransform, added if it has none.
    static RectTransform& Of(GameObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Sets sizeDelta so the size is `size` with the current anchors.
    void SetSize(Vector2 size);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);

    // Everything at once, as a template would set it.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
             Vector2 sizeDelta);

    // The rectangle relative to the pivot, canvas units.
    UiRect rect() const;
    Vector2 size() const { return rect().size(); }
    // Corners in world space (screen pixels): bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Bounding box of the world corners, screen pixels.
    UiRect GetWorldRect() const;
    // A screen point in this rect's local space (relative to the pivot, canvas units).
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The rect of `transform`'s layout parent, in the parent's space.
    static UiRect ParentRect(const Transform& transform);
    // Brings this object's Transform in line with the layout (see above).
    void Sync() const;
    // Syncs this object and every ancestor, up to the canvas.
    void SyncChain() const;

    void Awake() override { Sync(); }

  private:
    Vector2 ReferencePoint() const;

    Vector2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f}, sizeDelta_{100, 100};
    // Layout cache: the reference point and parent at the last sync.
    mutable bool synced_ = false;
    mutable Vector2 referencePoint_{0};
    mutable ObjectId parentId_;
    mutable Vector2 lastLocal_{0};
};

}  // namespace engine
