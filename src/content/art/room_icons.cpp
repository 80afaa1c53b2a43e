/*
 * Paints chests, a film screen and settings symbols from vector shapes in coordinates that are
 * fractions of the image, y downward. A static table links each key to a painter; the maker finds
 * the key, runs the painter on a new canvas and takes the image, and registration does this for
 * the whole table. The settings symbols are first joined into one shape, then painted as a dark
 * grown copy with the plain shape on top, so their parts share one outline.
 */
#include "content/art/room_icons.h"

#include <cmath>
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
// There is no default range here: callers give the top and bottom of the part being filled, in
// image heights.
Paint Down(unsigned top, unsigned bottom, float y0, float y1) {
    return Paint::Linear(Hex(top), Hex(bottom), {0.5f, y0}, {0.5f, y1});
}
Paint Solid(unsigned rgb, float a = 1) {
    return Paint::Solid(Hex(rgb, a));
}

constexpr unsigned kWoodDark = 0x6b3a1c;
constexpr unsigned kGoldDark = 0xa8640a;

// The chest's lower half, shared by the closed and the open chest.
void ChestBody(VectorCanvas& c) {
    // The body spans y 0.48 to 0.88, the range used by its gradient and by the gold bands. Both
    // chests place their lids against that top edge, so moving it means adjusting them too.
    const Sdf body = RoundedBox({0.5f, 0.68f}, {0.4f, 0.2f}, 0.05f);
    c.Fill(Grow(body, 0.03f), Solid(kWoodDark));
    c.Fill(body, Down(0xc9773a, 0x9a5226, 0.48f, 0.88f));
    // Planks.
    for (float y : {0.62f, 0.75f})
        c.Fill(Capsule({0.14f, y}, {0.86f, y}, 0.006f), Solid(kWoodDark, 0.5f));
    // Gold bands and corners.
    for (float x : {0.24f, 0.76f}) {
        c.Fill(RoundedBox({x, 0.68f}, {0.045f, 0.2f}, 0.015f),
               Down(0xffe07a, 0xe0901a, 0.48f, 0.88f));
    }
    c.Fill(Grow(RoundedBox({0.5f, 0.9f}, {0.4f, 0.012f}, 0.01f), 0.01f), Solid(kGoldDark));
}

void DrawChest(VectorCanvas& c) {
    ChestBody(c);
    // The lid: a rounded top over the body.
    const Sdf lid = Intersect(RoundedBox({0.5f, 0.42f}, {0.4f, 0.2f}, 0.16f),
                              RoundedBox({0.5f, 0.37f}, {0.42f, 0.15f}, 0));
    // The lid is a rounded box cut off level at y 0.52: round above, flat below. It reaches past
    // the body's top at 0.48, so it has to be painted after the body to close the chest.
    c.Fill(Grow(lid, 0.03f), Solid(kWoodDark));
    c.Fill(lid, Down(0xe08d48, 0xb0602c, 0.22f, 0.52f));
    for (float x : {0.24f, 0.76f}) {
        // Intersecting with the lid trims the bands to its rounded top. They use the same x
        // positions as the bands of ChestBody, so the metal seems to run on from lid to body.
        c.Fill(Intersect(lid, RoundedBox({x, 0.4f}, {0.045f, 0.2f}, 0)),
               Down(0xfff0a0, 0xf0a52a, 0.22f, 0.52f));
    }
    c.Fill(Capsule({0.12f, 0.515f}, {0.88f, 0.515f}, 0.025f),
           Down(0xffe07a, 0xd58a16, 0.49f, 0.54f));
    // The lock plate with its keyhole.
    const Sdf plate = RoundedBox({0.5f, 0.56f}, {0.085f, 0.1f}, 0.03f);
    // The plate lies across the seam, from y 0.46 to 0.66, and so comes after lid, body and the
    // gold strip.
    c.Fill(Grow(plate, 0.02f), Solid(kGoldDark));
    c.Fill(plate, Down(0xfff2a8, 0xe89c1e, 0.46f, 0.66f));
    c.Fill(Union(Circle({0.5f, 0.54f}, 0.028f), Capsule({0.5f, 0.55f}, {0.5f, 0.61f}, 0.012f)),
           Solid(0x4a2410));
    c.Fill(RoundedBox({0.33f, 0.3f}, {0.08f, 0.02f}, 0.02f, -0.2f), Solid(0xffffff, 0.45f));
}

