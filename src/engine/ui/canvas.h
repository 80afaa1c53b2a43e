#pragma once
// Canvas: the root of an interface. It sits on a root object; its descendants with a
// RectTransform are laid out in canvas units inside it.
//
// Scaling: the canvas is designed for a 1080 × 1920 portrait reference. By default
// (ScreenMatchMode::Expand) the scale factor is min(screenW / 1080, screenH / 1920), so
// the whole reference layout stays visible and undistorted: 540 × 960 gives 0.5,
// 1080 × 1920 gives 1, and a wider window keeps the full 1920 units of height with
// extra width on the sides. MatchWidthOrHeight blends the width and height ratios
// logarithmically by `matchWidthOrHeight` (0 width, 1 height).
//
// World space of the interface: the canvas places its Transform at the centre of the
// screen with a uniform scale of scaleFactor, so the world positions of widgets are
// screen pixels (origin bottom-left, y up) and tweens of world positions move widgets
// in pixels. A Canvas below another canvas is a plain container.
//
// Canvases draw in ascending sortOrder; ties go by scene (loaded scenes in load order,
// then the persistent scene) and then by root creation order. The last drawn is the
// topmost for presses, so an overlay that must cover everything (a loading panel) takes
// a high sortOrder.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

enum class ScreenMatchMode : uint8_t { Expand, MatchWidthOrHeight, Shrink };

class Canvas final : public Component {
  public:
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode matchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    // Screen size in pixels the interface is laid out for (World::screen(), or the
    // target of a draw list being built).
    Vector2 screenSize() const;
    // Canvas units -> pixels.
    float scaleFactor() const;
    // Size of the canvas in canvas units (screen size / scale factor).
    Vector2 size() const;
    // The canvas's rect in its own space (pivot at its centre), canvas units.
    UiRect rect() const;
    bool isRootCanvas() const;
    // Places the root's Transform for the current screen (done by every layout query).
    void Sync() const;

    // Layout is computed on demand and is always current; kept for callers that ask
    // for it to be refreshed.
    static void ForceUpdateCanvases() {}

    void Awake() override;
};

// While alive, canvases lay out for `size` pixels instead of World::screen().
class ScopedCanvasScreen {
  public:
    explicit ScopedCanvasScreen(Vector2 size);
    ~ScopedCanvasScreen();
    ScopedCanvasScreen(const ScopedCanvasScreen&) = delete;
    ScopedCanvasScreen& operator=(const ScopedCanvasScreen&) = delete;

  private:
    bool hadOverride_;
    Vector2 previous_;
};

}  // namespace engine
