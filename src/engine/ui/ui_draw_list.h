#pragma once
// The interface as a flat, ordered list of drawing commands, independent of the
// renderer. UiSystem::BuildDrawList fills it; the renderer draws the commands in order
// (later ones on top) and knows nothing of widgets.
//
// Units and conventions, for every field below:
//   - positions and sizes are pixels of the target, origin at the bottom-left corner,
//     y up (as Input reports pointer positions);
//   - colours are straight (not premultiplied) alpha, with the widget's group alpha
//     already multiplied into `a`;
//   - a command with `clipped` set is drawn only inside `clip` (a scroll view's viewport).

#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    bool Empty() const { return width <= 0 || height <= 0; }
    // Edges included on the low side, excluded on the high side.
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    static UiRect FromMinMax(Vector2 lo, Vector2 hi) {
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        const Vector2 lo = glm::max(a.min(), b.min());
        const Vector2 hi = glm::max(lo, glm::min(a.max(), b.max()));
        return FromMinMax(lo, hi);
    }
    bool operator==(const UiRect&) const = default;
};

// How much of an image is shown (an image of type Filled).
enum class ImageFillMethod : uint8_t { Horizontal, Vertical, Radial360 };
struct UiFill {
    bool enabled = false;
    ImageFillMethod method = ImageFillMethod::Horizontal;
    float amount = 1;  // [0, 1]
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom,
    // 1 from the top. Radial360: the start angle, 0 bottom, 1 right, 2 top, 3 left.
    int origin = 0;
    bool clockwise = true;  // Radial360 only
};
// The part of `rect` a horizontal or vertical fill shows (the whole rect otherwise).
inline UiRect VisiblePart(const UiRect& rect, const UiFill& fill) {
    if (!fill.enabled || fill.method == ImageFillMethod::Radial360) return rect;
    const float k = std::clamp(fill.amount, 0.0f, 1.0f);
    UiRect r = rect;
    if (fill.method == ImageFillMethod::Horizontal) {
        r.width = rect.width * k;
        if (fill.origin == 1) r.x = rect.xMax() - r.width;
    } else {
        r.height = rect.height * k;
        if (fill.origin == 1) r.y = rect.yMax() - r.height;
    }
    return r;
}

struct WidgetShadow {
    bool enabled = false;
    Vector2 offset{0, -4};  // pixels
    Color color{0, 0, 0, 0.35f};
    float softness = 6;  // blur radius, pixels
};

// A procedural panel: rounded corners, optional vertical gradient, outline and shadow.
struct UiRoundedRect {
    UiRect rect;
    Color color;        // top colour (the whole rect without a gradient)
    Color bottomColor;  // equals `color` without a gradient
    float cornerRadius = 0;
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;  // 0: no outline; drawn inside the rect
    WidgetShadow shadow;
    UiFill fill;  // the renderer masks horizontal/vertical/radial fills
};

// A sprite by resource name, stretched over `rect` (or fitted inside it, keeping its
// aspect, with preserveAspect), tinted, and possibly partly filled.
struct UiSprite {
    std::string sprite;
    UiRect rect;
    Color tint;
    UiFill fill;
    bool preserveAspect = false;
    bool renderTexture = false;  // `sprite` names a render target, not a file
    Vector4 uv{0, 0, 1, 1};      // u, v, width, height of the texture part shown
};

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Text already laid out: lines broken, each run measured with the font the renderer
// should use (FontCache: DejaVu Sans, or DejaVu Sans Bold for bold runs, at fontPx).
struct UiTextRun {
    std::string text;  // UTF-8
    bool bold = false;
    Color color;
    float width = 0;  // pixels, as measured
};
struct UiTextLine {
    std::vector<UiTextRun> runs;  // left to right, starting at x
    float x = 0;                  // left edge of the first run
    float top = 0;                // top edge of the line box (the glyph box starts here)
    float width = 0;
};
struct UiText {
    UiRect rect;  // the text's own rect (lines may overflow it)
    std::vector<UiTextLine> lines;
    int fontPx = 0;
    float lineHeight = 0;  // pixels between two line tops
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool outline = false;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;  // pixels
    WidgetShadow shadow;
};

struct UiDrawCommand {
    std::variant<UiRoundedRect, UiSprite, UiText> item;
    bool clipped = false;
    UiRect clip;
    ObjectId source;  // the widget component that emitted it
};

struct UiDrawList {
    int width = 0, height = 0;  // target size in pixels
    std::vector<UiDrawCommand> commands;
};

}  // namespace engine
