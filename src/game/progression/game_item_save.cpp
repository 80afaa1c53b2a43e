#include "game/progression/game_item_save.h"

#include <cmath>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// The shared reader keeps a list's bad entry as an empty name in its place; a catalogue
// would then own, select or count "". Only the entries that are strings are kept.
void KeepStringEntries(const Json& object, const char* name, std::vector<std::string>& out) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_array()) return;
    out.clear();
    for (const Json& entry : *it)
        if (entry.is_string()) out.push_back(entry.get<std::string>());
}

}  // namespace

GameItemSave GameItemSave::Read(std::string_view text, engine::RecordProblems& problems) {
    GameItemSave record = engine::JsonRecord::FromJsonPartly<GameItemSave>(text, problems);
    if (!problems.empty()) {
        if (engine::Result<Json> json = engine::JsonRecord::Parse(text);
            json && json->is_object()) {
            KeepStringEntries(*json, "owned", record.owned);
            KeepStringEntries(*json, "newUnlocks", record.newUnlocks);
        }
    }
    // The serialiser reads null as NaN; progress is a fraction, so anything else is bad.
    if (!std::isfinite(record.unlockProgress)) {
        problems.push_back({"unlockProgress", "not a finite number"});
        record.unlockProgress = 0;
    }
    return record;
}

GameItemSave StoredGameItem::Load(engine::PrefStore& prefs) {
    std::optional<std::string> text = BeginLoad(prefs);
    if (!text) return {};
    GameItemSave record = GameItemSave::Read(*text, problems_);
    if (!problems_.empty()) EndLoad(prefs, *text);
    return record;
}

engine::Status StoredGameItem::Save(engine::PrefStore& prefs, const GameItemSave& record) {
    return Write(prefs, engine::JsonRecord::ToJson(record));
}

}  // namespace game