void DrawChestOpen(VectorCanvas& c) {
    // Light rising out of the chest, behind everything.
    c.Fill(Polygon({{0.2f, 0.55f}, {0.8f, 0.55f}, {0.95f, 0.05f}, {0.05f, 0.05f}}),
           Paint::Linear(Hex(0xfff3b0, 0.85f), Hex(0xfff3b0, 0), {0.5f, 0.55f}, {0.5f, 0.05f}),
           0.04f);
    // The lid thrown back, its inside showing.
    const Sdf lid = RoundedBox({0.5f, 0.3f}, {0.38f, 0.12f}, 0.08f);
    // The lid goes over the light but under the body, which is painted later; its darker browns
    // show the inner side.
    c.Fill(Grow(lid, 0.03f), Solid(kWoodDark));
    c.Fill(lid, Down(0x7a3f1c, 0x5a2c12, 0.18f, 0.42f));
    c.Fill(Capsule({0.14f, 0.42f}, {0.86f, 0.42f}, 0.022f), Down(0xffe07a, 0xd58a16, 0.4f, 0.44f));
    // The dark inside, then the body in front of it.
    c.Fill(RoundedBox({0.5f, 0.5f}, {0.38f, 0.05f}, 0.03f), Solid(0x3a1c0a));
    ChestBody(c);
    c.Fill(Star({0.32f, 0.2f}, 0.05f, 0.015f, 4), Solid(0xffffff, 0.9f));
    c.Fill(Star({0.7f, 0.13f}, 0.035f, 0.01f, 4), Solid(0xffffff, 0.8f));
}

void DrawFilm(VectorCanvas& c) {
    const Sdf screen = RoundedBox({0.5f, 0.5f}, {0.4f, 0.3f}, 0.1f);
    c.Fill(Grow(screen, 0.035f), Solid(0x2b1f5c));
    c.Fill(screen, Down(0xff7bb0, 0xe2407f, 0.2f, 0.8f));
    c.Fill(Polygon({{0.42f, 0.36f}, {0.66f, 0.5f}, {0.42f, 0.64f}}), Solid(0xffffff));
    c.Fill(RoundedBox({0.28f, 0.3f}, {0.06f, 0.018f}, 0.018f, -0.4f), Solid(0xffffff, 0.5f));
}

void DrawGear(VectorCanvas& c) {
    Sdf gear = Circle({0.5f, 0.5f}, 0.3f);
    for (int i = 0; i < 8; ++i) {
        // 0.785398 is an eighth of a full turn, so eight teeth close the circle. Turning each
        // tooth by the same angle points its long side outward. It reaches from 0.23 to 0.39 from
        // the centre, so its root is buried in the disc of radius 0.3.
        const float a = static_cast<float>(i) * 0.785398f;
        gear = Union(gear, RoundedBox(V(0.5f, 0.5f) + 0.31f * V(std::cos(a), std::sin(a)),
                                      {0.08f, 0.065f}, 0.025f, a));
    }
    // The hole belongs to the shape, so the outline follows it too: growing by 0.03 narrows the
    // opening from 0.12 to 0.09, and the background shows through.
    gear = Subtract(gear, Circle({0.5f, 0.5f}, 0.12f));
    c.Fill(Grow(gear, 0.03f), Solid(0x3d2c6e));
    c.Fill(gear, Down(0xffffff, 0xdcd6ef, 0.15f, 0.85f));
}

void DrawSound(VectorCanvas& c) {
    const Sdf speaker =
        Union(RoundedBox({0.27f, 0.5f}, {0.08f, 0.11f}, 0.03f),
              Polygon({{0.3f, 0.4f}, {0.52f, 0.22f}, {0.52f, 0.78f}, {0.3f, 0.6f}}));
    // Each ring is centred on the speaker's mouth and cut by a box that keeps only its right side,
    // from x 0.55 for the small wave and 0.65 for the large one.
    Sdf waves =
        Intersect(Ring({0.52f, 0.5f}, 0.14f, 0.035f), RoundedBox({0.75f, 0.5f}, {0.2f, 0.4f}, 0));
    waves = Union(waves, Intersect(Ring({0.52f, 0.5f}, 0.27f, 0.035f),
                                   RoundedBox({0.85f, 0.5f}, {0.2f, 0.4f}, 0)));
    const Sdf all = Union(speaker, waves);
    c.Fill(Grow(all, 0.03f), Solid(0x3d2c6e));
    c.Fill(all, Solid(0xffffff));
}

