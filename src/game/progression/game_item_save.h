#pragma once
// GameItemSave: the player's state towards one catalogue, stored as JSON under the
// catalogue's key ("OutfitItem_SAVE_DATA"). Members in this order:
//   current         selected item; empty means the default item
//   owned           owned items in the order acquired
//   newUnlocks      items acquired without being selected (not yet looked at)
//   unlockIndex     reward items handed out so far
//   unlockProgress  progress towards the next reward item, 0 to 1

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_record.h"

namespace game {

struct GameItemSave {
    std::string current;
    std::vector<std::string> owned;
    std::vector<std::string> newUnlocks;
    int32_t unlockIndex = 0;
    float unlockProgress = 0;

    // Reading a stored text (through engine::StoredRecord, which keeps a damaged text
    // aside and names what did not read). The text is the player's and may be damaged by
    // hand or by disk: every member that reads correctly is kept, a bad member keeps its
    // default, and a list keeps every entry that is a string (a bad entry is dropped, never
    // turned into an empty name), so one bad field never loses the owned items. A progress
    // that is not a finite number is bad too. `problems` gets what was dropped.
    static GameItemSave ReadStored(std::string_view text, engine::RecordProblems& problems);
};

ANTLINE_RECORD(GameItemSave, current, owned, newUnlocks, unlockIndex, unlockProgress)

}  // namespace game
