/*
 * Turns a stored JSON text into a GameItemSave, salvaging what reads. The plain members go through
 * the serialiser on a copy without the two lists, and the lists are then read entry by entry from
 * the original. Problems are gathered in the caller's list; only a text that does not parse ends
 * the read early.
 */
#include "game/progression/game_item_save.h"

#include <cmath>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

void ReadNames(const Json& object, const char* name, std::vector<std::string>& out,
               engine::RecordProblems& problems) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    if (!it->is_array()) {
        problems.push_back({name, std::string("expected an array, found ") + it->type_name()});
        return;
    }
    // Cleared only once an array is certain, so a missing or mistyped member leaves the list as it
    // was. The array ["a", 5, "b"] under owned gives a and b, and a problem named owned[1].
    out.clear();
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& entry = (*it)[i];
        if (entry.is_string()) {
            out.push_back(entry.get<std::string>());
        } else {
            problems.push_back({std::string(name) + "[" + std::to_string(i) + "]",
                                std::string("expected a string, found ") + entry.type_name()});
        }
    }
}

}  // namespace

GameItemSave GameItemSave::ReadStored(std::string_view text, engine::RecordProblems& problems) {
    GameItemSave record;
    engine::Result<Json> json = engine::JsonRecord::Parse(text);
    if (!json) {
        problems.push_back({{}, json.status().message()});
        return record;
    }
    // The lists by their own rule, everything else through the serialiser's partial read.
    Json rest = *json;
    if (rest.is_object()) {
        rest.erase("owned");
        rest.erase("newUnlocks");
    }
    engine::JsonRecord::ReadPartly(rest, record, problems);
    if (json->is_object()) {
        ReadNames(*json, "owned", record.owned, problems);
        ReadNames(*json, "newUnlocks", record.newUnlocks, problems);
    }
    // The serialiser reads null as NaN; progress is a fraction, so anything else is bad.
    if (!std::isfinite(record.unlockProgress)) {
        problems.push_back({"unlockProgress", "not a finite number"});
        record.unlockProgress = 0;
    }
    return record;
}

}  // namespace game
