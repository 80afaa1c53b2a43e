/*
 * Paints square icons from vector shapes, with coordinates given as fractions of the image and y
 * running down. A lookup by key creates a fresh canvas, passes it to the matching painter in a
 * static table and takes the finished image; mirrored hands are copied pixel by pixel from the
 * painted hand instead. Painters keep no state and layer from back to front: outline or shadow,
 * coloured face, highlights. Registration feeds the published key list back through the same
 * lookup, so the two have to agree.
 */
#include "content/art/procedural_sprites.h"

#include <functional>
#include <optional>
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
// The gradient runs between two heights of the image, not of the shape, and x stays at 0.5 so
// colour changes only vertically. A small shape needs its own range, or it shows just a slice of
// the blend.
Paint Down(unsigned top, unsigned bottom, float y0 = 0.1f, float y1 = 0.9f) {
    return Paint::Linear(Hex(top), Hex(bottom), {0.5f, y0}, {0.5f, y1});
}

// The corner radius equals the half height, which rounds the ends into a pill. length is half the
// pill's length: 0.085 gives a mark 0.17 long and about 0.065 thick. The rotation is in radians.
void Shine(VectorCanvas& c, V at, float length, float rotation = -0.75f, float alpha = 0.75f) {
    c.Fill(RoundedBox(at, {length, length * 0.38f}, length * 0.38f, rotation),
           Paint::Solid(Hex(0xffffff, alpha)));
}

void DrawCoin(VectorCanvas& c) {
    const V o{0.5f, 0.5f};
    // As large as the face but 0.04 lower, so only a dark crescent stays visible below it and
    // reads as the coin's thickness.
    c.Fill(Circle({0.5f, 0.54f}, 0.44f), Paint::Solid(Hex(0xb86e0c)));
    c.Fill(Circle(o, 0.44f), Down(0xffe58a, 0xe8961a));
    // Dark above and light below, the reverse of the rim's blend, which makes the inner face look
    // sunken.
    c.Fill(Circle(o, 0.345f), Down(0xf2a01f, 0xffd650));
    c.Fill(Ring(o, 0.345f, 0.012f), Paint::Solid(Hex(0xc97d10, 0.8f)));
    c.Fill(Star({0.5f, 0.525f}, 0.2f, 0.09f, 5), Paint::Solid(Hex(0xc9780e)));
    c.Fill(Star({0.5f, 0.505f}, 0.2f, 0.09f, 5), Down(0xfff6c4, 0xffd24a, 0.3f, 0.7f));
    Shine(c, {0.32f, 0.27f}, 0.085f);
    c.Fill(Circle({0.235f, 0.385f}, 0.025f), Paint::Solid(Hex(0xffffff, 0.7f)));
}

void DrawGem(VectorCanvas& c) {
    const std::vector<V> outline = {
        {0.28f, 0.2f}, {0.72f, 0.2f}, {0.92f, 0.4f}, {0.5f, 0.9f}, {0.08f, 0.4f}};
    c.Fill(Grow(Polygon(outline), 0.025f), Paint::Solid(Hex(0x2b2a8a)));
    c.Fill(Polygon(outline), Paint::Solid(Hex(0x5b6cf0)));
    struct Facet {
        std::vector<V> points;
        Paint paint;
    };
    // Neighbouring facets repeat the same corner points: the upper ones lie between y 0.2 and 0.4,
    // and the lower three meet at (0.5, 0.9). A moved corner has to change in each facet that uses
    // it, and in outline too if it lies on the edge.
    const Facet facets[] = {
        {{{0.34f, 0.2f}, {0.66f, 0.2f}, {0.74f, 0.4f}, {0.26f, 0.4f}},
         Down(0xd4dcff, 0x9fb0ff, 0.2f, 0.4f)},
        {{{0.28f, 0.2f}, {0.34f, 0.2f}, {0.26f, 0.4f}, {0.08f, 0.4f}}, Paint::Solid(Hex(0x8d9cff))},
        {{{0.66f, 0.2f}, {0.72f, 0.2f}, {0.92f, 0.4f}, {0.74f, 0.4f}}, Paint::Solid(Hex(0x5563e6))},
        {{{0.08f, 0.4f}, {0.26f, 0.4f}, {0.5f, 0.9f}}, Down(0x8a74ff, 0x6a4fe0, 0.4f, 0.9f)},
        {{{0.26f, 0.4f}, {0.74f, 0.4f}, {0.5f, 0.9f}}, Down(0x7d96ff, 0x5b5cf0, 0.4f, 0.9f)},
        {{{0.74f, 0.4f}, {0.92f, 0.4f}, {0.5f, 0.9f}}, Down(0x4b47c9, 0x3a2fa8, 0.4f, 0.9f)},
    };
    for (const Facet& f : facets) c.Fill(Polygon(f.points), f.paint);
    c.Fill(Star({0.37f, 0.29f}, 0.075f, 0.018f, 4), Paint::Solid(Hex(0xffffff, 0.95f)));
    c.Fill(Circle({0.62f, 0.56f}, 0.02f), Paint::Solid(Hex(0xffffff, 0.6f)));
}

