/*
 * Records the object's scale and anchored position on waking, then divides both by the direct
 * parent's local scale in LateUpdate; scales further up still apply.
 */
#include "engine/ui/keep_size.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void KeepSize::Awake() {
    baseScale_ = transform().localScale;
    basePosition_ = RectTransform::Of(gameObject()).anchoredPosition();
}

void KeepSize::LateUpdate() {
    const Transform* parent = transform().parent();
    if (!parent) return;
    const Vector3 p = parent->localScale;
    Vector3 scale = baseScale_;
    Vector2 position = basePosition_;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(p[axis]) < 1e-4f) continue;
        // Under a parent scale of 2, a base scale of 1 becomes 0.5 and an offset of 10 becomes 5.
        scale[axis] = baseScale_[axis] / p[axis];
        if (axis < 2) position[axis] = basePosition_[axis] / p[axis];
    }
    transform().localScale = scale;
    RectTransform::Of(gameObject()).SetAnchoredPosition(position);
}

}  // namespace engine
