/*
 * Picks, records and builds the level's arena once, on waking.
 */
#include "game/progression/arena_stage.h"

#include "engine/core/world.h"
#include "game/progression/arena_item.h"

namespace game {

void ArenaStage::Awake() {
    ArenaItem* arenas = ArenaItem::Instance();
    if (!arenas) return;
    arena_ = arenas->RandomOwnedItem(arenas->LastArena());
    // Play overwrites LastArena and clears NewestItem, both read by the pick above, so it must
    // follow.
    arenas->Play(arena_);
    if (engine::GameObject* look = arenas->GetTemplate(arena_))
        world().Instantiate(*look, &transform()).SetName(arena_);
}

}  // namespace game
