// The interface pass: every command becomes one or two quads whose fragment shader draws
// the shape (signed distance to a rounded box), the image or the text mask. Consecutive
// quads with the same texture and clip go out in one draw call.
#include <algorithm>
#include <cmath>

#include "engine/render/renderer_impl.h"

namespace engine {
namespace {

Vector4 Rgba(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Lengths are in pixels before scaling, with y pointing up; Quad() applies scale and rotation.
struct QuadDesc {
    Vector2 centre;     // of the shape, before rotation
    Vector2 half;       // half size of the shape
    Vector2 expand{0};  // extra quad size around the shape (AA fringe, shadow blur)
    float radius = 0, border = 0, blur = 0;
    UiKind kind = UI_SHAPE;
    Color top{1, 1, 1, 1}, bottom{1, 1, 1, 1}, color2{0, 0, 0, 0};
    Vector2 uv0{0, 0}, uv1{1, 1};  // uv at the shape's top-left and bottom-right corners
    // Method, amount, origin and clockwise, as FillMask reads them; method 0 shows the whole
    // shape.
    Vector4 fill{0, 1, 0, 1};
    Vector2 pivot;  // rotation and scale centre
    float rotation = 0, scale = 1;
};

// Collects quads in Impl::uiVertices and sends them when the texture or clip changes. Draw order
// is preserved, which matters because the pass blends without a depth test. The caller binds the
// program and uiVao beforehand and calls Flush() at the end, as the destructor draws nothing.
class UiBatcher {
  public:
    UiBatcher(Renderer::Impl& r) : r_(r) {}

    void SetTexture(GLuint tex) {
        // Quads already waiting belong to the old texture, so they go out before it is replaced.
        if (tex != texture_) Flush();
        texture_ = tex;
    }
    void SetClip(const std::optional<PixelRect>& clip) {
        // The scissor applies when a draw is issued, so waiting quads have to go out under the old
        // clip.
        Flush();
        if (clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(std::floor(clip->x)),
                      static_cast<GLint>(std::floor(clip->y)),
                      static_cast<GLsizei>(std::ceil(clip->width)),
                      static_cast<GLsizei>(std::ceil(clip->height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    }

    void Quad(const QuadDesc& q) {
        const Vector2 qh = q.half + q.expand;
        const float c = std::cos(q.rotation), s = std::sin(q.rotation);
        // Top left, top right, bottom right, bottom left; the indices in Flush() rely on this
        // order.
        const Vector2 corners[4] = {{-qh.x, qh.y}, {qh.x, qh.y}, {qh.x, -qh.y}, {-qh.x, -qh.y}};
        for (int i = 0; i < 4; ++i) {
            const Vector2 local = corners[i];
            // uv follows the shape: extrapolate into the fringe.
            const Vector2 t = (local / (2.0f * glm::max(q.half, Vector2(1e-5f)))) + 0.5f;
            // For a half width of 50 and a fringe of 1, the right corner has t.x = 51 / 100 + 0.5
            // = 1.01, so the image itself is not stretched. v is mixed from uv1 to uv0 because y
            // points up while uv0 belongs to the top.
            const Vector2 uv{glm::mix(q.uv0.x, q.uv1.x, t.x), glm::mix(q.uv1.y, q.uv0.y, t.y)};
            // Scaling and rotation both happen around the pivot, which need not lie inside the
            // shape.
            const Vector2 offset = (q.centre - q.pivot + local) * q.scale;
            UiVertex v;
            v.pos = q.pivot + Vector2(offset.x * c - offset.y * s, offset.x * s + offset.y * c);
            // Local position, half size, radius, border and blur are scaled alike, so distances in
            // the shader are screen pixels and edges stay one pixel wide at any scale. A radius of
            // 8 at scale 2 arrives as 16.
            v.local = local * q.scale;
            v.half = q.half * q.scale;
            v.shape = {q.radius * q.scale, q.border * q.scale, q.blur * q.scale,
                       static_cast<float>(q.kind)};
            // The upper two corners take the top colour and the lower two the bottom colour;
            // interpolation makes the gradient.
            v.color = Rgba(local.y > 0 ? q.top : q.bottom);
            v.color2 = Rgba(q.color2);
            v.uv = uv;
            v.fill = q.fill;
            r_.uiVertices.push_back(v);
        }
        ++r_.stats.uiQuads;
    }

    void Flush() {
        if (r_.uiVertices.empty()) return;
        const size_t quads = r_.uiVertices.size() / 4;
        indices_.clear();
        for (uint32_t i = 0; i < quads; ++i) {
            // Two triangles share the diagonal of each quad; the second quad uses 4, 5, 6 and 4,
            // 6, 7.
            const uint32_t b = i * 4;
            indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBindTexture(GL_TEXTURE_2D, texture_);
        glBindBuffer(GL_ARRAY_BUFFER, r_.uiVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(r_.uiVertices.size() * sizeof(UiVertex)),
                     r_.uiVertices.data(), GL_STREAM_DRAW);
        // The index buffer binding is stored in the bound vertex array, which is why uiVao has to
        // be bound during the pass.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r_.uiIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT,
                       nullptr);
        ++r_.stats.drawCalls;
        // Emptying the list here is what lets the next batch start its indices at 0 again.
        r_.uiVertices.clear();
    }

  private:
    Renderer::Impl& r_;
    GLuint texture_ = 0;
    std::vector<uint32_t> indices_;
};

// The limit is half the shorter side: a 100 x 30 box cuts a radius of 40 down to 15. Half sizes
// must not be negative, since std::clamp needs an upper bound no smaller than the lower one;
// callers skip empty boxes first.
float ClampRadius(float radius, Vector2 half) {
    return std::clamp(radius, 0.0f, std::min(half.x, half.y));
}

void ShadowQuad(UiBatcher& b, const UiShadow& shadow, Vector2 centre, Vector2 half, float radius,
                Vector2 pivot, float rotation, float scale) {
    if (!shadow.enabled()) return;
    QuadDesc q;
    q.kind = UI_SHADOW;
    q.centre = centre + shadow.offset;
    q.half = half;
    q.blur = std::max(shadow.blur, 1.0f);
    // The falloff in the shader reaches zero at a distance of blur outside the box, so a smaller
    // quad would cut it off.
    q.expand = Vector2(q.blur);
    q.radius = radius;
    q.top = q.bottom = shadow.color;
    // The pivot moves along with the shadow, so a rotated shape keeps its shadow offset in the
    // same screen direction.
    q.pivot = pivot + shadow.offset;
    q.rotation = rotation;
    q.scale = scale;
    b.Quad(q);
}

// The order must match vFill in UI_FRAGMENT, and the numeric values of FillMethod and origin are
// compared there directly.
Vector4 FillOf(FillMethod method, float amount, int origin, bool clockwise) {
    return {static_cast<float>(method), std::clamp(amount, 0.0f, 1.0f), static_cast<float>(origin),
            clockwise ? 1.0f : 0.0f};
}

}  // namespace

void Renderer::Impl::DrawUi(const DrawList2D& list) {
    glViewport(0, 0, frameWidth, frameHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: 0.5 drawn over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui.Use();
    ui.Set("uScreen", Vector2(frameWidth, frameHeight));
    ui.Set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    uiVertices.clear();
    const GLuint whiteId = textures.Get(white)->id;

    UiBatcher batch(*this);
    batch.SetTexture(whiteId);
    for (const UiCommand& command : list.commands) {
        if (const auto* r = std::get_if<RectDraw>(&command)) {
            const Vector2 half{r->rect.width * 0.5f, r->rect.height * 0.5f};
            if (half.x <= 0 || half.y <= 0) continue;
            const Vector2 centre = r->rect.Center();
            const float radius = ClampRadius(r->cornerRadius, half);
            batch.SetTexture(whiteId);
            const Vector2 pivot = r->pivot.value_or(centre);
            // The shadow goes first so that the shape covers it.
            ShadowQuad(batch, r->shadow, centre, half, radius, pivot, r->rotation, r->scale);
            QuadDesc q;
            q.centre = centre;
            q.pivot = pivot;
            q.half = half;
            // Coverage falls to zero half a pixel outside the outline; the extra pixel gives that
            // edge room.
            q.expand = Vector2(1);
            q.radius = radius;
            q.border = r->borderWidth;
            q.top = r->color;
            q.bottom = r->bottomColor.value_or(r->color);
            q.color2 = r->borderColor;
            q.rotation = r->rotation;
            q.scale = r->scale;
            batch.Quad(q);
        } else if (const auto* im = std::get_if<ImageDraw>(&command)) {
            PixelRect rect = im->rect;
            const GlTexture* tex = textures.Get(im->texture);
            if (im->preserveAspect && tex && tex->width > 0 && tex->height > 0) {
                // The aspect is that of the visible part, not of the whole texture. Half the width
                // of a 200 x 100 texture has an aspect of 1, so in a 300 x 100 rect it becomes 100
                // x 100, moved right by 100.
                const float aspect =
                    (im->uv.width * tex->width) / std::max(1e-5f, im->uv.height * tex->height);
                const float w = std::min(rect.width, rect.height * aspect);
                const float h = w / aspect;
                rect = {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
            }
            const Vector2 half{rect.width * 0.5f, rect.height * 0.5f};
            if (half.x <= 0 || half.y <= 0) continue;
            const Vector2 centre = rect.Center();
            const float radius = ClampRadius(im->cornerRadius, half);
            const Vector2 pivot = im->pivot.value_or(centre);
            if (im->shadow.enabled()) {
                batch.SetTexture(whiteId);
                ShadowQuad(batch, im->shadow, centre, half, radius, pivot, im->rotation, im->scale);
            }
            // An unknown texture falls back to white, which shows as a plain box in the tint
            // colour.
            batch.SetTexture(tex ? tex->id : whiteId);
            QuadDesc q;
            q.kind = UI_IMAGE;
            q.centre = centre;
            q.pivot = pivot;
            q.half = half;
            q.radius = radius;
            q.top = q.bottom = im->tint;
            q.uv0 = {im->uv.x, im->uv.y};
            q.uv1 = {im->uv.x + im->uv.width, im->uv.y + im->uv.height};
            // For textures with flipped rows v is mirrored at both corners, so a part from 0.25 to
            // 0.5 is read from 0.75 to 0.5.
            if (tex && tex->flippedRows) {
                q.uv0.y = 1.0f - q.uv0.y;
                q.uv1.y = 1.0f - q.uv1.y;
            }
            q.fill = FillOf(im->fill, im->fillAmount, im->fillOrigin, im->fillClockwise);
            q.rotation = im->rotation;
            q.scale = im->scale;
            batch.Quad(q);
        } else if (const auto* t = std::get_if<TextDraw>(&command)) {
            if (t->text.empty()) continue;
            const TextStyle& st = t->style;
            // A width of 0 tells Layout not to wrap.
            const CachedText& cached = Text(t->text, st, st.wrap ? t->rect.width : 0);
            const GlTexture* tex = textures.Get(cached.texture);
            if (!tex) continue;
            // Alignment uses the size without padding, so the clear border does not push the text
            // away from the edge of its rect; the padding is taken off the position afterwards.
            const Vector2 ink{static_cast<float>(cached.width - 2 * cached.pad),
                              static_cast<float>(cached.height - 2 * cached.pad)};
            const PixelRect& r = t->rect;
            float x = r.x, y = r.y;
            // Places the block as a whole; lines of different width were already aligned against
            // each other in Rasterize.
            if (st.align == TextAlign::Center) x = r.x + (r.width - ink.x) * 0.5f;
            if (st.align == TextAlign::Right) x = r.x + r.width - ink.x;
            // y points up, so the top edge is r.y + r.height. Without a match here the text stays
            // at the bottom.
            if (st.verticalAlign == TextVerticalAlign::Top) y = r.y + r.height - ink.y;
            if (st.verticalAlign == TextVerticalAlign::Middle) y = r.y + (r.height - ink.y) * 0.5f;
            x -= static_cast<float>(cached.pad);
            y -= static_cast<float>(cached.pad);
            // Whole positions put mask texels exactly on pixels and keep small text sharp. Rotated
            // or scaled text has no such match, so it is left unrounded.
            if (t->rotation == 0 && t->scale == 1) {
                x = std::round(x);
                y = std::round(y);
            }
            batch.SetTexture(tex->id);
            QuadDesc q;
            q.kind = UI_TEXT;
            q.half = {cached.width * 0.5f, cached.height * 0.5f};
            q.centre = {x + q.half.x, y + q.half.y};
            q.pivot = t->pivot.value_or(r.Center());
            q.rotation = t->rotation;
            q.scale = t->scale;
            if (st.shadow.enabled()) {
                QuadDesc s = q;
                s.centre += st.shadow.offset;
                s.pivot += st.shadow.offset;
                s.top = s.bottom = st.shadow.color;
                // Glyph and outline both take the shadow colour, which makes the shadow one
                // silhouette. It uses the same texture as the text and can share its batch.
                s.color2 = st.shadow.color;
                batch.Quad(s);
            }
            q.top = st.color;
            q.bottom = st.bottomColor.value_or(st.color);
            q.color2 = st.outlineColor;
            batch.Quad(q);
        } else if (const auto* c = std::get_if<ClipDraw>(&command)) {
            // Stays in force for the commands that follow until the next clip; one without a rect
            // turns clipping off.
            batch.SetClip(c->rect);
        }
    }
    // Has to come before the state below is reset, or the last quads would be drawn without clip
    // and blending.
    batch.Flush();
    // The list may end with a clip still set, which would otherwise cut later drawing.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Turned back on because glClear() also leaves depth untouched while the mask is off.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
