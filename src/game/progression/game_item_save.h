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

    // Reading a stored text. The text is the player's and may be damaged by hand or by
    // disk: every member that reads correctly is kept, a bad member keeps its default, and
    // a list keeps every entry that is a string, so one bad field never loses the owned
    // items. `problems` names what was dropped ("member 'unlockIndex': ..."); `parsed` is
    // false when the text is not a JSON object at all (nothing could be kept).
    struct ReadResult;
    static ReadResult Read(std::string_view text);
};

ANTLINE_RECORD(GameItemSave, current, owned, newUnlocks, unlockIndex, unlockProgress)

struct GameItemSave::ReadResult {
    GameItemSave record;
    bool parsed = false;
    std::vector<std::string> problems;
};

}  // namespace game
