/*
 * Paints two families of icons, interface icons and mission badges, each held in its own static
 * table of names and painter functions. The public makers differ only in the table they pass to
 * one shared lookup, which runs the painter on a fresh canvas and reports NotFound for an unknown
 * name. Shape builders return silhouettes that several icons reuse at different places and sizes.
 * Registration draws both tables at the requested size, then adds the flags at their own fixed
 * width.
 */
#include "content/art/progression_icons.h"

#include <utility>

#include "content/art/flags.h"
#include "engine/render/renderer.h"
#include "engine/render/vector_canvas.h"

namespace content {

using namespace engine;
using namespace engine::sdf;
using V = Vector2;

namespace {

Color Hex(unsigned rgb, float a = 1) {
    return Color::Rgb(rgb, a);
}
// y0 and y1 are heights in the image, so an icon part passes its own top and bottom to get the
// full blend.
Paint Down(unsigned top, unsigned bottom, float y0 = 0.1f, float y1 = 0.9f) {
    return Paint::Linear(Hex(top), Hex(bottom), {0.5f, y0}, {0.5f, y1});
}
// A shape with a dark outline under it.
void Outlined(VectorCanvas& c, const Sdf& shape, const Paint& paint, unsigned outline,
              float width = 0.03f) {
    // The grown copy must be painted first: the shape then covers its middle and leaves a border
    // as wide as width. Joined parts should come as one Union, or borders appear between them.
    c.Fill(Grow(shape, width), Paint::Solid(Hex(outline)));
    c.Fill(shape, paint);
}
void Shine(VectorCanvas& c, V at, float length, float rotation = -0.75f, float alpha = 0.7f) {
    c.Fill(RoundedBox(at, {length, length * 0.38f}, length * 0.38f, rotation),
           Paint::Solid(Hex(0xffffff, alpha)));
}

// ---- shapes shared by several icons ------------------------------------------------------

Sdf Bolt() {
    // The points run round a concave outline; the level edges at y 0.56 and 0.4 make the two
    // notches. The heights 0.06 and 0.94 return as the gradient range in DrawUpgradeSpeed.
    return Polygon({{0.58f, 0.06f},
                    {0.2f, 0.56f},
                    {0.46f, 0.56f},
                    {0.38f, 0.94f},
                    {0.8f, 0.4f},
                    {0.54f, 0.4f}});
}

// base is the lowest point, because the circle's centre is raised by exactly its radius, 0.42 of
// size. The tip rises 1.25 times size above base, so size is not the height: base y 0.92 with size
// 0.7 puts the tip at 0.045. The triangle's lower corners fall inside the circle, so none stick
// out at the sides.
Sdf Flame(V base, float size) {
    const V c{base.x, base.y - size * 0.42f};
    Sdf drop = Circle(c, size * 0.42f);
    drop = Union(drop, Polygon({{c.x - size * 0.4f, c.y - size * 0.06f},
                                {c.x + size * 0.05f, base.y - size * 1.25f},
                                {c.x + size * 0.4f, c.y - size * 0.06f}}));
    return drop;
}

// The head is size wide and half as tall. The shaft starts at 0.46 of size, just above the head's
// lower edge, so no gap opens between them, and ends at 1.14 of size. With the tip at y 0.2 and
// size 0.44 the arrow reaches down to about 0.70.
Sdf ArrowUp(V tip, float size) {
    const float w = size * 0.5f;
    return Union(
        Polygon({{tip.x, tip.y}, {tip.x + w, tip.y + w}, {tip.x - w, tip.y + w}}),
        RoundedBox({tip.x, tip.y + w + size * 0.3f}, {size * 0.2f, size * 0.34f}, size * 0.05f));
}

Sdf Tick(float scale = 1, V at = {0.5f, 0.5f}) {
    const V a = at + V(-0.2f, 0.02f) * scale, b = at + V(-0.05f, 0.17f) * scale,
            e = at + V(0.24f, -0.16f) * scale;
    return Union(Capsule(a, b, 0.07f * scale), Capsule(b, e, 0.07f * scale));
}

Sdf TrophyShape(V c, float s) {
    // The box cuts the circle's top off level at 0.3 * s above c, which turns the disc into a
    // bowl; the rim below is laid over that cut.
    Sdf cup = Intersect(Circle({c.x, c.y - 0.12f * s}, 0.3f * s),
                        RoundedBox({c.x, c.y - 0.03f * s}, {0.34f * s, 0.27f * s}, 0));
    cup = Union(cup, RoundedBox({c.x, c.y - 0.3f * s}, {0.3f * s, 0.06f * s}, 0.02f * s));
    // The handles are rings centred on the bowl's side, so their inner halves disappear into it
    // and only the outer loops show. Stem and foot overlap by 0.03 * s to stay one piece.
    cup = Union(cup, Ring({c.x - 0.3f * s, c.y - 0.12f * s}, 0.11f * s, 0.035f * s));
    cup = Union(cup, Ring({c.x + 0.3f * s, c.y - 0.12f * s}, 0.11f * s, 0.035f * s));
    cup = Union(cup, RoundedBox({c.x, c.y + 0.28f * s}, {0.06f * s, 0.12f * s}, 0.01f * s));
    cup = Union(cup, RoundedBox({c.x, c.y + 0.42f * s}, {0.22f * s, 0.05f * s}, 0.03f * s));
    return cup;
}

void Coin(VectorCanvas& c, V at, float r) {
    // The offset of a tenth of the radius leaves a dark edge under the coin, 0.02 for a radius of
    // 0.2.
    c.Fill(Circle(at + V(0, r * 0.1f), r), Paint::Solid(Hex(0xb86e0c)));
    c.Fill(Circle(at, r), Down(0xffe58a, 0xe8961a, at.y - r, at.y + r));
    c.Fill(Circle(at, r * 0.72f), Down(0xf2a01f, 0xffd650, at.y - r, at.y + r));
    c.Fill(Star(at, r * 0.42f, r * 0.19f, 5), Paint::Solid(Hex(0xfff3c0)));
}

// ---- interface icons -----------------------------------------------------------------------

void DrawUpgradePower(VectorCanvas& c) {
    for (int i = 0; i < 4; ++i) {
        // The discs are painted from the bottom up, at y 0.78, 0.67, 0.56 and 0.45. They are 0.14
        // tall but only 0.11 apart, so each new one covers the top of the one below, as in a real
        // stack.
        const float y = 0.78f - i * 0.11f;
        const Sdf disc = RoundedBox({0.4f, y}, {0.26f, 0.07f}, 0.07f);
        c.Fill(Grow(disc, 0.025f), Paint::Solid(Hex(0xa55f08)));
        c.Fill(disc, Down(0xffe27a, 0xeea023, y - 0.07f, y + 0.07f));
        c.Fill(RoundedBox({0.4f, y - 0.02f}, {0.2f, 0.025f}, 0.025f),
               Paint::Solid(Hex(0xfff3c0, 0.7f)));
    }
    Outlined(c, ArrowUp({0.76f, 0.14f}, 0.3f), Down(0x8ef29a, 0x2fb351, 0.14f, 0.6f), 0x1d7a39);
}

void DrawUpgradeSpeed(VectorCanvas& c) {
    // The halo's opacity reaches zero at 0.44, the circle's own radius, so no rim shows where it
    // ends.
    c.Fill(Circle({0.5f, 0.5f}, 0.44f),
           Paint::Radial(Hex(0xfff6b0, 0.55f), Hex(0xfff6b0, 0), {0.5f, 0.5f}, 0.44f));
    Outlined(c, Bolt(), Down(0xfff07a, 0xffa51f, 0.06f, 0.94f), 0xb8570a, 0.035f);
    Shine(c, {0.48f, 0.24f}, 0.06f, -0.9f, 0.75f);
}

void DrawUpgradeFever(VectorCanvas& c) {
    const Sdf outer = Flame({0.5f, 0.92f}, 0.7f);
    Outlined(c, outer, Down(0xffb347, 0xff4a2b, 0.1f, 0.9f), 0xa8301a, 0.03f);
    c.Fill(Flame({0.5f, 0.86f}, 0.42f), Down(0xfff2a0, 0xffb52e, 0.45f, 0.86f));
    c.Fill(Star({0.5f, 0.66f}, 0.13f, 0.06f, 5), Paint::Solid(Hex(0xffffff, 0.95f)));
}

void DrawVideo(VectorCanvas& c) {
    const Sdf screen = RoundedBox({0.5f, 0.5f}, {0.4f, 0.3f}, 0.1f);
    Outlined(c, screen, Down(0xa98bff, 0x6a44e6, 0.2f, 0.8f), 0x3c2399, 0.035f);
    // The corners average to (0.5, 0.5), which centres the triangle by weight; its box lies
    // slightly to the right.
    c.Fill(Polygon({{0.42f, 0.34f}, {0.66f, 0.5f}, {0.42f, 0.66f}}), Paint::Solid(Hex(0xffffff)));
    Shine(c, {0.26f, 0.28f}, 0.05f, -0.6f, 0.6f);
}

void DrawMissions(VectorCanvas& c) {
    const Sdf board = RoundedBox({0.5f, 0.54f}, {0.32f, 0.4f}, 0.07f);
    Outlined(c, board, Down(0xc98a4b, 0x9a5a2a, 0.14f, 0.94f), 0x5c3416, 0.03f);
    c.Fill(RoundedBox({0.5f, 0.57f}, {0.25f, 0.32f}, 0.04f), Paint::Solid(Hex(0xfffaf0)));
    // Painted after board and paper because the clip sits across the board's top edge at y 0.14.
    c.Fill(RoundedBox({0.5f, 0.15f}, {0.14f, 0.07f}, 0.04f),
           Down(0xd7dde6, 0x9aa4b3, 0.08f, 0.22f));
    for (int i = 0; i < 3; ++i) {
        // Rows fall at y 0.4, 0.56 and 0.72, inside the paper, which spans 0.25 to 0.89.
        const float y = 0.4f + i * 0.16f;
        c.Fill(Tick(0.32f, {0.36f, y}), Paint::Solid(Hex(0x2fb351)));
        c.Fill(RoundedBox({0.6f, y}, {0.12f, 0.025f}, 0.025f), Paint::Solid(Hex(0xb9adcf)));
    }
}

void DrawStarEmpty(VectorCanvas& c) {
    const Sdf star = Star({0.5f, 0.54f}, 0.44f, 0.2f, 5);
    c.Fill(Grow(star, 0.035f), Paint::Solid(Hex(0xb7aacb)));
    c.Fill(star, Down(0xf1ecf7, 0xd9d0e6, 0.1f, 0.98f));
}

void DrawTick(VectorCanvas& c) {
    // A green copy, a little larger and 0.02 lower, works as a shadow that sets the white tick off
    // from its background.
    c.Fill(Grow(Tick(1.6f, {0.5f, 0.52f}), 0.035f), Paint::Solid(Hex(0x1d7a39, 0.6f)));
    c.Fill(Tick(1.6f, {0.5f, 0.5f}), Paint::Solid(Hex(0xffffff)));
}

void DrawClose(VectorCanvas& c) {
    const Sdf cross = Union(Capsule({0.28f, 0.28f}, {0.72f, 0.72f}, 0.09f),
                            Capsule({0.72f, 0.28f}, {0.28f, 0.72f}, 0.09f));
    c.Fill(cross, Paint::Solid(Hex(0xffffff)));
}

void DrawTrophy(VectorCanvas& c) {
    const Sdf cup = TrophyShape({0.5f, 0.5f}, 1.0f);
    Outlined(c, cup, Down(0xfff09a, 0xf0a01f, 0.1f, 0.95f), 0xa55f08, 0.03f);
    c.Fill(Star({0.5f, 0.36f}, 0.1f, 0.045f, 5), Paint::Solid(Hex(0xffffff, 0.9f)));
    Shine(c, {0.36f, 0.3f}, 0.05f, -1.2f, 0.6f);
}

using Painter = void (*)(VectorCanvas&);

// The keys are string literals in a static table, so the views handed out by ProgressionIconKeys
// stay valid. An entry added here is also listed and registered.
const std::vector<std::pair<std::string_view, Painter>>& IconPainters() {
    static const std::vector<std::pair<std::string_view, Painter>> painters = {
        {"upgrade_power", DrawUpgradePower},
        {"upgrade_speed", DrawUpgradeSpeed},
        {"upgrade_fever", DrawUpgradeFever},
        {"video", DrawVideo},
        {"missions", DrawMissions},
        {"star_empty", DrawStarEmpty},
        {"tick", DrawTick},
        {"close", DrawClose},
        {"trophy", DrawTrophy},
    };
    return painters;
}

// ---- mission icons: a glyph on a round badge of the mission's colour -------------------------

void Badge(VectorCanvas& c, unsigned top, unsigned bottom, unsigned rim) {
    // The rim is a disc of the same size set 0.03 lower, so it shows as a crescent and ends at y
    // 0.99, just inside the image. Mission painters call Badge first, since it would cover a glyph
    // painted before it.
    c.Fill(Circle({0.5f, 0.53f}, 0.46f), Paint::Solid(Hex(rim)));
    c.Fill(Circle({0.5f, 0.5f}, 0.46f), Down(top, bottom, 0.05f, 0.95f));
    c.Fill(Circle({0.5f, 0.5f}, 0.4f), Paint::Solid(Hex(0xffffff, 0.12f)));
    Shine(c, {0.3f, 0.24f}, 0.07f, -0.75f, 0.35f);
}

void MissionGetRanks(VectorCanvas& c) {
    Badge(c, 0xb49bff, 0x6a44e6, 0x3c2399);
    Outlined(c, TrophyShape({0.48f, 0.52f}, 0.72f), Down(0xfff09a, 0xf0a01f, 0.25f, 0.85f),
             0xa55f08, 0.025f);
    Outlined(c, ArrowUp({0.76f, 0.2f}, 0.2f), Down(0x8ef29a, 0x2fb351, 0.2f, 0.55f), 0x1d7a39,
             0.02f);
}

void MissionWinLevels(VectorCanvas& c) {
    Badge(c, 0x8ee89a, 0x2fb351, 0x1d7a39);
    c.Fill(RoundedBox({0.36f, 0.52f}, {0.025f, 0.3f}, 0.02f), Paint::Solid(Hex(0x6b4a2e)));
    const Sdf cloth = Polygon({{0.39f, 0.22f}, {0.74f, 0.3f}, {0.39f, 0.5f}});
    // The cloth starts at x 0.39 and its outline reaches back to 0.37, over the pole's edge at
    // 0.385, so flag and pole touch.
    Outlined(c, cloth, Down(0xffe070, 0xffa51f, 0.22f, 0.5f), 0xb8570a, 0.02f);
    c.Fill(RoundedBox({0.38f, 0.83f}, {0.14f, 0.035f}, 0.03f), Paint::Solid(Hex(0x6b4a2e)));
}

void MissionBringPieces(VectorCanvas& c) {
    Badge(c, 0xffc37a, 0xff8a3d, 0xb8570a);
    // The discs overlap, since the lower two are 0.24 apart with radius 0.14. The upper one comes
    // last and therefore lies in front.
    const V crumbs[] = {{0.38f, 0.6f}, {0.62f, 0.6f}, {0.5f, 0.4f}};
    for (V at : crumbs) {
        c.Fill(Circle(at + V(0, 0.02f), 0.14f), Paint::Solid(Hex(0xb8570a)));
        c.Fill(Circle(at, 0.14f), Down(0xfff07a, 0xffb52e, at.y - 0.14f, at.y + 0.14f));
        c.Fill(Circle(at + V(-0.05f, -0.05f), 0.035f), Paint::Solid(Hex(0xffffff, 0.7f)));
    }
}

void MissionDrawWalls(VectorCanvas& c) {
    Badge(c, 0xffa08a, 0xff6a5c, 0xb8302a);
    c.Fill(Capsule({0.22f, 0.72f}, {0.5f, 0.7f}, 0.05f), Paint::Solid(Hex(0xffffff, 0.85f)));
    const Sdf body = Capsule({0.42f, 0.66f}, {0.74f, 0.3f}, 0.075f);
    Outlined(c, body, Paint::Solid(Hex(0xffd23a)), 0x8a4a12, 0.025f);
    // The cut wood and the dark point go over the lower end of the yellow body, and the pink end
    // over its upper one, so these layers must follow the body.
    c.Fill(Polygon({{0.36f, 0.74f}, {0.37f, 0.6f}, {0.47f, 0.7f}}), Paint::Solid(Hex(0xf3d9a4)));
    c.Fill(Circle({0.35f, 0.76f}, 0.025f), Paint::Solid(Hex(0x3d2c5e)));
    c.Fill(Capsule({0.7f, 0.34f}, {0.76f, 0.27f}, 0.07f), Paint::Solid(Hex(0xff8fb0)));
}

void MissionEarnCoins(VectorCanvas& c) {
    Badge(c, 0xffe27a, 0xf0a01f, 0xa55f08);
    Coin(c, {0.4f, 0.58f}, 0.2f);
    Coin(c, {0.6f, 0.44f}, 0.2f);
}

void MissionOpenChests(VectorCanvas& c) {
    Badge(c, 0x9fd6ee, 0x3d8ff0, 0x1f55b0);
    const Sdf box = RoundedBox({0.5f, 0.6f}, {0.28f, 0.17f}, 0.04f);
    const Sdf lid = RoundedBox({0.5f, 0.38f}, {0.3f, 0.1f}, 0.08f);
    // Box and lid overlap between y 0.43 and 0.48 and are joined before outlining, so no dark line
    // crosses the chest. The gold band below marks the opening instead.
    Outlined(c, Union(box, lid), Down(0xc98a4b, 0x8a4a22, 0.28f, 0.78f), 0x4a2a12, 0.025f);
    c.Fill(RoundedBox({0.5f, 0.47f}, {0.3f, 0.025f}, 0), Paint::Solid(Hex(0xffc83d)));
    c.Fill(RoundedBox({0.5f, 0.5f}, {0.06f, 0.08f}, 0.02f), Paint::Solid(Hex(0xffc83d)));
    c.Fill(Circle({0.5f, 0.5f}, 0.02f), Paint::Solid(Hex(0x4a2a12)));
}

void MissionStartFevers(VectorCanvas& c) {
    Badge(c, 0xffd06b, 0xff6a3d, 0xb8301a);
    Outlined(c, Flame({0.5f, 0.84f}, 0.52f), Down(0xffe08a, 0xff4a2b, 0.2f, 0.84f), 0xa8301a,
             0.02f);
    // Size 0.3 on a base 0.04 higher keeps this inner flame within the outer one: its tip is at y
    // 0.425, the outer tip at 0.19.
    c.Fill(Flame({0.5f, 0.8f}, 0.3f), Down(0xffffff, 0xfff07a, 0.5f, 0.8f));
}

void MissionBuyUpgrades(VectorCanvas& c) {
    Badge(c, 0x7ee08a, 0x34b05a, 0x1d7a39);
    Outlined(c, ArrowUp({0.5f, 0.2f}, 0.44f), Down(0xffffff, 0xdff7e4, 0.2f, 0.8f), 0x1d7a39,
             0.025f);
}

void MissionCollectKeys(VectorCanvas& c) {
    Badge(c, 0x7fe0d0, 0x1fae9a, 0x12685c);
    const V along = glm::normalize(V(1, 1)), across{along.y, -along.x};
    Sdf key =
        Union(Ring({0.36f, 0.36f}, 0.11f, 0.05f), Capsule({0.44f, 0.44f}, {0.72f, 0.72f}, 0.045f));
    // across points to the upper right of the diagonal shaft, so the tooth for t = 0.6 sits at
    // about (0.64, 0.56), turned 45 degrees to match.
    for (float t : {0.6f, 0.7f})
        key = Union(key, RoundedBox(V(t, t) + across * 0.055f, {0.03f, 0.045f}, 0.015f, -0.785f));
    Outlined(c, key, Paint::Linear(Hex(0xffe98f), Hex(0xeb9514), {0.3f, 0.3f}, {0.7f, 0.7f}),
             0x9a5a08, 0.025f);
}

// These names are mission ids, not free labels: MissionIconIds publishes them and registration
// builds the sprite names from them.
const std::vector<std::pair<std::string_view, Painter>>& MissionPainters() {
    static const std::vector<std::pair<std::string_view, Painter>> painters = {
        {"get-ranks", MissionGetRanks},       {"win-levels", MissionWinLevels},
        {"bring-pieces", MissionBringPieces}, {"draw-walls", MissionDrawWalls},
        {"earn-coins", MissionEarnCoins},     {"open-chests", MissionOpenChests},
        {"start-fevers", MissionStartFevers}, {"buy-upgrades", MissionBuyUpgrades},
        {"collect-keys", MissionCollectKeys},
    };
    return painters;
}

// Copies views, not text, so the table's keys must outlive the result; both tables hold literals.
// Table order is kept.
std::vector<std::string_view> KeysOf(
    const std::vector<std::pair<std::string_view, Painter>>& painters) {
    std::vector<std::string_view> keys;
    for (const auto& [key, painter] : painters) keys.push_back(key);
    return keys;
}

// From here on, plain Paint means this function and hides the colour type of the same name, so
// painters that use the type have to stay above it.
Result<Image> Paint(const std::vector<std::pair<std::string_view, Painter>>& painters,
                    std::string_view key, int size) {
    ANTLINE_ASSERT(size >= 8, "progression icons: ask for at least 8 pixels");
    for (const auto& [name, painter] : painters) {
        if (name != key) continue;
        VectorCanvas canvas(size);
        painter(canvas);
        return canvas.Take();
    }
    return Status::Error(StatusCode::NotFound, "no icon named \"" + std::string(key) + "\"");
}

}  // namespace

const std::vector<std::string_view>& ProgressionIconKeys() {
    static const std::vector<std::string_view> keys = KeysOf(IconPainters());
    return keys;
}

Result<Image> MakeProgressionIcon(std::string_view key, int size) {
    return Paint(IconPainters(), key, size);
}

const std::vector<std::string_view>& MissionIconIds() {
    static const std::vector<std::string_view> ids = KeysOf(MissionPainters());
    return ids;
}

Result<Image> DrawMissionIcon(std::string_view id, int size) {
    return Paint(MissionPainters(), id, size);
}

// Dereferencing the results relies on the names coming from the same tables the makers search.
// size affects the two icon families only; flags use FLAG_WIDTH.
void RegisterProgressionIcons(Renderer& renderer, int size) {
    for (std::string_view key : ProgressionIconKeys())
        renderer.AddSprite(std::string(key), *MakeProgressionIcon(key, size));
    for (std::string_view id : MissionIconIds())
        renderer.AddSprite("MissionIcons/" + std::string(id), *DrawMissionIcon(id, size));
    for (std::string_view code : FlagCodes())
        renderer.AddSprite(FlagSprite(code), *DrawFlag(code, FLAG_WIDTH));
    renderer.AddSprite(PLAYER_FLAG, DrawPlayerFlag(FLAG_WIDTH));
}

}  // namespace content
