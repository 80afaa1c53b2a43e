/*
 * Converts an image's settings into a single draw command, scaling canvas units to pixels and
 * folding the paint's tint and alpha into the colours. The clip and source fields are left for
 * BuildDrawList to set.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>

namespace engine {

void UiImage::Emit(const UiPaint& paint, std::vector<UiDrawCommand>& out) const {
    UiFill fill;
    if (type == ImageType::Filled) {
        fill.enabled = true;
        fill.method = fillMethod;
        fill.amount = std::clamp(fillAmount, 0.0f, 1.0f);
        fill.origin = fillOrigin;
        fill.clockwise = fillClockwise;
        // Returns before a command exists, so an empty fill hides the outline and shadow too.
        if (fill.amount <= 0) return;
    }
    const Color c = Multiply(color, paint.tint, paint.alpha);
    UiDrawCommand cmd;
    if (sprite.empty()) {
        UiRoundedRect r;
        r.rect = paint.rect;
        r.color = c;
        r.bottomColor = gradientBottom ? Multiply(*gradientBottom, paint.tint, paint.alpha) : c;
        r.cornerRadius = cornerRadius * paint.pixelScale;
        r.outlineColor = Multiply(outlineColor, paint.tint, paint.alpha);
        r.outlineWidth = outlineWidth * paint.pixelScale;
        r.shadow = shadow;
        r.shadow.offset *= paint.pixelScale;
        r.shadow.softness *= paint.pixelScale;
        // The shadow fades with the group alpha but takes no tint, so a button's tint leaves its
        // colour unchanged.
        r.shadow.color.a *= paint.alpha;
        r.fill = fill;
        cmd.item = std::move(r);
    } else {
        UiSprite s;
        s.sprite = sprite;
        s.rect = paint.rect;
        s.tint = c;
        s.fill = fill;
        s.preserveAspect = preserveAspect;
        cmd.item = std::move(s);
    }
    out.push_back(std::move(cmd));
}

// Unlike UiImage, this has no panel fallback: a command is appended even when the name is empty.
void RawImage::Emit(const UiPaint& paint, std::vector<UiDrawCommand>& out) const {
    UiSprite s;
    s.sprite = texture;
    s.rect = paint.rect;
    s.tint = Multiply(color, paint.tint, paint.alpha);
    s.renderTexture = true;
    s.uv = uvRect;
    UiDrawCommand cmd;
    cmd.item = std::move(s);
    out.push_back(std::move(cmd));
}

}  // namespace engine
