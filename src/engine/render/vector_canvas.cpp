/*
 * Paints signed distance shapes into an RGBA image on the CPU. The functions in sdf return
 * closures that hold their inputs by value, so a composed shape such as a Union carries its own
 * copies of its parts. Fill evaluates the shape at pixel centres, turns the distance into
 * coverage, takes the colour from Paint::At and blends it over what earlier fills left in image_.
 * The order of the Fill calls therefore decides what lies on top.
 */
#include "engine/render/vector_canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Color Lerp(Color a, Color b, float t) {
    // Points before or beyond the gradient keep the colour of the nearer end.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

Color Paint::At(Vector2 p) const {
    switch (kind) {
        case Kind::Solid:
            return a;
        case Kind::Linear: {
            const Vector2 d = to - from;
            // When `from` equals `to` the dot product below is 0 as well, so the floor turns 0/0
            // into 0 and the result is `a`.
            const float len2 = std::max(glm::dot(d, d), 1e-8f);
            return Lerp(a, b, glm::dot(p - from, d) / len2);
        }
        case Kind::Radial:
            return Lerp(a, b, glm::length(p - from) / std::max(radius, 1e-5f));
    }
    return a;
}

VectorCanvas::VectorCanvas(int width, int height) : image_(width, height) {}

void VectorCanvas::Fill(const Sdf& shape, const Paint& paint, float softness) {
    const float px = 1.0f / static_cast<float>(std::max(image_.width(), image_.height()));
    const float edge = std::max(softness, px);
    for (int y = 0; y < image_.height(); ++y) {
        for (int x = 0; x < image_.width(); ++x) {
            const Vector2 p{(x + 0.5f) / image_.width(), (y + 0.5f) / image_.height()};
            const float d = shape(p);
            // The hard edge ramps over one pixel: d = -px/2 gives 1, d = 0 gives 0.5, d = px/2
            // gives 0. With softness the fall from 1 to 0 spans -edge to edge, still 0.5 on the
            // outline.
            float cover = softness > 0 ? 1.0f - glm::smoothstep(-edge, edge, d)
                                       : std::clamp(0.5f - d / px, 0.0f, 1.0f);
            if (cover <= 0) continue;
            const Color c = paint.At(p);
            const float sa = c.a * cover;
            uint8_t* dst = &image_.pixels()[(static_cast<size_t>(y) * image_.width() + x) * 4];
            const float da = dst[3] / 255.0f;
            const float oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            const float src[3] = {c.r, c.g, c.b};
            for (int i = 0; i < 3; ++i) {
                const float dc = dst[i] / 255.0f;
                // The image holds colour not multiplied by alpha, so the weighted sum is divided
                // by the resulting alpha. Half-covering white over opaque black gives oa = 1 and
                // oc = 0.5.
                const float oc = (src[i] * sa + dc * da * (1 - sa)) / oa;
                dst[i] = static_cast<uint8_t>(std::lround(std::clamp(oc, 0.0f, 1.0f) * 255));
            }
            dst[3] = static_cast<uint8_t>(std::lround(std::clamp(oa, 0.0f, 1.0f) * 255));
        }
    }
}

namespace sdf {

Sdf Circle(Vector2 c, float r) {
    return [=](Vector2 p) { return glm::length(p - c) - r; };
}

Sdf Ring(Vector2 c, float r, float halfWidth) {
    return [=](Vector2 p) { return std::abs(glm::length(p - c) - r) - halfWidth; };
}

Sdf RoundedBox(Vector2 c, Vector2 half, float radius, float rotation) {
    const float cs = std::cos(rotation), sn = std::sin(rotation);
    return [=](Vector2 p) {
        Vector2 d = p - c;
        // Turns the point back by `rotation`, so the rest can treat the box as axis-aligned.
        d = {d.x * cs + d.y * sn, -d.x * sn + d.y * cs};
        const Vector2 q = glm::abs(d) - half + Vector2(radius);
        // The first term counts outside the shrunken box, the second inside it. With half (0.3,
        // 0.3), radius 0.1 and d = (0.35, 0), q is (0.15, -0.2) and the distance 0.05.
        return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Sdf Capsule(Vector2 a, Vector2 b, float r) {
    return [=](Vector2 p) {
        const Vector2 pa = p - a, ba = b - a;
        const float h =
            std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-8f), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - r;
    };
}

Sdf Polygon(std::vector<Vector2> v) {
    return [v = std::move(v)](Vector2 p) {
        // Needs at least one vertex. d stays a squared distance until the final root.
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vector2 e = v[j] - v[i], w = p - v[i];
            const Vector2 b =
                w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            // Flips once per edge that a horizontal ray from p crosses, so an odd count means
            // inside, whichever way the vertices wind. The half-open y test keeps a shared vertex
            // from counting twice.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf Star(Vector2 c, float outer, float inner, int points, float rotation) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        // The quarter turn back puts the first tip at the top, as y grows downwards. Five points
        // give ten vertices, 36 degrees apart.
        const float a = rotation - 3.14159265f / 2 + 3.14159265f * i / points;
        const float r = (i % 2 == 0) ? outer : inner;
        v.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return Polygon(std::move(v));
}

Sdf Union(Sdf a, Sdf b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](Vector2 p) { return std::max(a(p), b(p)); };
}
Sdf Subtract(Sdf a, Sdf b) {
    // Negating b swaps its inside and outside, so this intersects a with everything that is not b.
    return [=](Vector2 p) { return std::max(a(p), -b(p)); };
}
Sdf Grow(Sdf a, float by) {
    return [=](Vector2 p) { return a(p) - by; };
}

}  // namespace sdf
}  // namespace engine
