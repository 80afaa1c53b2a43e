#pragma once
// OutfitItem: the skin catalogue (asset "OutfitItem", record "OutfitItem_SAVE_DATA").
// The selected skin dresses every ant of a level; the shop sells and selects skins.

#include "game/progression/game_item.h"

namespace game {

class OutfitItem : public GameItem<OutfitItem> {};

}  // namespace game
