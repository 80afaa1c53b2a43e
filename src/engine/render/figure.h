#pragma once
// Figure: art built from many small parts drawn with the built-in meshes (an ant is a
// dozen spheres and cylinders), shared by every object that shows it, so that hundreds
// of copies cost a few instanced draws. The engine holds only the means: a figure
// appends its parts for one pose into FigureParts, grouped by built-in mesh, and
// FigureParts draws each group as one instanced draw with the figure's material. What a
// figure looks like belongs to the game (content/art/).
//
//     FigureParts parts;
//     for (each object) figure.Append(pose, phase, parts, shadowStrength);
//     parts.Draw(figure.material(), list, renderer);
//
// Figure space: the origin is on the ground under the figure's middle, +Z forward,
// +Y up.

#include <deque>
#include <utility>
#include <vector>

#include "engine/render/draw_list_3d.h"
#include "engine/render/renderer.h"

namespace engine {

class FigureParts {
  public:
    // The instances of built-in mesh `mesh`; a group is made on first use and groups
    // draw in the order they were first used. The reference stays valid while other
    // groups are made.
    std::vector<Instance>& Of(BuiltinMesh mesh);
    // The group of `mesh`, or nullptr when it was never used.
    const std::vector<Instance>* Find(BuiltinMesh mesh) const;
    std::vector<BlobShadow> shadows;

    // Empties every group, keeping its storage (and its place in the draw order).
    void Clear();
    bool empty() const;
    // One instanced draw per non-empty group, all with `material`, and the blob shadows.
    void Draw(const Material& material, DrawList3D& list, const Renderer& renderer) const;

  private:
    std::deque<std::pair<BuiltinMesh, std::vector<Instance>>> groups_;
};

class Figure {
  public:
    virtual ~Figure() = default;
    // Appends one figure at `pose` (figure space to world, may scale) with its gait at
    // `phase` radians (one full stride per 2π), and a blob shadow of `shadowStrength`
    // under it (0: none).
    virtual void Append(const Matrix4& pose, float phase, FigureParts& out,
                        float shadowStrength) const = 0;
    // Gait phase advance for `distance` world units walked.
    virtual float PhaseForDistance(float distance) const = 0;
    // The material every part is drawn with (colours are per instance).
    virtual const Material& material() const = 0;
};

}  // namespace engine
