// Records the game stores under preference keys: the player's record through the shared
// partial reader, and the item catalogues' save record.
#include <cmath>

#include "engine/core/log.h"
#include "engine/storage/memory_pref_store.h"
#include "engine/storage/stored_record.h"
#include "fuzz_target.h"
#include "game/core/profile.h"
#include "game/progression/game_item_save.h"

ANTLINE_FUZZ_TARGET(stored_records) {
    // One capture per input, not a static one: the corpus replay runs inside the test
    // program, and a capture that outlived it would mute every later test's stderr.
    engine::LogCapture quiet(engine::LogCapture::Stderr::Silence);
    engine::Log::Clear();
    const std::string_view text = antline_fuzz::Text(data, size);

    engine::MemoryPrefStore prefs;
    (void)prefs.SetString(game::Profile::SAVE_NAME, text);
    engine::StoredRecord<game::UserData> stored{game::Profile::SAVE_NAME};
    const game::UserData user = stored.Load(prefs);
    // Whatever was read is saved so that it reads back whole and the same, and a text
    // that did not read whole was kept aside first, byte for byte.
    ANTLINE_FUZZ_CHECK(stored.Save(prefs, user).ok());
    if (!stored.problems().empty()) {
        ANTLINE_FUZZ_CHECK(prefs.GetString(stored.asideKey()) == text);
    }
    engine::StoredRecord<game::UserData> again{game::Profile::SAVE_NAME};
    const game::UserData back = again.Load(prefs);
    ANTLINE_FUZZ_CHECK(again.problems().empty());
    ANTLINE_FUZZ_CHECK(engine::JsonRecord::ToJson(back) == engine::JsonRecord::ToJson(user));

    // The catalogues' record, through its own reading rules, under the same guarantees.
    (void)prefs.SetString("OutfitItem_SAVE_DATA", text);
    engine::StoredRecord<game::GameItemSave> catalogue{"OutfitItem_SAVE_DATA"};
    const game::GameItemSave items = catalogue.Load(prefs);
    ANTLINE_FUZZ_CHECK(std::isfinite(items.unlockProgress));
    ANTLINE_FUZZ_CHECK(catalogue.Save(prefs, items).ok());
    if (!catalogue.problems().empty()) {
        ANTLINE_FUZZ_CHECK(prefs.GetString(catalogue.asideKey()) == text);
    }
    engine::StoredRecord<game::GameItemSave> catalogueAgain{"OutfitItem_SAVE_DATA"};
    const game::GameItemSave itemsBack = catalogueAgain.Load(prefs);
    ANTLINE_FUZZ_CHECK(catalogueAgain.problems().empty());
    ANTLINE_FUZZ_CHECK(engine::JsonRecord::ToJson(itemsBack) == engine::JsonRecord::ToJson(items));
    return 0;
}
