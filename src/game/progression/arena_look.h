#pragma once
// ArenaLook: the look an arena gives the level it is played in. Before its first frame
// it recolours every ArenaPart of the loaded scenes (the floor with its tile texture, the
// edge, the blocks and their tops, the holes' rims), paints the main camera's sky and
// sets the scene's light and ambient (the first active engine::RenderSettings). The fog
// and the sun are the arena's EnvironmentSettings on the same object: its fog at the
// first frame, and its model light copied here onto the scene's sun (an engine::Light),
// when both are there. Its object's other children are the arena's scenery (props
// around the floor) and stay as they are.

#include <string>

#include "engine/core/component.h"
#include "engine/render/draw_list_3d.h"

namespace game {

class ArenaLook : public engine::Component {
  public:
    engine::Color floor = engine::Color::Rgb(0xf3d9a4);
    std::string floorTexture = "floor_tiles";  // a sprite tinted by `floor`; "" for none
    engine::Color edge = engine::Color::Rgb(0xd9b677);
    engine::Color block = engine::Color::Rgb(0x7cc474);
    engine::Color blockTop = engine::Color::Rgb(0x98d98c);
    engine::Color holeRim = engine::Color::Rgb(0xc79a6a);
    engine::Color skyTop = engine::Color::Rgb(0x9fd6ee);
    engine::Color skyBottom = engine::Color::Rgb(0xfbeed3);
    engine::DirectionalLight light;
    engine::Ambient ambient;

    // Applies the look to the loaded scenes now.
    void Apply();
    void Start() override;
};

}  // namespace game
