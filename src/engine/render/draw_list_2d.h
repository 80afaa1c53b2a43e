#pragma once
// The interface pass as plain data: rounded rectangles (gradient, border, drop shadow),
// circles, images (sprite, tint, fill fraction) and text, drawn in list order (painter's
// order) on top of the 3D scene. Components and widgets fill a DrawList2D; Renderer::DrawUi
// consumes it.
//
// Units are pixels of the frame, origin at the BOTTOM-LEFT, +y up (the engine's screen
// space, see camera_math.h). Colours are sRGB with straight alpha. Rotations are radians,
// counter-clockwise; rotation and `scale` turn and scale about `pivot` (pixels), the
// rectangle's centre when unset.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/camera_math.h"
#include "engine/render/handles.h"

namespace engine {

struct UiShadow {
    Vector2 offset{0, -4};
    float blur = 8;           // pixels; the shadow fades over this distance outside the shape
    Color color{0, 0, 0, 0};  // alpha 0: no shadow
    bool enabled() const { return color.a > 0; }
    bool operator==(const UiShadow&) const = default;
};

struct RectDraw {
    PixelRect rect;
    float cornerRadius = 0;  // clamped to half the shorter side; half of it makes a pill
    Color color{1, 1, 1, 1};
    std::optional<Color> bottomColor;  // set: vertical gradient from color (top) to this
    float borderWidth = 0;             // drawn inside the rect
    Color borderColor{0, 0, 0, 1};
    UiShadow shadow;
    float rotation = 0;
    float scale = 1;
    std::optional<Vector2> pivot;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Horizontal: Left / Right. Vertical: Bottom / Top. Radial360: Bottom, Right, Top, Left
// (0..3) name where the fill starts.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

struct ImageDraw {
    PixelRect rect;
    TextureId texture;  // none: a plain tinted rectangle
    Color tint{1, 1, 1, 1};
    PixelRect uv{0, 0, 1, 1};  // part of the texture, 0..1, v = 0 at the image's TOP row
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;  // 0..1
    int fillOrigin = 0;    // see FillOrigin; 0..3 for Radial360
    bool fillClockwise = true;
    float cornerRadius = 0;
    bool preserveAspect = false;  // fit the texture inside rect, centred
    UiShadow shadow;
    float rotation = 0;
    float scale = 1;
    std::optional<Vector2> pivot;
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 32;  // font pixel size
    bool bold = false;
    Color color{1, 1, 1, 1};
    std::optional<Color> bottomColor;  // set: glyphs fade from color (top) to this
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = false;       // break lines at spaces to fit the rect's width
    bool richText = true;    // <b>…</b> switches to the bold face; other tags print as text
    float outlineWidth = 0;  // pixels, around each glyph
    Color outlineColor{0, 0, 0, 1};
    UiShadow shadow;  // blur is ignored for text: a crisp offset copy
    float lineSpacing = 1;
    bool operator==(const TextStyle&) const = default;
};

struct TextDraw {
    std::string text;  // UTF-8, '\n' breaks lines
    PixelRect rect;    // the text is aligned inside it; it may overflow
    TextStyle style;
    float rotation = 0;
    float scale = 1;  // drawn scaled from the rasterised size (for pops and tweens)
    std::optional<Vector2> pivot;
};

struct ClipDraw {
    std::optional<PixelRect> rect;  // none: no clipping
};

using UiCommand = std::variant<RectDraw, ImageDraw, TextDraw, ClipDraw>;

class DrawList2D {
  public:
    void Clear();

    void Rect(const RectDraw& r) { commands.emplace_back(r); }
    void RoundedRect(const PixelRect& rect, float radius, Color color);
    void Circle(Vector2 centre, float radius, Color color);
    void Image(const ImageDraw& image) { commands.emplace_back(image); }
    void Sprite(const PixelRect& rect, TextureId texture, Color tint = {1, 1, 1, 1});
    void Text(const TextDraw& text) { commands.emplace_back(text); }
    void Text(std::string text, const PixelRect& rect, const TextStyle& style);

    // Clip everything drawn until the matching PopClip to `rect` (intersected with the
    // enclosing clip). Pushes and pops must pair up before the list is drawn.
    void PushClip(const PixelRect& rect);
    void PopClip();

    std::vector<UiCommand> commands;

  private:
    std::vector<PixelRect> clipStack_;
};

}  // namespace engine
