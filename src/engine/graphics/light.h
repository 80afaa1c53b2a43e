#pragma once
// Light: the directional light of a scene, shining along its object's forward (+Z). The
// render system lights every frame with the first enabled Light of the loaded scenes
// (its direction, colour, intensity and shadows) and takes ambient and fog from the
// active RenderSettings; without a Light the RenderSettings' own light is used.
//
// A Light kept inactive (or disabled) does not light anything: scene templates use one
// as a model whose settings are copied onto the live light (EnvironmentSettings).

#include "engine/core/world.h"
#include "engine/render/draw_list_3d.h"

namespace engine {

class Light final : public Component {
  public:
    Color color = Color::Rgb(0xfff4e6);
    float intensity = 0.85f;
    bool shadows = true;
    float shadowStrength = 0.6f;

    // `base` with this light's direction, colour, intensity and shadow settings.
    DirectionalLight Apply(DirectionalLight base) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
