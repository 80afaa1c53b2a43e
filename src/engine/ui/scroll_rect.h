#pragma once
// ScrollRect: a scroll view whose content is dragged by the pointer and coasts after a
// release.
//
// Contract: `content` is a child of `viewport` (the scroll view's own object when no
// viewport is set), neither rotated; sizes and velocities are canvas units of the
// viewport (velocity in units per second). Put a RectMask on the viewport to clip the
// content.
//
// Every LateUpdate (on unscaled time): while not dragged, a content pulled past its
// edges springs back (Elastic, over about `elasticity` seconds) and otherwise keeps
// moving at `velocity`, which decays by decelerationRate per second (inertia; speeds
// below 1 unit/s stop). While dragged the content follows the pointer (rubber-banded
// past the edges with Elastic, held inside with Clamped) and the velocity follows the
// drag speed. Only the enabled axes move.
//
// normalizedPosition: 0 shows the content's left (bottom) edge, 1 its right (top) edge.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class RectTransform;

enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = false;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vector2 velocity{0};

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    void StopMovement() { velocity = Vector2(0); }
    bool dragging() const { return dragging_; }

    // Driven by the EventSystem; screen points in pixels.
    void OnBeginDrag(Vector2 screenPoint);
    void OnDrag(Vector2 screenPoint);
    void OnEndDrag(Vector2 screenPoint);

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds2 {
        Vector2 min{0}, max{0};
        Vector2 size() const { return max - min; }
    };
    RectTransform* View() const;
    Bounds2 ViewBounds() const;
    Bounds2 ContentBounds() const;  // in the viewport's space, expanded to the view when smaller
    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 position);
    void SetNormalized(int axis, float value);

    bool dragging_ = false;
    Vector2 pointerStart_{0};
    Vector2 contentStart_{0};
    Vector2 previousPosition_{0};
};

}  // namespace engine
