#pragma once
// AntOutfit: dresses its ant in the selected skin. When the ant comes into being it
// takes the walking figure of the skin catalogue's current item (the figure of the first
// engine::FigureRenderer in the skin's template) for its own FigureRenderer. A skin
// without a template or without a figure leaves the ant as it was built.

#include "engine/core/component.h"

namespace game {

class AntOutfit : public engine::Component {
  public:
    void Awake() override;
};

}  // namespace game
