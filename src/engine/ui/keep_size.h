#pragma once
// KeepSize: keeps an interface object at the size and the place it has under an unscaled
// parent, however its parent is scaled: a label inside a widget that pops (scales up and
// stays larger) neither grows nor moves. Each LateUpdate it undoes the parent's local
// scale on its own scale and on its anchored position (both taken when it wakes).
// Axes whose parent scale is near zero are left as they are.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class KeepSize final : public Component {
  public:
    void Awake() override;
    void LateUpdate() override;

  private:
    Vector3 baseScale_{1};
    Vector2 basePosition_{0};
};

}  // namespace engine
