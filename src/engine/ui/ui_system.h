#pragma once
// UiSystem: walks the interfaces of a world to draw them and to find what a press hits.
//
// The walk visits every active, enabled root Canvas in drawing order (see canvas.h),
// and in each canvas every active object depth-first, parents before children, children
// in sibling order; an object's graphics are visited in component order. Group alpha,
// CanvasGroup.blocksRaycasts, RectMask clipping, and a held Button's press feedback
// apply to the sub-tree they sit on.

#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class Canvas;
class Graphic;

class UiSystem {
  public:
    // The interface drawn for a screenW × screenH target. When that differs from
    // World::screen() (a screenshot at another size) the layout is computed for the
    // target during this call.
    static UiDrawList BuildDrawList(World& world, int screenW, int screenH);
    // The topmost graphic that catches presses at a screen point (pixels, origin
    // bottom-left), or nullptr. A graphic catches presses when raycastTarget is set, its
    // groups block raycasts, and the point is inside its rect and every mask above it.
    static Graphic* Raycast(World& world, Vector2 screenPoint);
    // Every graphic that catches presses at the point, topmost first.
    static std::vector<Graphic*> RaycastAll(World& world, Vector2 screenPoint);
    // Active, enabled root canvases in drawing order.
    static std::vector<Canvas*> Canvases(World& world);
};

}  // namespace engine
