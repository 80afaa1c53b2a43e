#pragma once
// A six-legged walker (an ant) built from primitive parts, so that hundreds of them are
// drawn with three instanced draws: spheres (gaster, thorax, head), small low-poly
// spheres (petiole, eyes, knees) and cylinders (legs and antennae). The legs move in a tripod gait
// driven by a phase, so a figure walks when its phase advances with the distance it covers.
//
//     InsectFigure figure;                  // look and size
//     InsectInstances parts;
//     for (ant : ants) figure.Append(ant.pose, ant.phase, parts);
//     figure.Draw(parts, list, renderer);   // or push parts.spheres / parts.limbs yourself
//
// Figure space: the origin is on the ground under the middle of the body, +Z forward
// (head), +Y up, lengths in world units via `length`.

#include <vector>

#include "engine/render/draw_list_3d.h"

namespace engine {

class Renderer;

struct InsectLook {
    float length = 0.5f;                // head front to gaster tip, world units
    Color body = Color::Rgb(0x2b2321);  // gaster, thorax, head
    Color legs = Color::Rgb(0x3a302c);
    Color eyes = Color::Rgb(0xffffff);
    bool drawEyes = true;
    // Shared material of all parts (the colours above are per instance).
    Material material = [] {
        Material m = Material::Lit(Color{1, 1, 1, 1});
        m.specular = 0.55f;
        m.smoothness = 0.75f;
        m.rim = 0.35f;
        m.castShadows = false;  // a blob shadow under each figure reads better at this size
        return m;
    }();
};

struct InsectInstances {
    std::vector<Instance> spheres;  // for BuiltinMesh::Sphere
    std::vector<Instance> beads;    // for BuiltinMesh::LowSphere
    std::vector<Instance> limbs;    // for BuiltinMesh::Cylinder
    std::vector<BlobShadow> shadows;
    void Clear();
};

class InsectFigure {
  public:
    InsectFigure() = default;
    explicit InsectFigure(const InsectLook& look) : look_(look) {}

    const InsectLook& look() const { return look_; }
    // Appends one figure at `pose` (figure space to world, may scale) with the gait at
    // `phase` radians (one full stride per 2π). Adds a blob shadow of `shadowStrength`
    // (0 for none) under it.
    void Append(const Matrix4& pose, float phase, InsectInstances& out,
                float shadowStrength = 0.45f) const;
    // Gait phase advance for `distance` world units walked, for figures of this length.
    float PhaseForDistance(float distance) const;
    // Adds the parts as three instanced batches with the look's material, and their blob
    // shadows, to `list`.
    void Draw(const InsectInstances& parts, DrawList3D& list, const Renderer& renderer) const;

  private:
    InsectLook look_;
};

}  // namespace engine