Sdf KeyShape() {
    const V along = glm::normalize(V(1, 1)), across{along.y, -along.x};
    Sdf key =
        Union(Ring({0.31f, 0.31f}, 0.155f, 0.07f), Capsule({0.42f, 0.42f}, {0.84f, 0.84f}, 0.06f));
    for (float t : {0.66f, 0.8f}) {
        // across is perpendicular to the shaft, about (0.71, -0.71), so the teeth stand on its
        // upper right side: t = 0.66 puts the first at about (0.71, 0.61). The turn of -0.785 is
        // 45 degrees, to line them up with the shaft.
        const V at = V(t, t) + across * 0.075f;
        key = Union(key, RoundedBox(at, {0.045f, 0.06f}, 0.02f, -0.785f));
    }
    return key;
}

void DrawKey(VectorCanvas& c) {
    const Sdf key = KeyShape();
    // Growing the joined shape gives one outline round the whole key. Outlining and filling the
    // parts in turn would leave dark lines where they meet.
    c.Fill(Grow(key, 0.028f), Paint::Solid(Hex(0x9a5a08)));
    c.Fill(key, Paint::Linear(Hex(0xffe98f), Hex(0xeb9514), {0.2f, 0.2f}, {0.8f, 0.8f}));
    Shine(c, {0.24f, 0.2f}, 0.06f, -0.6f, 0.8f);
}

void DrawDotAhead(VectorCanvas& c) {
    c.Fill(Circle({0.5f, 0.5f}, 0.42f), Paint::Solid(Hex(0xc3ccd6)));
    c.Fill(Circle({0.5f, 0.5f}, 0.35f), Down(0xffffff, 0xe8edf3));
}

void DrawDotPassed(VectorCanvas& c) {
    c.Fill(Circle({0.5f, 0.5f}, 0.44f), Paint::Solid(Hex(0x23913f)));
    c.Fill(Circle({0.5f, 0.5f}, 0.39f), Down(0x6ee08a, 0x2fb351));
    const Sdf tick = Union(Capsule({0.3f, 0.52f}, {0.44f, 0.66f}, 0.06f),
                           Capsule({0.44f, 0.66f}, {0.7f, 0.36f}, 0.06f));
    c.Fill(tick, Paint::Solid(Hex(0xffffff)));
}

void DrawDotCurrent(VectorCanvas& c) {
    c.Fill(Circle({0.5f, 0.5f}, 0.47f), Paint::Solid(Hex(0xffffff)));
    c.Fill(Circle({0.5f, 0.5f}, 0.39f), Down(0xffd24a, 0xff8f1f));
    Shine(c, {0.37f, 0.32f}, 0.08f, -0.7f, 0.55f);
}

// Inner radius, outline and gradient range all follow from outer, so the star keeps its look at
// different sizes. With outer 0.27 at y 0.53 the outline is about 0.022 wide and the blend runs
// from 0.26 to 0.80.
void DrawStarShape(VectorCanvas& c, V centre, float outer) {
    c.Fill(Grow(Star(centre, outer, outer * 0.46f, 5), outer * 0.08f), Paint::Solid(Hex(0xc26d00)));
    c.Fill(Star(centre, outer, outer * 0.46f, 5),
           Down(0xfff09a, 0xffb21f, centre.y - outer, centre.y + outer));
}

