#pragma once
// A small CPU painter for icons: shapes given as signed distance functions, filled with
// anti-aliased edges and composited "over" into an RGBA image. Coordinates are unit
// square coordinates: (0, 0) top-left, (1, 1) bottom-right of the image, so an icon
// drawn once looks the same at every size.

#include <functional>

#include "engine/math/math.h"
#include "engine/render/image.h"

namespace engine {

// Signed distance in unit coordinates: negative inside, positive outside.
using Sdf = std::function<float(Vector2)>;

struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color a{1, 1, 1, 1};  // Solid colour; gradient colour at `from`
    Color b{1, 1, 1, 1};  // gradient colour at `to` (Linear) or at `radius` (Radial)
    Vector2 from{0, 0};
    Vector2 to{0, 1};
    float radius = 0.5f;

    static Paint Solid(Color c) { return {Kind::Solid, c, c}; }
    static Paint Linear(Color a, Color b, Vector2 from, Vector2 to) {
        return {Kind::Linear, a, b, from, to};
    }
    static Paint Radial(Color a, Color b, Vector2 centre, float radius) {
        return {Kind::Radial, a, b, centre, centre, radius};
    }
    Color At(Vector2 p) const;
};

class VectorCanvas {
  public:
    explicit VectorCanvas(int size) : VectorCanvas(size, size) {}
    VectorCanvas(int width, int height);

    // Fills where sdf < 0, with a one-pixel soft edge. `softness` (unit coordinates)
    // widens the edge into a blur, for glows and shadows.
    void Fill(const Sdf& shape, const Paint& paint, float softness = 0);
    const Image& image() const { return image_; }
    Image Take() { return std::move(image_); }

  private:
    Image image_;
};

// Shape helpers (unit coordinates).
namespace sdf {
Sdf Circle(Vector2 centre, float radius);
Sdf Ring(Vector2 centre, float radius, float halfWidth);
Sdf RoundedBox(Vector2 centre, Vector2 half, float radius, float rotation = 0);
Sdf Capsule(Vector2 a, Vector2 b, float radius);
// A convex or concave polygon, edges in order.
Sdf Polygon(std::vector<Vector2> points);
Sdf Star(Vector2 centre, float outer, float inner, int points, float rotation = 0);
Sdf Union(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);  // a without b
Sdf Grow(Sdf a, float by);   // positive: fatter (for outlines)
}  // namespace sdf

}  // namespace engine
