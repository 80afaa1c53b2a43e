#include "game/progression/game_item_save.h"

#include <cmath>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// One member through the record serialiser (its type checks and ranges), alone, so that
// its failure touches nothing else.
template <class T>
void ReadMember(const Json& object, const char* name, T GameItemSave::*member, GameItemSave& out,
                std::vector<std::string>& problems) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    Json one = Json::object();
    one[name] = *it;
    GameItemSave probe;
    if (engine::Status s = engine::JsonRecord::ReadInto(one, probe); !s) {
        problems.push_back(s.message());
        return;
    }
    out.*member = probe.*member;
}

void ReadNames(const Json& object, const char* name, std::vector<std::string>& out,
               std::vector<std::string>& problems) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    if (!it->is_array()) {
        problems.push_back(std::string("member '") + name + "': expected an array, found " +
                           it->type_name());
        return;
    }
    out.clear();
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& entry = (*it)[i];
        if (entry.is_string()) {
            out.push_back(entry.get<std::string>());
        } else {
            problems.push_back(std::string("member '") + name + "[" + std::to_string(i) +
                               "]': expected a string, found " + entry.type_name());
        }
    }
}

}  // namespace

GameItemSave::ReadResult GameItemSave::Read(std::string_view text) {
    ReadResult result;
    engine::Result<Json> json = engine::JsonRecord::Parse(text);
    if (!json) {
        result.problems.push_back(json.status().message());
        return result;
    }
    if (!json->is_object()) {
        result.problems.push_back(std::string("expected an object, found ") + json->type_name());
        return result;
    }
    result.parsed = true;
    GameItemSave& r = result.record;
    ReadMember(*json, "current", &GameItemSave::current, r, result.problems);
    ReadNames(*json, "owned", r.owned, result.problems);
    ReadNames(*json, "newUnlocks", r.newUnlocks, result.problems);
    ReadMember(*json, "unlockIndex", &GameItemSave::unlockIndex, r, result.problems);
    ReadMember(*json, "unlockProgress", &GameItemSave::unlockProgress, r, result.problems);
    // The serialiser reads null as NaN; progress is a fraction, so anything else is bad.
    if (!std::isfinite(r.unlockProgress)) {
        result.problems.push_back("member 'unlockProgress': not a finite number");
        r.unlockProgress = 0;
    }
    return result;
}

}  // namespace game