void DrawDotSpecial(VectorCanvas& c) {
    c.Fill(Circle({0.5f, 0.5f}, 0.46f), Paint::Solid(Hex(0x4b2fb5)));
    c.Fill(Circle({0.5f, 0.5f}, 0.41f), Down(0xa98bff, 0x6a44e6));
    DrawStarShape(c, {0.5f, 0.53f}, 0.27f);
}

void DrawStar(VectorCanvas& c) {
    DrawStarShape(c, {0.5f, 0.54f}, 0.44f);
    Shine(c, {0.4f, 0.38f}, 0.07f, -0.5f, 0.7f);
}

Sdf HandShape() {
    // The header publishes the fingertip's position for placing the hand, so a change to this
    // capsule has to be matched there.
    Sdf hand = Capsule({0.36f, 0.13f}, {0.36f, 0.5f}, 0.085f);  // index finger
    hand = Union(hand, RoundedBox({0.5f, 0.66f}, {0.19f, 0.19f}, 0.11f));
    // The folded fingers lie 0.11 apart with radii of 0.07 and more, so they merge into one
    // silhouette; DrawHand adds creases to tell them apart.
    hand = Union(hand, Capsule({0.47f, 0.5f}, {0.63f, 0.5f}, 0.075f));
    hand = Union(hand, Capsule({0.49f, 0.61f}, {0.67f, 0.61f}, 0.075f));
    hand = Union(hand, Capsule({0.49f, 0.72f}, {0.64f, 0.72f}, 0.07f));
    hand = Union(hand, Capsule({0.31f, 0.66f}, {0.19f, 0.5f}, 0.07f));  // thumb
    return hand;
}

void DrawHand(VectorCanvas& c) {
    const Sdf hand = HandShape();
    c.Fill(Grow(hand, 0.03f), Paint::Solid(Hex(0x2a2d3e)));
    c.Fill(hand, Paint::Linear(Hex(0xffffff), Hex(0xdfe4ee), {0.3f, 0.1f}, {0.6f, 0.85f}));
    // Creases between the folded fingers.
    for (float y : {0.555f, 0.665f}) {
        // The creases sit halfway between the finger centres of HandShape, (0.5 + 0.61) / 2 =
        // 0.555 and (0.61 + 0.72) / 2 = 0.665, and must move with them.
        c.Fill(Capsule({0.55f, y}, {0.66f, y}, 0.009f), Paint::Solid(Hex(0x2a2d3e, 0.55f)));
    }
    c.Fill(Capsule({0.36f, 0.44f}, {0.36f, 0.52f}, 0.008f), Paint::Solid(Hex(0x2a2d3e, 0.35f)));
    // Cuff.
    c.Fill(Grow(RoundedBox({0.53f, 0.9f}, {0.17f, 0.065f}, 0.03f), 0.03f),
           Paint::Solid(Hex(0x2a2d3e)));
    // The cuff is painted after the hand because they overlap: the palm reaches down to 0.85 and
    // the cuff starts at 0.835.
    c.Fill(RoundedBox({0.53f, 0.9f}, {0.17f, 0.065f}, 0.03f),
           Down(0x4fa3ff, 0x2f76e0, 0.84f, 0.96f));
    Shine(c, {0.33f, 0.2f}, 0.035f, -1.57f, 0.8f);
}

void DrawGlow(VectorCanvas& c) {
    // The last argument softens the edge of a small disc into a wide fade; 0.16 plus 0.32 makes
    // 0.48, the radius of DrawCircle.
    c.Fill(Circle({0.5f, 0.5f}, 0.16f), Paint::Solid(Hex(0xffffff)), 0.32f);
}

void DrawCircle(VectorCanvas& c) {
    c.Fill(Circle({0.5f, 0.5f}, 0.48f), Paint::Solid(Hex(0xffffff)));
}

// White icons for round buttons, drawn on the button's own colour.
// Restart: a ring with a gap at the upper right and an arrow head at the gap's end.
void DrawRestart(VectorCanvas& c) {
    const V o{0.5f, 0.53f};
    // The wedge starts at the ring's centre and its far side lies well outside the ring, so the
    // cut goes through the whole band.
    const Sdf arc = Subtract(Ring(o, 0.26f, 0.065f), Polygon({o, {0.62f, 0.0f}, {1.0f, 0.3f}}));
    c.Fill(Grow(arc, 0.02f), Paint::Solid(Hex(0x000000, 0.18f)), 0.02f);
    c.Fill(arc, Paint::Solid(Hex(0xffffff)));
    c.Fill(Polygon({{0.55f, 0.12f}, {0.8f, 0.27f}, {0.56f, 0.41f}}), Paint::Solid(Hex(0xffffff)));
}

