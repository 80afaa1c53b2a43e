/*
 * Turns the interface's draw commands into the renderer's 2D commands. The callback installed on
 * the render system builds the list for the frame size it is given, loads sprites the renderer
 * does not know yet, then converts the commands in list order. Conversion only looks sprites up,
 * so loading has to come first. The callback keeps plain pointers to the world and the renderer,
 * and both must live as long as it can be called.
 */
#include "engine/graphics/ui_overlay.h"

#include <memory>
#include <unordered_set>
#include <variant>

#include "engine/graphics/render_system.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

PixelRect ToPixels(const UiRect& r) {
    return {r.x, r.y, r.width, r.height};
}

UiShadow ToShadow(const WidgetShadow& s) {
    UiShadow out;
    if (!s.enabled) return out;
    out.offset = s.offset;
    out.blur = s.softness;
    out.color = s.color;
    return out;
}

// A disabled fill wins over whatever method is set; the last return only catches a value outside
// the three cases.
FillMethod ToFill(const UiFill& f) {
    if (!f.enabled) return FillMethod::None;
    switch (f.method) {
        case ImageFillMethod::Horizontal:
            return FillMethod::Horizontal;
        case ImageFillMethod::Vertical:
            return FillMethod::Vertical;
        case ImageFillMethod::Radial360:
            return FillMethod::Radial360;
    }
    return FillMethod::None;
}

// A rectangle with a fill goes out as an image with no texture set, carrying the fill fields; the
// bottom colour and outline are passed on only by the plain path below.
void Emit(const UiRoundedRect& r, DrawList2D& out) {
    if (r.fill.enabled) {
        ImageDraw d;
        d.rect = ToPixels(r.rect);
        d.tint = r.color;
        d.cornerRadius = r.cornerRadius;
        d.fill = ToFill(r.fill);
        d.fillAmount = r.fill.amount;
        d.fillOrigin = r.fill.origin;
        d.fillClockwise = r.fill.clockwise;
        d.shadow = ToShadow(r.shadow);
        out.Image(d);
        return;
    }
    RectDraw d;
    d.rect = ToPixels(r.rect);
    d.cornerRadius = r.cornerRadius;
    d.color = r.color;
    // Set only when it differs, so a one-colour rectangle keeps the field's default.
    if (!(r.bottomColor == r.color)) d.bottomColor = r.bottomColor;
    d.borderWidth = r.outlineWidth;
    d.borderColor = r.outlineColor;
    d.shadow = ToShadow(r.shadow);
    out.Rect(d);
}

void Emit(const UiSprite& s, const Renderer& renderer, DrawList2D& out) {
    ImageDraw d;
    d.rect = ToPixels(s.rect);
    d.texture = renderer.FindSprite(s.sprite);
    if (!d.texture.IsValid()) return;  // a missing sprite draws nothing
    d.tint = s.tint;
    d.uv = {s.uv.x, s.uv.y, s.uv.z, s.uv.w};
    d.fill = ToFill(s.fill);
    d.fillAmount = s.fill.amount;
    d.fillOrigin = s.fill.origin;
    d.fillClockwise = s.fill.clockwise;
    d.preserveAspect = s.preserveAspect;
    out.Image(d);
}

void Emit(const UiText& t, DrawList2D& out) {
    // The widgets laid the text out already: each run goes where they measured it.
    for (const UiTextLine& line : t.lines) {
        float x = line.x;
        for (const UiTextRun& run : line.runs) {
            TextDraw d;
            d.text = run.text;
            // The box is 2 wider than the measured run, but x advances by the measured width
            // alone: a run of width 30 at x = 10 gets a box 32 wide and the next one starts at 40.
            d.rect = {x, line.top - t.lineHeight, run.width + 2, t.lineHeight};
            d.style.size = static_cast<float>(t.fontPx);
            d.style.bold = run.bold;
            d.style.color = run.color;
            d.style.align = TextAlign::Left;
            d.style.verticalAlign = TextVerticalAlign::Middle;
            d.style.richText = false;
            if (t.outline) {
                d.style.outlineWidth = t.outlineWidth;
                d.style.outlineColor = t.outlineColor;
            }
            d.style.shadow = ToShadow(t.shadow);
            out.Text(d);
            x += run.width;
        }
    }
}

}  // namespace

void ConvertUiDrawList(const UiDrawList& in, const Renderer& renderer, DrawList2D& out) {
    for (const UiDrawCommand& c : in.commands) {
        if (c.clipped) out.PushClip(ToPixels(c.clip));
        if (auto* r = std::get_if<UiRoundedRect>(&c.item))
            Emit(*r, out);
        else if (auto* s = std::get_if<UiSprite>(&c.item))
            Emit(*s, renderer, out);
        else if (auto* t = std::get_if<UiText>(&c.item))
            Emit(*t, out);
        // Each push is matched here, also when a missing sprite drew nothing, so a clip cannot
        // leak into the next command.
        if (c.clipped) out.PopClip();
    }
}

static void LoadFileSprites(const UiDrawList& list, const SpriteFiles& files, Renderer& renderer,
                            std::unordered_set<std::string>& missing) {
    for (const UiDrawCommand& c : list.commands) {
        const auto* s = std::get_if<UiSprite>(&c.item);
        // A sprite loaded in an earlier frame is found by the renderer and one that failed is in
        // the set, so neither reaches the file lookup again.
        if (!s || s->sprite.empty() || renderer.FindSprite(s->sprite).IsValid() ||
            missing.count(s->sprite))
            continue;
        std::optional<std::filesystem::path> file = files(s->sprite);
        if (!file || !renderer.LoadSprite(s->sprite, file->string()).ok())
            missing.insert(s->sprite);
    }
}

void InstallUiOverlay(World& world, Renderer& renderer, SpriteFiles files) {
    World* w = &world;
    Renderer* r = &renderer;
    // Shared, because the lambda's own captures are const and copies of the callback must see the
    // same set of failed names.
    auto missing = std::make_shared<std::unordered_set<std::string>>();
    world.GetOrAddSystem<RenderSystem>().AddOverlay(
        [w, r, missing, files = std::move(files)](DrawList2D& out, int width, int height) {
            const UiDrawList list = UiSystem::BuildDrawList(*w, width, height);
            // An empty function throws when called, so without a lookup only sprites the renderer
            // already has are drawn.
            if (files) LoadFileSprites(list, files, *r, *missing);
            ConvertUiDrawList(list, *r, out);
        });
}

}  // namespace engine
