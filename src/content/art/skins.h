#pragma once
// The skins: each is an ant look (content/art/ant_figure.h) with its name, the name the
// skin catalogue lists (assets/OutfitItem.json) and its template and preview image
// carry. The first is the plain ant every new player owns.
//
//   classic    the chocolate-brown ant
//   ember      fire red with a flame on its back
//   leafy      leaf green under a leaf hat
//   bumble     a striped bee with little wings
//   ladybug    red wing cases with black spots
//   gentleman  a black top hat with a red band
//   knight     a silver helmet with a red plume
//   royal      purple, a gold crown and a red cape
//   explorer   a backpack with a bedroll and a safari hat
//   frost      icy blue, a bobble hat and a red scarf
//   robo       steel plates, glowing eyes, bulbs on its antennae
//   party      pink, a party hat with a bobble
//
// Template "Skins/<name>": a root named after the skin with one child "Model", the
// walking figure (an engine::FigureRenderer showing the look), which walks on the spot
// wherever it is shown on its own (the shop's and the reward's previews). Ants in a
// level wear the selected skin's figure (game::AntOutfit).

#include <string>
#include <vector>

#include "content/art/ant_figure.h"
#include "engine/core/world.h"

namespace content {

struct SkinDesign {
    std::string name;
    AntLook look;
};

// Length of every ant, in the level and in the skins, world units.
inline constexpr float ANT_LENGTH = 0.42f;

// Every skin, in catalogue order.
const std::vector<SkinDesign>& Skins();
// The plain ant's look (the first skin's).
const AntLook& ClassicAntLook();

// Registers the template "Skins/<name>" of every skin.
void RegisterSkins(engine::World& world);

}  // namespace content
