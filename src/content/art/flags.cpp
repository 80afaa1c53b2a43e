/*
 * Paints small flag images in code, from signed-distance shapes and a table that maps each code to
 * a drawing recipe. DrawFlag looks the code up, makes a canvas, runs the recipe through a Painter,
 * and then adds the shared gloss and rim before taking the image. Recipes work in flag units and
 * paint back to front, so the order of their fills decides what stays visible. The Painter clips
 * each shape to one rounded field and converts it to the canvas's own coordinates. DrawPlayerFlag
 * takes the same path but has no table entry, so FlagCodes does not list it.
 */
#include "content/art/flags.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/render/vector_canvas.h"

namespace content {

using namespace engine;
using namespace engine::sdf;
using V = Vector2;

namespace {

// Flags are drawn in flag units: x from 0 to W, y from 0 to 1, on a canvas of 3:2.
constexpr float W = 1.5f;

Color Hex(unsigned rgb, float a = 1) {
    return Color::Rgb(rgb, a);
}

// The flag's field: a rectangle with softly rounded corners.
Sdf Field() {
    // With the centre at (0.75, 0.5) and a half-size of 0.735 by 0.485, the field runs from x
    // 0.015 to 1.485 and y 0.015 to 0.985. The small margin keeps the outline off the canvas
    // border, where its soft edge would be cut. Fill and Finish both use this shape, so colours,
    // gloss and rim share one outline.
    return RoundedBox({W / 2, 0.5f}, {W / 2 - 0.015f, 0.485f}, 0.07f);
}

// Takes two opposite corners and turns them into a centre and a half-size: Box(-1, -1, 0.6, 2)
// becomes centre (-0.2, 0.5), half-size (0.8, 1.5). Pass the smaller x and y first, or the
// half-size turns negative. Callers go well past the flag (-1, W + 1, 2) on the sides that should
// reach the border, and leave the trimming to Fill.
Sdf Box(float x0, float y0, float x1, float y1) {
    return RoundedBox({(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2}, 0);
}

// The drawing tools a recipe gets. Nothing is kept between calls except the canvas, so a later
// fill simply lands on top of the earlier ones.
class Painter {
  public:
    explicit Painter(VectorCanvas& canvas) : canvas_(canvas) {}

    // Fills `shape` (flag units) inside the field.
    void Fill(const Sdf& shape, Color color) {
        // Clipping here lets recipes overshoot the flag freely. The lambda below captures the
        // clipped shape by value, so it does not depend on this local.
        const Sdf clipped = Intersect(shape, Field());
        // Flag units to the canvas's unit square; distances shrink with x so the
        // anti-aliased edge stays one pixel wide.
        canvas_.Fill([clipped](V p) { return clipped({p.x * W, p.y}) / W; }, Paint::Solid(color));
    }
    void Fill(const Sdf& shape, unsigned rgb) { Fill(shape, Hex(rgb)); }

    // The box lies outside the field on all four sides, so only the field's own outline shows as
    // an edge.
    void Background(unsigned rgb) { Fill(Box(-1, -1, W + 1, 2), rgb); }
    // Equal vertical bands, left to right.
    void VBands(std::initializer_list<unsigned> colors) {
        // Three colours give bands 0.5 wide. An empty list paints nothing, because the loop never
        // runs.
        const float w = W / static_cast<float>(colors.size());
        float x = 0;
        for (unsigned c : colors) {
            // The first band starts at -1 so that its left edge falls outside the field. Each band
            // also reaches 0.002 under the next one, which is painted later and covers the excess;
            // without it, two soft edges would meet and let the empty canvas show through. Three
            // colours give -1 to 0.502, 0.5 to 1.002 and 1 to 1.502.
            Fill(Box(x - (x == 0 ? 1 : 0), -1, x + w + 0.002f, 2), c);
            x += w;
        }
    }
    // Horizontal bands, top to bottom, with relative heights (equal without weights).
    void HBands(std::initializer_list<unsigned> colors, std::vector<float> weights = {}) {
        // Weights, when given, need at least one entry per colour, since the loop below indexes
        // them without a check, and their sum must be above zero.
        if (weights.empty()) weights.assign(colors.size(), 1.0f);
        float total = 0;
        for (float w : weights) total += w;
        float y = 0;
        size_t i = 0;
        for (unsigned c : colors) {
            // Only the ratios count: {2, 1, 1} totals 4 and gives heights of 0.5, 0.25 and 0.25.
            const float h = weights[i++] / total;
            // Same overshoot and overlap as in VBands, turned to the vertical.
            Fill(Box(-1, y - (y == 0 ? 1 : 0), W + 1, y + h + 0.002f), c);
            y += h;
        }
    }
    // A Nordic cross: the upright at x = cx, both bars `t` thick.
    void NordicCross(float cx, float t, unsigned rgb) {
        // The level bar is always centred on y = 0.5; only the upright moves. With cx 0.54 and t
        // 0.18 the upright covers x 0.45 to 0.63 and the bar y 0.41 to 0.59.
        Fill(Union(Box(cx - t / 2, -1, cx + t / 2, 2), Box(-1, 0.5f - t / 2, W + 1, 0.5f + t / 2)),
             rgb);
    }
    // The inner radius is fixed at 0.4 of the outer one, so a star of radius 0.3 has its notches
    // at 0.12.
    void Star5(V c, float r, unsigned rgb, float rotation = 0) {
        Fill(Star(c, r, r * 0.4f, 5, rotation), rgb);
    }
    // A crescent opening to the right: a disc with a disc cut out.
    void Crescent(V c, float r, V cut, float cutR, unsigned rgb) {
        // The cut must reach past the disc's edge, or a closed ring is left instead of a crescent.
        // For "tr" the disc ends at x 0.85 and the cut at 0.87, so the right side is open, while
        // the left side is 0.12 thick (0.35 to 0.47).
        Fill(Subtract(Circle(c, r), Circle(cut, cutR)), rgb);
    }

    // The finish every flag gets: a gloss over its upper part and a thin rim.
    void Finish() {
        // Call this once, after all other fills: both layers are translucent and need the finished
        // colours beneath them. It goes to the canvas directly because Fill takes only a solid
        // colour, so it repeats the same unit conversion. The gradient's points are in the
        // canvas's unit square, not flag units.
        const Sdf field = Field();
        canvas_.Fill(
            [field](V p) {
                return field({p.x * W, p.y}) / W;
            },
            Paint::Linear(Hex(0xffffff, 0.26f), Hex(0xffffff, 0.0f), {0.5f, 0.0f}, {0.5f, 0.55f}));
        // Growing by a negative amount shrinks the field, so the difference is a band 0.035 wide
        // just inside the outline, about 2.8 pixels on an image 120 wide.
        const Sdf rim = Subtract(field, Grow(field, -0.035f));
        canvas_.Fill(
            [rim](V p) {
                return rim({p.x * W, p.y}) / W;
            },
            Paint::Solid(Hex(0x1d1530, 0.28f)));
    }

  private:
    // Not owned: the canvas must outlive the Painter.
    VectorCanvas& canvas_;
};

using Recipe = std::function<void(Painter&)>;

// Built on the first call and kept for the whole run. The keys view string literals, so they stay
// valid, and the map's sorting gives FlagCodes its alphabetical order. A recipe must not call
// Finish, since DrawFlag does so after it.
const std::map<std::string_view, Recipe>& Recipes() {
    static const std::map<std::string_view, Recipe> recipes = {
        // ---- bands -------------------------------------------------------------------
        {"fr",
         [](Painter& p) {
             p.VBands({0x2750b8, 0xffffff, 0xe8333c});
         }},
        {"it",
         [](Painter& p) {
             p.VBands({0x1f9a4a, 0xffffff, 0xd8323a});
         }},
        {"ie",
         [](Painter& p) {
             p.VBands({0x23a05a, 0xffffff, 0xff8a2b});
         }},
        {"be",
         [](Painter& p) {
             p.VBands({0x26222a, 0xffd92e, 0xe8333c});
         }},
        {"ro",
         [](Painter& p) {
             p.VBands({0x2750b8, 0xffd23a, 0xd8323a});
         }},
        {"ml",
         [](Painter& p) {
             p.VBands({0x1fa05a, 0xffd23a, 0xe0353a});
         }},
        {"ng",
         [](Painter& p) {
             p.VBands({0x1f9a55, 0xffffff, 0x1f9a55});
         }},
        {"pe",
         [](Painter& p) {
             p.VBands({0xd8323a, 0xffffff, 0xd8323a});
         }},
        {"de",
         [](Painter& p) {
             p.HBands({0x26222a, 0xe0353a, 0xffcc2e});
         }},
        {"nl",
         [](Painter& p) {
             p.HBands({0xd8323a, 0xffffff, 0x2a52a8});
         }},
        {"ru",
         [](Painter& p) {
             p.HBands({0xffffff, 0x2f5fc0, 0xd8323a});
         }},
        {"at",
         [](Painter& p) {
             p.HBands({0xe0353a, 0xffffff, 0xe0353a});
         }},
        {"hu",
         [](Painter& p) {
             p.HBands({0xd8323a, 0xffffff, 0x2f8a4a});
         }},
        {"bg",
         [](Painter& p) {
             p.HBands({0xffffff, 0x1f9a6a, 0xd8323a});
         }},
        {"ee",
         [](Painter& p) {
             p.HBands({0x2f7fd8, 0x26222a, 0xffffff});
         }},
        {"lt",
         [](Painter& p) {
             p.HBands({0xffc82e, 0x1f8a4a, 0xd8323a});
         }},
        {"co",
         [](Painter& p) {
             p.HBands({0xffd23a, 0x2750b8, 0xd8323a}, {2, 1, 1});
         }},
        {"es",
         [](Painter& p) {
             p.HBands({0xd8323a, 0xffc82e, 0xd8323a}, {1, 2, 1});
         }},
        {"ua",
         [](Painter& p) {
             p.HBands({0x2f6fd8, 0xffd23a});
         }},
        {"pl",
         [](Painter& p) {
             p.HBands({0xffffff, 0xe0353a});
         }},
        {"id",
         [](Painter& p) {
             p.HBands({0xe0353a, 0xffffff});
         }},
        {"th",
         [](Painter& p) {
             // The weights total 6, so the middle band runs from 1/3 to 2/3 of the height.
             p.HBands({0xd8323a, 0xffffff, 0x2a3f8f, 0xffffff, 0xd8323a}, {1, 1, 2, 1, 1});
         }},
        {"ar",
         [](Painter& p) {
             p.HBands({0x7ec3f0, 0xffffff, 0x7ec3f0});
             // The larger disc goes first; the smaller one on top leaves it visible as a ring
             // 0.035 wide.
             p.Fill(Circle({W / 2, 0.5f}, 0.1f), 0xf2b82e);
             p.Fill(Circle({W / 2, 0.5f}, 0.065f), 0xffd45a);
         }},
        {"in",
         [](Painter& p) {
             p.HBands({0xff9a3a, 0xffffff, 0x1f9a4a});
             p.Fill(Ring({W / 2, 0.5f}, 0.11f, 0.018f), 0x2a3a8f);
             p.Fill(Circle({W / 2, 0.5f}, 0.03f), 0x2a3a8f);
         }},
        {"mx",
         [](Painter& p) {
             p.VBands({0x1f8a55, 0xffffff, 0xd8323a});
             p.Fill(Circle({W / 2, 0.5f}, 0.12f), 0xb07a3a);
             p.Fill(Circle({W / 2, 0.5f}, 0.07f), 0x6aa84f);
         }},
        {"eg",
         [](Painter& p) {
             p.HBands({0xd8323a, 0xffffff, 0x26222a});
             p.Fill(Circle({W / 2, 0.5f}, 0.09f), 0xd9a22e);
         }},
        {"pt",
         [](Painter& p) {
             p.Background(0xe0353a);
             // The box covers 0.6 of 1.5, two fifths of the width, and the discs below are centred
             // on its right edge. They shrink from 0.2 to 0.08, so each leaves a ring of the one
             // before.
             p.Fill(Box(-1, -1, 0.6f, 2), 0x1f8a4a);
             p.Fill(Circle({0.6f, 0.5f}, 0.2f), 0xffd23a);
             p.Fill(Circle({0.6f, 0.5f}, 0.13f), 0xe0353a);
             p.Fill(Circle({0.6f, 0.5f}, 0.08f), 0xffffff);
         }},
        // ---- discs, stars, crescents --------------------------------------------------
        {"jp",
         [](Painter& p) {
             p.Background(0xffffff);
             p.Fill(Circle({W / 2, 0.5f}, 0.3f), 0xe0303f);
         }},
        {"bd",
         [](Painter& p) {
             p.Background(0x1a8a55);
             p.Fill(Circle({0.68f, 0.5f}, 0.3f), 0xe8333c);
         }},
        {"vn",
         [](Painter& p) {
             p.Background(0xe0353a);
             p.Star5({W / 2, 0.52f}, 0.3f, 0xffd83a);
         }},
        {"cn",
         [](Painter& p) {
             p.Background(0xe0353a);
             p.Star5({0.26f, 0.28f}, 0.16f, 0xffd83a);
             const V small[] = {{0.5f, 0.1f}, {0.6f, 0.22f}, {0.6f, 0.38f}, {0.5f, 0.5f}};
             for (V c : small) p.Star5(c, 0.055f, 0xffd83a, 0.4f);
         }},
        {"tr",
         [](Painter& p) {
             p.Background(0xe0353a);
             p.Crescent({0.6f, 0.5f}, 0.25f, {0.67f, 0.5f}, 0.2f, 0xffffff);
             p.Star5({0.92f, 0.5f}, 0.1f, 0xffffff, 0.3f);
         }},
        {"pk",
         [](Painter& p) {
             p.Background(0x1f6f3a);
             p.Fill(Box(-1, -1, 0.37f, 2), 0xffffff);
             p.Crescent({0.95f, 0.52f}, 0.27f, {1.04f, 0.45f}, 0.23f, 0xffffff);
             p.Star5({1.1f, 0.38f}, 0.08f, 0xffffff, 0.5f);
         }},
        {"ph",
         [](Painter& p) {
             p.HBands({0x2f55c0, 0xe0353a});
             // Two corners lie outside the flag, so at the left border the triangle already fills
             // the full height and no band colour shows there.
             p.Fill(Polygon({{-0.1f, -0.1f}, {0.88f, 0.5f}, {-0.1f, 1.1f}}), 0xffffff);
             p.Fill(Circle({0.28f, 0.5f}, 0.1f), 0xffd23a);
         }},
        {"kr",
         [](Painter& p) {
             p.Background(0xffffff);
             // Two half discs meet along y = 0.5. The two small discs that follow have half the
             // radius (0.12) and sit on that line, each pushing its colour into the other half,
             // which bends the straight joint into an S. They must come after the halves.
             p.Fill(Intersect(Circle({W / 2, 0.5f}, 0.24f), Box(-1, -1, W + 1, 0.5f)), 0xe0353a);
             p.Fill(Intersect(Circle({W / 2, 0.5f}, 0.24f), Box(-1, 0.5f, W + 1, 2)), 0x2f55c0);
             p.Fill(Circle({W / 2 - 0.12f, 0.5f}, 0.12f), 0xe0353a);
             p.Fill(Circle({W / 2 + 0.12f, 0.5f}, 0.12f), 0x2f55c0);
             // Each corner gets three bars, 0.05 apart in y. The tilt test compares "left half"
             // with "upper half": upper left and lower right get -0.6, the other two corners 0.6,
             // so diagonal corners match.
             const V bars[] = {{0.3f, 0.22f}, {1.2f, 0.22f}, {0.3f, 0.78f}, {1.2f, 0.78f}};
             for (V b : bars)
                 for (int i = -1; i <= 1; ++i)
                     p.Fill(RoundedBox({b.x, b.y + i * 0.05f}, {0.09f, 0.015f}, 0,
                                       (b.x < W / 2) == (b.y < 0.5f) ? -0.6f : 0.6f),
                            0x26222a);
         }},
        {"br",
         [](Painter& p) {
             p.Background(0x1fa055);
             p.Fill(Polygon({{W / 2, 0.1f}, {W - 0.12f, 0.5f}, {W / 2, 0.9f}, {0.12f, 0.5f}}),
                    0xffd83a);
             p.Fill(Circle({W / 2, 0.5f}, 0.2f), 0x2a3f9f);
             // The farthest point of the capsule is about 0.193 from the disc's centre, so it
             // stays within the radius of 0.2.
             p.Fill(Capsule({0.58f, 0.46f}, {0.92f, 0.54f}, 0.018f), 0xffffff);
         }},
        {"cl",
         [](Painter& p) {
             p.HBands({0xffffff, 0xe0353a});
             p.Fill(Box(-1, -1, 0.5f, 0.5f), 0x2f4fb0);
             p.Star5({0.25f, 0.26f}, 0.12f, 0xffffff);
         }},
        {"au",
         [](Painter& p) {
             p.Background(0x223d8f);
             p.Star5({0.36f, 0.72f}, 0.14f, 0xffffff);
             const V southern[] = {{1.12f, 0.2f}, {0.95f, 0.45f}, {1.3f, 0.4f}, {1.12f, 0.8f}};
             for (V c : southern) p.Star5(c, 0.07f, 0xffffff);
             p.Star5({1.18f, 0.58f}, 0.035f, 0xffffff);
         }},
        // ---- crosses ----------------------------------------------------------------------
        {"se",
         [](Painter& p) {
             p.Background(0x2f6fc0);
             p.NordicCross(0.54f, 0.18f, 0xffd23a);
         }},
        {"fi",
         [](Painter& p) {
             p.Background(0xffffff);
             p.NordicCross(0.54f, 0.2f, 0x2a55b0);
         }},
        {"dk",
         [](Painter& p) {
             p.Background(0xd8323a);
             p.NordicCross(0.54f, 0.14f, 0xffffff);
         }},
        {"no",
         [](Painter& p) {
             p.Background(0xd8323a);
             // The wide cross goes first; the narrow one leaves 0.06 of it showing on each side.
             // Swapped, the wide cross would hide the narrow one.
             p.NordicCross(0.54f, 0.24f, 0xffffff);
             p.NordicCross(0.54f, 0.12f, 0x24408f);
         }},
        {"is",
         [](Painter& p) {
             p.Background(0x2a55b0);
             p.NordicCross(0.54f, 0.24f, 0xffffff);
             p.NordicCross(0.54f, 0.12f, 0xd8323a);
         }},
        {"ch",
         [](Painter& p) {
             p.Background(0xe0353a);
             p.Fill(Union(Box(W / 2 - 0.07f, 0.2f, W / 2 + 0.07f, 0.8f),
                          Box(W / 2 - 0.3f, 0.43f, W / 2 + 0.3f, 0.57f)),
                    0xffffff);
         }},
        {"gb",
         [](Painter& p) {
             p.Background(0x24408f);
             // The order matters here: wide diagonals, narrow diagonals, then the wide upright
             // cross, which covers the middle of the diagonals, and the narrow cross last.
             p.Fill(Union(Capsule({0, 0}, {W, 1}, 0.1f), Capsule({0, 1}, {W, 0}, 0.1f)), 0xffffff);
             p.Fill(Union(Capsule({0, 0}, {W, 1}, 0.035f), Capsule({0, 1}, {W, 0}, 0.035f)),
                    0xd8323a);
             p.Fill(Union(Box(W / 2 - 0.12f, -1, W / 2 + 0.12f, 2), Box(-1, 0.38f, W + 1, 0.62f)),
                    0xffffff);
             p.Fill(Union(Box(W / 2 - 0.07f, -1, W / 2 + 0.07f, 2), Box(-1, 0.43f, W + 1, 0.57f)),
                    0xd8323a);
         }},
        {"gr",
         [](Painter& p) {
             p.HBands({0x2f6fc0, 0xffffff, 0x2f6fc0, 0xffffff, 0x2f6fc0, 0xffffff, 0x2f6fc0,
                       0xffffff, 0x2f6fc0});
             // The nine bands are 1/9 high each, so 0.556 puts the lower edge of this box on the
             // joint after the fifth. The cross bar, 0.222 to 0.334, lines up with the third band.
             p.Fill(Box(-1, -1, 0.56f, 0.556f), 0x2f6fc0);
             p.Fill(Union(Box(0.225f, -1, 0.335f, 0.556f), Box(-1, 0.222f, 0.56f, 0.334f)),
                    0xffffff);
         }},
        {"us",
         [](Painter& p) {
             p.HBands({0xd8323a, 0xffffff, 0xd8323a, 0xffffff, 0xd8323a, 0xffffff, 0xd8323a,
                       0xffffff, 0xd8323a, 0xffffff, 0xd8323a, 0xffffff, 0xd8323a});
             // With thirteen bands, 0.54 is close to 7/13, so the box ends at the joint after the
             // seventh. The dots stand in for stars: four rows of five, with odd rows shifted by
             // 0.05. The last one reaches x 0.602 and y 0.462, still inside the box.
             p.Fill(Box(-1, -1, 0.62f, 0.54f), 0x2a3f8f);
             for (int row = 0; row < 4; ++row)
                 for (int col = 0; col < 5; ++col)
                     p.Fill(Circle({0.09f + col * 0.11f + (row % 2) * 0.05f, 0.08f + row * 0.12f},
                                   0.022f),
                            0xffffff);
         }},
        {"ca",
         [](Painter& p) {
             p.Background(0xffffff);
             p.Fill(Union(Box(-1, -1, 0.375f, 2), Box(1.125f, -1, W + 1, 2)), 0xe0353a);
             // The leaf, simplified: a spiky star over a short stem.
             p.Fill(Star({W / 2, 0.47f}, 0.26f, 0.13f, 7), 0xe0353a);
             // The stem starts at y 0.6, exactly the star's centre plus its inner radius (0.47 +
             // 0.13), so no gap opens between them.
             p.Fill(Box(W / 2 - 0.02f, 0.6f, W / 2 + 0.02f, 0.82f), 0xe0353a);
         }},
    };
    return recipes;
}

}  // namespace

// Collected once from the table, so a new recipe appears here by itself. The views and the
// returned reference stay valid for the whole run.
const std::vector<std::string_view>& FlagCodes() {
    static const std::vector<std::string_view> codes = [] {
        std::vector<std::string_view> c;
        for (const auto& [code, recipe] : Recipes()) c.push_back(code);
        return c;
    }();
    return codes;
}

// Only builds the name and does not check that the code has a flag: "fr" gives "flags/fr".
std::string FlagSprite(std::string_view code) {
    return "flags/" + std::string(code);
}

Image DrawPlayerFlag(int width) {
    ANTLINE_ASSERT(width >= 12, "DrawPlayerFlag: ask for at least 12 pixels");
    // Multiplying before the integer division matters, as 2 / 3 alone would be 0. The height
    // rounds down: 120 gives 80, 100 gives 66.
    VectorCanvas canvas(width, width * 2 / 3);
    Painter p(canvas);
    p.HBands({0x8fd982, 0x5fb85a}, {3, 1});
    p.Fill(Circle({W / 2, 0.46f}, 0.3f), 0xfff3c0);
    // The ant: head, thorax and abdomen in a row, legs under them.
    for (float dx : {-0.12f, 0.0f, 0.12f})
        p.Fill(Capsule({W / 2 + dx, 0.42f}, {W / 2 + dx * 1.6f, 0.6f}, 0.012f), 0x2b1d16);
    // The body is painted after the legs, and each of its three discs hides the top end of one
    // leg.
    p.Fill(Circle({W / 2 - 0.17f, 0.42f}, 0.06f), 0x2b1d16);
    p.Fill(Circle({W / 2, 0.44f}, 0.07f), 0x2b1d16);
    p.Fill(Circle({W / 2 + 0.19f, 0.46f}, 0.1f), 0x2b1d16);
    p.Finish();
    return canvas.Take();
}

// A width that is too small trips the assertion as a caller's mistake, while an unknown code comes
// back as an ordinary error the caller can handle.
Result<Image> DrawFlag(std::string_view code, int width) {
    ANTLINE_ASSERT(width >= 12, "DrawFlag: ask for at least 12 pixels");
    // The match is exact and case-sensitive, so "FR" is not found. The lookup comes before the
    // canvas, so a miss costs no drawing.
    const auto it = Recipes().find(code);
    if (it == Recipes().end())
        return Status::Error(StatusCode::NotFound, "no flag for \"" + std::string(code) + "\"");
    VectorCanvas canvas(width, width * 2 / 3);
    Painter painter(canvas);
    it->second(painter);
    painter.Finish();
    return canvas.Take();
}

}  // namespace content
