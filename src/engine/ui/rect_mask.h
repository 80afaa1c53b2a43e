#pragma once
// RectMask: clips everything below it (drawing and presses) to its object's rect, as a
// scroll view's viewport does. Its own graphics are not clipped by it.

#include "engine/core/component.h"

namespace engine {

class RectMask final : public Component {};

}  // namespace engine