void DrawMusic(VectorCanvas& c) {
    Sdf note = Union(Circle({0.3f, 0.72f}, 0.1f), Circle({0.7f, 0.64f}, 0.1f));
    // Each stem stands 0.08 right of its head's centre, just inside the edge of the 0.1 disc. The
    // slanted beam covers the rounded tops of both stems.
    note = Union(note, Capsule({0.38f, 0.72f}, {0.38f, 0.28f}, 0.03f));
    note = Union(note, Capsule({0.78f, 0.64f}, {0.78f, 0.2f}, 0.03f));
    note = Union(note, Polygon({{0.36f, 0.24f}, {0.8f, 0.14f}, {0.8f, 0.26f}, {0.36f, 0.36f}}));
    c.Fill(Grow(note, 0.03f), Solid(0x3d2c6e));
    c.Fill(note, Solid(0xffffff));
}

void DrawVibrate(VectorCanvas& c) {
    const Sdf phone = Subtract(RoundedBox({0.5f, 0.5f}, {0.17f, 0.3f}, 0.06f),
                               RoundedBox({0.5f, 0.47f}, {0.12f, 0.21f}, 0.02f));
    Sdf wiggles = phone;
    for (float side : {-1.0f, 1.0f}) {
        // side mirrors the zigzag: its corners alternate between x 0.77 and 0.73 on the right,
        // 0.23 and 0.27 on the left. Consecutive strokes share an end point, so the line has no
        // breaks.
        const float x = 0.5f + side * 0.27f;
        wiggles = Union(wiggles, Capsule({x, 0.36f}, {x - side * 0.04f, 0.43f}, 0.025f));
        wiggles = Union(wiggles, Capsule({x - side * 0.04f, 0.43f}, {x, 0.5f}, 0.025f));
        wiggles = Union(wiggles, Capsule({x, 0.5f}, {x - side * 0.04f, 0.57f}, 0.025f));
        wiggles = Union(wiggles, Capsule({x - side * 0.04f, 0.57f}, {x, 0.64f}, 0.025f));
    }
    c.Fill(Grow(wiggles, 0.03f), Solid(0x3d2c6e));
    c.Fill(wiggles, Solid(0xffffff));
    // The button goes on last, in the outline colour, halfway between the screen's lower edge at
    // 0.68 and the phone's at 0.8.
    c.Fill(Circle({0.5f, 0.74f}, 0.025f), Solid(0x3d2c6e));
}

const std::vector<std::pair<std::string_view, void (*)(VectorCanvas&)>>& Painters() {
    static const std::vector<std::pair<std::string_view, void (*)(VectorCanvas&)>> painters = {
        {"chest", DrawChest},     {"chest_open", DrawChestOpen}, {"film", DrawFilm},
        {"gear", DrawGear},       {"sound", DrawSound},          {"music", DrawMusic},
        {"vibrate", DrawVibrate},
    };
    return painters;
}

}  // namespace

const std::vector<std::string_view>& RoomIconKeys() {
    // Built from the painter table on the first call, so a new entry there needs no second list.
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> k;
        for (const auto& [key, painter] : Painters()) k.push_back(key);
        return k;
    }();
    return keys;
}

Result<Image> MakeRoomIcon(std::string_view key, int size) {
    ANTLINE_ASSERT(size >= 8, "MakeRoomIcon: ask for at least 8 pixels");
    for (const auto& [name, painter] : Painters()) {
        if (name == key) {
            VectorCanvas canvas(size);
            painter(canvas);
            return canvas.Take();
        }
    }
    return Status::Error(StatusCode::NotFound, "no room icon named \"" + std::string(key) + "\"");
}

// The unchecked dereference holds because the keys come from the table that MakeRoomIcon searches;
// size still has to be at least 8.
void RegisterRoomIcons(Renderer& renderer, int size) {
    for (std::string_view key : RoomIconKeys())
        renderer.AddSprite(std::string(key), *MakeRoomIcon(key, size));
}

}  // namespace content
