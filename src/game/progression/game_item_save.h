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
#include "engine/storage/stored_record.h"

namespace game {

struct GameItemSave {
    std::string current;
    std::vector<std::string> owned;
    std::vector<std::string> newUnlocks;
    int32_t unlockIndex = 0;
    float unlockProgress = 0;

    // Reading a stored text. The text is the player's and may be damaged by hand or by
    // disk: every member that reads correctly is kept, a bad member keeps its default, and
    // a list keeps every entry that is a string (a bad entry is left out, never kept as an
    // empty name), so one bad field never loses the owned items. `problems` names what
    // was dropped (empty: the text read whole); a text that is not a JSON object gives
    // the empty record and one problem for the whole text.
    static GameItemSave Read(std::string_view text, engine::RecordProblems& problems);
};

ANTLINE_RECORD(GameItemSave, current, owned, newUnlocks, unlockIndex, unlockProgress)

// A catalogue's record under its preference key, kept like every stored record of the
// game (engine/storage/stored_record.h: a damaged text is copied aside, with one warning,
// before anything may write over it), read with GameItemSave::Read.
class StoredGameItem : public engine::StoredRecordBase {
  public:
    using StoredRecordBase::StoredRecordBase;
    // The record, or the empty one when the key is absent (found() is false then).
    GameItemSave Load(engine::PrefStore& prefs);
    engine::Status Save(engine::PrefStore& prefs, const GameItemSave& record);
};

}  // namespace game