// Undo: a hook arrow turning back to the left.
void DrawUndo(VectorCanvas& c) {
    const V o{0.54f, 0.56f};
    // The box spans x 0.14 to 0.54 and removes the ring's left half. The two capsules carry on
    // from the cut at x = 0.54, at heights 0.56 - 0.2 = 0.36 and 0.56 + 0.2 = 0.76, where the
    // ring's band ends.
    const Sdf hook =
        Union(Subtract(Ring(o, 0.2f, 0.065f), RoundedBox({0.34f, 0.56f}, {0.2f, 0.3f}, 0)),
              Union(Capsule({0.54f, 0.36f}, {0.36f, 0.36f}, 0.065f),
                    Capsule({0.54f, 0.76f}, {0.4f, 0.76f}, 0.065f)));
    c.Fill(Grow(hook, 0.02f), Paint::Solid(Hex(0x000000, 0.18f)), 0.02f);
    c.Fill(hook, Paint::Solid(Hex(0xffffff)));
    c.Fill(Polygon({{0.17f, 0.36f}, {0.38f, 0.2f}, {0.38f, 0.52f}}), Paint::Solid(Hex(0xffffff)));
}

// A star not yet earned: a soft sunken slot in the card's colour, darker at the top as
// if pressed in.
void DrawStarEmpty(VectorCanvas& c) {
    // Centre, radii and gradient range equal those of DrawStar, so an earned star fits exactly
    // over its empty slot. Change them together.
    const V o{0.5f, 0.54f};
    c.Fill(Grow(Star(o, 0.44f, 0.44f * 0.46f, 5), 0.035f), Paint::Solid(Hex(0xd8c9b4)));
    c.Fill(Star(o, 0.44f, 0.44f * 0.46f, 5), Down(0xc9b79f, 0xe9dcc8, 0.1f, 0.98f));
}

// A padlock: a grey shackle over a rounded body with a keyhole.
void DrawLock(VectorCanvas& c) {
    // The box cuts the ring off below y 0.42. The body's outline starts at 0.415 and is painted
    // later, which hides the cut ends.
    const Sdf shackle =
        Subtract(Ring({0.5f, 0.4f}, 0.19f, 0.06f), RoundedBox({0.5f, 0.62f}, {0.3f, 0.2f}, 0));
    c.Fill(Grow(shackle, 0.025f), Paint::Solid(Hex(0x5b5470)));
    c.Fill(shackle, Down(0xe4e1ee, 0xa9a3bd, 0.2f, 0.45f));
    const Sdf body = RoundedBox({0.5f, 0.66f}, {0.29f, 0.22f}, 0.07f);
    c.Fill(Grow(body, 0.025f), Paint::Solid(Hex(0x5b5470)));
    c.Fill(body, Down(0xffd36b, 0xf09a22, 0.44f, 0.88f));
    c.Fill(Union(Circle({0.5f, 0.62f}, 0.055f), Capsule({0.5f, 0.64f}, {0.5f, 0.75f}, 0.028f)),
           Paint::Solid(Hex(0x8a4c08)));
    Shine(c, {0.33f, 0.53f}, 0.045f, -0.6f, 0.6f);
}

// A light bulb with a warm glow: the hint.
void DrawBulb(VectorCanvas& c) {
    const Sdf glass =
        Union(Circle({0.5f, 0.4f}, 0.27f), RoundedBox({0.5f, 0.62f}, {0.13f, 0.1f}, 0.04f));
    c.Fill(Grow(glass, 0.028f), Paint::Solid(Hex(0xb86e0c)));
    c.Fill(glass, Down(0xfff6c4, 0xffc93a, 0.15f, 0.7f));
    for (float y : {0.76f, 0.84f})
        c.Fill(RoundedBox({0.5f, y}, {0.13f, 0.035f}, 0.03f), Paint::Solid(Hex(0x7b7f99)));
    c.Fill(Capsule({0.44f, 0.5f}, {0.5f, 0.42f}, 0.02f), Paint::Solid(Hex(0xe8961a)));
    c.Fill(Capsule({0.5f, 0.42f}, {0.56f, 0.5f}, 0.02f), Paint::Solid(Hex(0xe8961a)));
    Shine(c, {0.39f, 0.29f}, 0.07f, -0.7f, 0.8f);
}

