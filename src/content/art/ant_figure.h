#pragma once
// The ant as the game draws it: a six-legged figure built from primitive parts, so that
// hundreds of ants are drawn with three instanced draws: spheres (gaster, thorax, head),
// small low-poly spheres (petiole, eyes, knees) and cylinders (legs and antennae). The
// legs move in a tripod gait driven by a phase, so a figure walks when its phase
// advances with the distance it covers. An ant object shows it through an
// engine::FigureRenderer:
//
//     AntLook look;
//     look.SetBody(palette::kAnt);
//     renderer.figure = std::make_shared<AntFigure>(look);
//
// Dressing an ant (a skin): every part has its own colour in AntLook, and accessories
// (a hat, a backpack, a stripe) are extra parts of their own, riding the body as it
// bobs. Figure space: the origin is on the ground under the middle of the body, +Z
// forward (head), +Y up; part positions and sizes are in body lengths.

#include <vector>

#include "engine/render/figure.h"

namespace content {

// An extra part worn by the ant, drawn with one of the built-in meshes.
struct AntAccessory {
    engine::BuiltinMesh mesh = engine::BuiltinMesh::Sphere;
    engine::Color color{1, 1, 1, 1};
    engine::Vector3 position{0};      // the part's centre, in body lengths
    engine::Vector3 scale{0.1f};      // the mesh's scale in body lengths (sizes in mesh_data.h)
    engine::Vector3 eulerDegrees{0};  // the part's rotation
};

struct AntLook {
    float length = 0.5f;  // head front to gaster tip, world units
    // The body's parts, back to front; the pupils are the dark centres of the eyes.
    engine::Color gaster = engine::Color::Rgb(0x2b2321);
    engine::Color petiole = engine::Color::Rgb(0x2b2321);
    engine::Color thorax = engine::Color::Rgb(0x2b2321);
    engine::Color head = engine::Color::Rgb(0x2b2321);
    engine::Color pupils = engine::Color::Rgb(0x2b2321);
    engine::Color eyes = engine::Color::Rgb(0xffffff);
    engine::Color legs = engine::Color::Rgb(0x3a302c);  // legs and knees
    engine::Color antennae = engine::Color::Rgb(0x3a302c);
    bool drawEyes = true;
    std::vector<AntAccessory> accessories;  // drawn in this order after the ant's own parts
    // Shared material of all parts (the colours above are per instance).
    engine::Material material = [] {
        engine::Material m = engine::Material::Lit(engine::Color{1, 1, 1, 1});
        m.specular = 0.55f;
        m.smoothness = 0.75f;
        m.rim = 0.35f;
        m.castShadows = false;  // a blob shadow under each figure reads better at this size
        return m;
    }();

    // One colour for the whole body (gaster, petiole, thorax, head, pupils).
    void SetBody(engine::Color color);
    // One colour for the legs and the antennae.
    void SetLimbs(engine::Color color);
};

class AntFigure final : public engine::Figure {
  public:
    AntFigure() = default;
    explicit AntFigure(const AntLook& look) : look_(look) {}

    const AntLook& look() const { return look_; }
    void Append(const engine::Matrix4& pose, float phase, engine::FigureParts& out,
                float shadowStrength = 0.45f) const override;
    float PhaseForDistance(float distance) const override;
    const engine::Material& material() const override { return look_.material; }

  private:
    AntLook look_;
};

}  // namespace content
