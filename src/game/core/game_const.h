#pragma once
// GameConst: the physics layers shared by content and code, from the "GameConst" data
// asset (assets/GameConst.json). A missing or unreadable asset gives both layers 0.
// Start-up checks the shipped asset (Load) and refuses to run on a broken one.

#include <cstdint>

#include "engine/core/status.h"

namespace engine {
class AssetStore;
}

namespace game {

struct GameConst {
    int32_t characterLayer = 0;  // layer of the ants
    int32_t UILayer = 0;         // layer of 3D previews shown in the interface

    // The held asset, loaded from the resource store on first use.
    static const GameConst& Data();
    // Reads the asset from `assets`: NotFound when it is missing, Invalid naming the
    // member (or the parse position) when it does not read as the record.
    static engine::Result<GameConst> Load(const engine::AssetStore& assets);
};

}  // namespace game
