#pragma once
// ArenaItem: the arena catalogue (asset "ArenaItem", record "ArenaItem_SAVE_DATA"). An
// arena is the look of a level (floor, rim, backdrop, fog and light); the level builder
// asks RandomOwnedItem(LastArena()) at each level load and records it with Play().
//
// Two plain preference strings live beside the record and neither initialise the
// catalogue nor touch its record:
//   "LastArenaKey"    the arena last played (Play)
//   "NewestArenaKey"  the arena most recently offered and not yet played (OnNewItem,
//                     SetNewestItem); Play clears it

#include <string>

#include "game/progression/game_item.h"

namespace game {

class ArenaItem : public GameItem<ArenaItem> {
  public:
    enum class ArenaSaveKey { LastArenaKey = 0, NewestArenaKey = 1 };
    static const char* KeyName(ArenaSaveKey key);

    // The object template templateFolder/levelName, or nullptr (no asset, no template).
    engine::GameObject* GetLevelTemplate(const std::string& levelName);
    std::string LastArena() const;
    std::string NewestItem() const;
    void SetNewestItem(const std::string& itemName);
    void OnNewItem(const std::string& itemName);
    // NewestItem when not empty (owned or not, even when it equals notInclude); else one
    // owned arena other than notInclude drawn uniformly; else DefaultItem().
    std::string RandomOwnedItem(const std::string& notInclude);
    // Records the arena played and clears NewestItem.
    void Play(const std::string& arenaName);
};

}  // namespace game
