/*
 * Records interface drawing as a sequence of commands, with clipping as commands among the shapes.
 * Each clip command carries the complete clip in force from there on, so whoever reads the list
 * needs no stack; the nesting is resolved here while recording.
 */
#include "engine/render/draw_list_2d.h"

#include <algorithm>

#include "engine/core/status.h"

namespace engine {

void DrawList2D::Clear() {
    // Both are emptied, so a clip left open in the last recording cannot narrow the next one.
    commands.clear();
    clipStack_.clear();
}

void DrawList2D::RoundedRect(const PixelRect& rect, float radius, Color color) {
    RectDraw r;
    r.rect = rect;
    r.cornerRadius = radius;
    r.color = color;
    commands.emplace_back(r);
}

void DrawList2D::Circle(Vector2 centre, float radius, Color color) {
    RoundedRect({centre.x - radius, centre.y - radius, radius * 2, radius * 2}, radius, color);
}

void DrawList2D::Sprite(const PixelRect& rect, TextureId texture, Color tint) {
    ImageDraw image;
    image.rect = rect;
    image.texture = texture;
    image.tint = tint;
    commands.emplace_back(image);
}

void DrawList2D::Text(std::string text, const PixelRect& rect, const TextStyle& style) {
    TextDraw draw;
    draw.text = std::move(text);
    draw.rect = rect;
    draw.style = style;
    commands.emplace_back(std::move(draw));
}

void DrawList2D::PushClip(const PixelRect& rect) {
    PixelRect clip = rect;
    if (!clipStack_.empty()) {
        // The top of the stack is already cut to the clips around it, so one intersection is
        // enough. Outer {0, 0, 100, 100} and new {50, 50, 100, 100} give {50, 50, 50, 50};
        // rectangles that do not meet give zero size, never a negative one.
        const PixelRect& outer = clipStack_.back();
        const float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        const float x1 = std::min(clip.x + clip.width, outer.x + outer.width);
        const float y1 = std::min(clip.y + clip.height, outer.y + outer.height);
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clipStack_.push_back(clip);
    commands.emplace_back(ClipDraw{clip});
}

void DrawList2D::PopClip() {
    ANTLINE_ASSERT(!clipStack_.empty(), "DrawList2D::PopClip without a PushClip: pair them up");
    clipStack_.pop_back();
    // Popping records the enclosing clip again, or no clip once the stack is empty.
    commands.emplace_back(
        ClipDraw{clipStack_.empty() ? std::nullopt : std::optional<PixelRect>(clipStack_.back())});
}

}  // namespace engine
