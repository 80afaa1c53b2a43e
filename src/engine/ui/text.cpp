/*
 * Turns a string into positioned, coloured lines and appends them as one draw command. Rich or
 * plain text becomes styled runs, LayoutText breaks and measures them, and Emit aligns the lines
 * in the painted rect. The preferred sizes and the best-fit search work in canvas units at the
 * unscaled font size, while Emit lays the text out again in target pixels.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"

namespace engine {
namespace {

int PixelSize(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

}  // namespace

float Text::preferredWidth() const {
    const auto runs =
        richText ? ParseRichText(text, bold) : std::vector<StyledRun>{{text, bold, {}}};
    // The width argument of 0 turns wrapping off, so this is the width of the unwrapped text even
    // when `wrap` is set.
    return LayoutText(runs, PixelSize(fontSize), 0, lineSpacing, color).width;
}

float Text::FittedFontSize() const {
    if (!bestFit || wrap || text.empty()) return fontSize;
    const float available = rectTransform().rect().width;
    const float wide = preferredWidth();
    if (wide <= available || wide <= 0) return fontSize;
    // Glyph widths do not scale exactly with the size: step down until it fits.
    float size = std::max(minFontSize, std::floor(fontSize * available / wide));
    const auto runs =
        richText ? ParseRichText(text, bold) : std::vector<StyledRun>{{text, bold, {}}};
    // At size 40, text 300 wide with 200 available starts at 26 and drops by 1 until it fits. The
    // search gives up at minFontSize, where the text may still be too wide.
    while (size > minFontSize &&
           LayoutText(runs, PixelSize(size), 0, lineSpacing, color).width > available)
        size -= 1;
    return size;
}

float Text::preferredHeight() const {
    const auto runs =
        richText ? ParseRichText(text, bold) : std::vector<StyledRun>{{text, bold, {}}};
    const float width = wrap ? rectTransform().rect().width : 0;
    const TextBlock block = LayoutText(runs, PixelSize(fontSize), width, lineSpacing, color);
    return block.lineHeight * static_cast<float>(block.lines.size());
}

void Text::Emit(const UiPaint& paint, std::vector<UiDrawCommand>& out) const {
    if (text.empty()) return;
    // Fitting comes before scaling because it compares against the rect in canvas units; a fitted
    // size of 20 at a pixelScale of 1.5 is drawn at 30 px.
    const int px = PixelSize(FittedFontSize() * paint.pixelScale);
    const Color base = Multiply(color, paint.tint, paint.alpha);
    auto runs = richText ? ParseRichText(text, bold) : std::vector<StyledRun>{{text, bold, {}}};
    // A run with its own colour keeps that hue instead of the widget's, but still takes the
    // widget's alpha, so fading `color` fades tagged text too.
    for (StyledRun& r : runs)
        if (r.color) r.color = Multiply(*r.color, paint.tint, paint.alpha * color.a);
    TextBlock block = LayoutText(runs, px, wrap ? paint.rect.width : 0, lineSpacing, base);

    const UiRect& rect = paint.rect;
    const float height = block.lineHeight * static_cast<float>(block.lines.size());
    // Y grows upwards, so lines are placed downwards from `top`. In a rect from 0 to 100 with text
    // 40 high, `top` is 100 for upper, 70 for middle and 40 for lower.
    float top = rect.yMax();
    if (Row(alignment) == 1) top = rect.center().y + height / 2;
    if (Row(alignment) == 2) top = rect.y + height;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        UiTextLine& line = block.lines[i];
        line.top = top - block.lineHeight * static_cast<float>(i);
        line.x = Column(alignment) == 0   ? rect.x
                 : Column(alignment) == 1 ? rect.center().x - line.width / 2
                                          : rect.xMax() - line.width;
    }

    UiText t;
    t.rect = rect;
    t.lines = std::move(block.lines);
    t.fontPx = px;
    t.lineHeight = block.lineHeight;
    t.alignment = alignment;
    t.outline = outline;
    t.outlineColor = Multiply(outlineColor, paint.tint, paint.alpha);
    // Outline and shadow measures are in canvas units and must grow with the glyphs, which are
    // already in pixels.
    t.outlineWidth = outlineWidth * paint.pixelScale;
    t.shadow = shadow;
    t.shadow.offset *= paint.pixelScale;
    t.shadow.softness *= paint.pixelScale;
    t.shadow.color.a *= paint.alpha;
    UiDrawCommand cmd;
    cmd.item = std::move(t);
    out.push_back(std::move(cmd));
}

}  // namespace engine
