#pragma once
// GameConst: the physics layers shared by content and code, from the "GameConst" data
// asset (assets/GameConst.json). A missing or unreadable asset gives both layers 0.

#include <cstdint>

namespace game {

struct GameConst {
    int32_t characterLayer = 0;  // layer of the ants
    int32_t UILayer = 0;         // layer of 3D previews shown in the interface

    // The held asset, loaded from the resource store on first use.
    static const GameConst& Data();
};

}  // namespace game
