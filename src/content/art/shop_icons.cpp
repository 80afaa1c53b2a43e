/*
 * Paints each shop icon from distance-field shapes on a square canvas whose coordinates run from 0
 * to 1, y growing downwards, so one drawing serves any pixel size. The Painters table pairs a key
 * with its drawing function; the key list, the lookup in MakeShopIcon and the sprite registration
 * all work from that table. Within a drawing later fills cover earlier ones, so the order of calls
 * is the stacking order.
 */
#include "content/art/shop_icons.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/render/renderer.h"
#include "engine/render/vector_canvas.h"

namespace content {

using namespace engine;

namespace {

using namespace engine::sdf;
using V = Vector2;

Color Hex(unsigned rgb, float a = 1) {
    return Color::Rgb(rgb, a);
}
// The gradient runs straight down from y0 to y1. Passing a shape's own top and bottom spends the
// full colour range on it, as the lock's body does with 0.46 and 0.88.
Paint Down(unsigned top, unsigned bottom, float y0 = 0.1f, float y1 = 0.9f) {
    return Paint::Linear(Hex(top), Hex(bottom), {0.5f, y0}, {0.5f, y1});
}
// Fills `shape` with an outline of `ink` around it.
void Outlined(VectorCanvas& c, const Sdf& shape, const Paint& paint, unsigned ink, float width) {
    // Ink goes down first, on the grown shape; the paint then covers the middle and leaves a rim
    // `width` wide outside the shape.
    c.Fill(Grow(shape, width), Paint::Solid(Hex(ink)));
    c.Fill(shape, paint);
}

void DrawLock(VectorCanvas& c) {
    // The box spans y 0.1 to 0.5 and cuts the ring's lower part away, leaving an arch.
    const Sdf shackle =
        Intersect(Ring({0.5f, 0.42f}, 0.18f, 0.055f), RoundedBox({0.5f, 0.3f}, {0.3f, 0.2f}, 0));
    // Straight legs continue the arch at x 0.5 - 0.18 and 0.5 + 0.18. They end at y 0.54, below
    // the body's top at 0.46, so the body drawn next hides their ends.
    const Sdf legs = Union(RoundedBox({0.32f, 0.47f}, {0.055f, 0.07f}, 0),
                           RoundedBox({0.68f, 0.47f}, {0.055f, 0.07f}, 0));
    Outlined(c, Union(shackle, legs), Down(0xe9eef5, 0xa9b3c2, 0.2f, 0.55f), 0x4a3f6b, 0.03f);
    const Sdf body = RoundedBox({0.5f, 0.67f}, {0.27f, 0.21f}, 0.07f);
    Outlined(c, body, Down(0xffd75a, 0xe8961a, 0.46f, 0.88f), 0x7a4a08, 0.03f);
    c.Fill(Union(Circle({0.5f, 0.63f}, 0.055f), RoundedBox({0.5f, 0.71f}, {0.025f, 0.06f}, 0.02f)),
           Paint::Solid(Hex(0x7a4a08)));
}

void DrawVideo(VectorCanvas& c) {
    const Sdf screen = RoundedBox({0.5f, 0.52f}, {0.38f, 0.29f}, 0.09f);
    Outlined(c, screen, Down(0xff7a6b, 0xe8344f, 0.25f, 0.8f), 0x7a1a2c, 0.035f);
    // The corners average to (0.5, 0.52), the screen's centre, so the triangle looks balanced.
    c.Fill(Polygon({{0.42f, 0.38f}, {0.66f, 0.52f}, {0.42f, 0.66f}}), Paint::Solid(Hex(0xffffff)));
}

void DrawClose(VectorCanvas& c) {
    const Sdf cross = Union(Capsule({0.27f, 0.27f}, {0.73f, 0.73f}, 0.085f),
                            Capsule({0.73f, 0.27f}, {0.27f, 0.73f}, 0.085f));
    Outlined(c, cross, Paint::Solid(Hex(0xffffff)), 0x3d2c5e, 0.045f);
}

void DrawChevron(VectorCanvas& c) {
    const Sdf arrow = Union(Capsule({0.36f, 0.22f}, {0.66f, 0.5f}, 0.09f),
                            Capsule({0.66f, 0.5f}, {0.36f, 0.78f}, 0.09f));
    Outlined(c, arrow, Paint::Solid(Hex(0xffffff)), 0x3d2c5e, 0.04f);
}

void DrawChevronLeft(VectorCanvas& c) {
    // DrawChevron mirrored by x -> 1 - x: 0.36 becomes 0.64 and 0.66 becomes 0.34.
    const Sdf arrow = Union(Capsule({0.64f, 0.22f}, {0.34f, 0.5f}, 0.09f),
                            Capsule({0.34f, 0.5f}, {0.64f, 0.78f}, 0.09f));
    Outlined(c, arrow, Paint::Solid(Hex(0xffffff)), 0x3d2c5e, 0.04f);
}

void DrawTick(VectorCanvas& c) {
    c.Fill(Circle({0.5f, 0.5f}, 0.46f), Paint::Solid(Hex(0xffffff)));
    c.Fill(Circle({0.5f, 0.5f}, 0.39f), Down(0x7ee08a, 0x2fb351));
    const Sdf tick = Union(Capsule({0.3f, 0.52f}, {0.44f, 0.66f}, 0.065f),
                           Capsule({0.44f, 0.66f}, {0.71f, 0.36f}, 0.065f));
    c.Fill(tick, Paint::Solid(Hex(0xffffff)));
}

void DrawShirt(VectorCanvas& c) {
    // The circle reaches down to y 0.24 and bites the neckline out of the top edge at 0.16.
    // Cutting before outlining gives the neckline its rim too.
    const Sdf shirt = Subtract(Polygon({{0.32f, 0.16f},
                                        {0.68f, 0.16f},
                                        {0.92f, 0.33f},
                                        {0.8f, 0.5f},
                                        {0.72f, 0.44f},
                                        {0.72f, 0.86f},
                                        {0.28f, 0.86f},
                                        {0.28f, 0.44f},
                                        {0.2f, 0.5f},
                                        {0.08f, 0.33f}}),
                               Circle({0.5f, 0.13f}, 0.11f));
    Outlined(c, shirt, Down(0xff8fc4, 0xff4f9a, 0.16f, 0.86f), 0x7a1f4a, 0.03f);
    c.Fill(Star({0.5f, 0.56f}, 0.14f, 0.065f, 5), Paint::Solid(Hex(0xfff1a8)));
}

void DrawGift(VectorCanvas& c) {
    const Sdf box = RoundedBox({0.5f, 0.64f}, {0.34f, 0.24f}, 0.05f);
    const Sdf lid = RoundedBox({0.5f, 0.38f}, {0.39f, 0.09f}, 0.04f);
    // Box and lid overlap and are outlined as one shape, so no ink line runs between them.
    Outlined(c, Union(box, lid), Down(0x8a74ff, 0x5b3fe0, 0.3f, 0.88f), 0x2d1f6b, 0.03f);
    c.Fill(RoundedBox({0.5f, 0.6f}, {0.07f, 0.31f}, 0.01f), Down(0xffe27a, 0xffb21f, 0.3f, 0.9f));
    const Sdf bow = Union(Circle({0.39f, 0.22f}, 0.09f), Circle({0.61f, 0.22f}, 0.09f));
    Outlined(c, bow, Paint::Solid(Hex(0xffd24a)), 0x9a5a08, 0.025f);
}

// Twelve wedges from the middle, bright there and gone at the rim: the burst behind a
// reward.
void DrawRays(VectorCanvas& c) {
    constexpr int RAYS = 12;
    const V o{0.5f, 0.5f};
    const float half = std::numbers::pi_v<float> / (2 * RAYS);  // half a wedge's angle
    Sdf rays;
    for (int i = 0; i < RAYS; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / RAYS;
        // The outer corners lie at 0.7 so that the wedge's straight far edge, about 0.69 from the
        // middle, stays outside the 0.5 circle that trims the rays round. Each wedge is 15 degrees
        // wide and they start 30 degrees apart, so gaps match rays.
        const V p1 = o + 0.7f * V{std::cos(a - half), std::sin(a - half)};
        const V p2 = o + 0.7f * V{std::cos(a + half), std::sin(a + half)};
        const Sdf wedge = Polygon({o, p1, p2});
        // The first wedge replaces the default-made shape instead of being joined to it.
        rays = i == 0 ? wedge : Union(rays, wedge);
    }
    c.Fill(Intersect(rays, Circle(o, 0.5f)),
           Paint::Radial(Hex(0xffffff, 0.9f), Hex(0xffffff, 0), o, 0.5f), 0.01f);
}

const std::vector<std::pair<std::string_view, void (*)(VectorCanvas&)>>& Painters() {
    // A new icon needs its drawing function and one row here; row order is also the order of
    // ShopIconKeys.
    static const std::vector<std::pair<std::string_view, void (*)(VectorCanvas&)>> painters = {
        {"lock", DrawLock},
        {"video", DrawVideo},
        {"close", DrawClose},
        {"chevron", DrawChevron},
        {"chevron_left", DrawChevronLeft},
        {"tick", DrawTick},
        {"shirt", DrawShirt},
        {"gift", DrawGift},
        {"rays", DrawRays},
    };
    return painters;
}

}  // namespace

const std::vector<std::string_view>& ShopIconKeys() {
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> k;
        for (const auto& [key, painter] : Painters()) k.push_back(key);
        return k;
    }();
    return keys;
}

Result<Image> MakeShopIcon(std::string_view key, int size) {
    ANTLINE_ASSERT(size >= 8, "MakeShopIcon: ask for at least 8 pixels");
    for (const auto& [name, painter] : Painters()) {
        if (name == key) {
            VectorCanvas canvas(size);
            painter(canvas);
            return canvas.Take();
        }
    }
    return Status::Error(StatusCode::NotFound, "no shop icon named \"" + std::string(key) + "\"");
}

void RegisterShopIcons(Renderer& renderer, int size) {
    // The keys come from the same table the lookup searches, so the result can be dereferenced
    // without a NotFound check.
    for (std::string_view key : ShopIconKeys())
        renderer.AddSprite(std::string(key), *MakeShopIcon(key, size));
}

}  // namespace content