// The level list: three rows of a dot and a bar, white for a round button.
void DrawLevels(VectorCanvas& c) {
    for (int row = 0; row < 3; ++row) {
        const float y = 0.28f + 0.22f * static_cast<float>(row);
        const Sdf mark = Union(Circle({0.25f, y}, 0.075f), Capsule({0.42f, y}, {0.78f, y}, 0.055f));
        c.Fill(Grow(mark, 0.02f), Paint::Solid(Hex(0x000000, 0.18f)), 0.02f);
        c.Fill(mark, Paint::Solid(Hex(0xffffff)));
    }
}

// One entry here is enough to publish, look up and register a sprite. The keys are string literals
// and the table is static, so views and references to them stay valid for the whole run.
const std::vector<std::pair<std::string_view, void (*)(VectorCanvas&)>>& Painters() {
    static const std::vector<std::pair<std::string_view, void (*)(VectorCanvas&)>> painters = {
        {"coin", DrawCoin},
        {"gem", DrawGem},
        {"key", DrawKey},
        {"dot_ahead", DrawDotAhead},
        {"dot_passed", DrawDotPassed},
        {"dot_current", DrawDotCurrent},
        {"dot_special", DrawDotSpecial},
        {"star", DrawStar},
        {"hand", DrawHand},
        {"glow", DrawGlow},
        {"circle", DrawCircle},
        {"restart", DrawRestart},
        {"undo", DrawUndo},
        {"star_empty", DrawStarEmpty},
        {"lock", DrawLock},
        {"bulb", DrawBulb},
        {"levels", DrawLevels},
    };
    return painters;
}

}  // namespace

const std::vector<std::string_view>& ProceduralSpriteKeys() {
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> k;
        for (const auto& [key, painter] : Painters()) k.push_back(key);
        // These names have no painter in the table, so they are added by hand and must match the
        // ones MirroredHand recognises.
        for (std::string_view mirrored : {"hand_x", "hand_y", "hand_xy"}) k.push_back(mirrored);
        return k;
    }();
    return keys;
}

namespace {
// The guide's hand, mirrored about either axis ("hand_x", "hand_y", "hand_xy"): the
// interface draws sprites as they are, so a hand that must reach the other way is a
// sprite of its own.
std::optional<Image> MirroredHand(std::string_view key, int size) {
    bool mx = false, my = false;
    // Other keys, plain "hand" included, return nullopt, which sends the caller on to the painter
    // table.
    if (key == "hand_x")
        mx = true;
    else if (key == "hand_y")
        my = true;
    else if (key == "hand_xy")
        mx = my = true;
    else
        return std::nullopt;
    VectorCanvas canvas(size);
    DrawHand(canvas);
    const Image& src = canvas.image();
    Image out(src.width(), src.height());
    // Reflection counts back from the last column or row: at 128 pixels, column 0 lands in column
    // 127. The fingertip at x 0.36 therefore moves to about 0.64 when x is mirrored.
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            out.Set(mx ? src.width() - 1 - x : x, my ? src.height() - 1 - y : y, src.At(x, y));
    return out;
}
}  // namespace

Result<Image> MakeProceduralSprite(std::string_view key, int size) {
    ANTLINE_ASSERT(size >= 8, "MakeProceduralSprite: ask for at least 8 pixels");
    if (std::optional<Image> hand = MirroredHand(key, size)) return std::move(*hand);
    for (const auto& [name, painter] : Painters()) {
        if (name == key) {
            VectorCanvas canvas(size);
            painter(canvas);
            return canvas.Take();
        }
    }
    return Status::Error(StatusCode::NotFound,
                         "no procedural sprite named \"" + std::string(key) + "\"");
}

void RegisterProceduralSprites(Renderer& renderer, int size) {
    for (std::string_view key : ProceduralSpriteKeys()) {
        // The result is dereferenced unchecked because the key comes from the published list. A
        // key listed there without a painter or a mirror case would break this.
        renderer.AddSprite(std::string(key), *MakeProceduralSprite(key, size));
    }
}

}  // namespace content
