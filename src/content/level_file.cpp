/*
 * Reads the level files and the order file into one list of checked records. LoadAllLevels parses
 * each level file by itself into a map keyed by id, then walks the order and moves the designs
 * from the map into the list, so what is left in the map is what the order does not mention. The
 * first error ends the load, and the caller gets either the complete list or a status. Entries
 * that the folder listing skipped only cause a warning.
 */
#include "content/level_file.h"

#include <algorithm>
#include <map>

#include "content/level_reader.h"
#include "content/level_sections.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/storage/asset_store.h"

namespace content {

using nlohmann::json;

namespace {

engine::Status Broken(const std::string& path, const std::string& what) {
    return engine::Status::Error(engine::StatusCode::Invalid, path + ": " + what);
}

// The ids of order.json, in play order.
engine::Result<std::vector<std::string>> ReadOrder(const engine::AssetStore& assets) {
    const std::string path = std::string("assets/") + LEVEL_ORDER;
    auto text = assets.ReadText(LEVEL_ORDER);
    if (!text) return Broken(path, text.status().message());
    auto doc = engine::ParseJson(*text, path);
    if (!doc) return doc.status();
    LevelReader r(path);
    if (!doc->is_object()) return Broken(path, "must be a JSON object");
    r.OnlyKnown(*doc, "", {"format", "levels"});
    int format = 0;
    r.WholeNumber(*doc, "format", "format", format, 1, LEVEL_FORMAT, true);
    std::vector<std::string> ids;
    if (const json* levels = r.Array(*doc, "levels", "levels", true, 10000)) {
        // Ends at the first bad entry. Repeats are refused here because LoadAllLevels takes each
        // design out of its map once: a second mention would find nothing and be reported as a
        // missing file.
        for (size_t i = 0; i < levels->size() && !r.failed(); ++i) {
            const json& id = (*levels)[i];
            const std::string field = "levels[" + std::to_string(i) + "]";
            if (!id.is_string() || id.get<std::string>().empty()) {
                r.Fail(field, "must be a level id");
            } else if (std::find(ids.begin(), ids.end(), id.get<std::string>()) != ids.end()) {
                r.Fail(field, "lists '" + id.get<std::string>() + "' a second time");
            } else {
                ids.push_back(id.get<std::string>());
            }
        }
    }
    if (r.failed()) return r.status();
    return ids;
}

}  // namespace

// Builds one record from text alone, without looking at the order, so `number` keeps its default
// of 0 until LoadAllLevels sets it.
engine::Result<LevelDesign> ParseLevel(const std::string& path, const std::string& text) {
    engine::Result<json> parsed = engine::ParseJson(text, path);
    if (!parsed) return parsed.status();
    const json& doc = *parsed;
    if (!doc.is_object()) return Broken(path, "must be a JSON object");
    LevelReader r(path);
    LevelDesign s;
    s.path = path;
    r.OnlyKnown(doc, "",
                {"format", "id", "title", "needsDrawing", "generateCollider", "floor", "exit",
                 "food", "holes", "obstacles", "spikes", "hazards", "key", "guide", "winWithin",
                 "par", "solution"});
    // The readers share one LevelReader and are all called, whatever an earlier one found; its
    // failure state is looked at once, after the last of them.
    for (auto read : {ReadHeader, ReadFloor, ReadExit, ReadFood, ReadHoles, ReadObstacles,
                      ReadSpikes, ReadHazards, ReadKey, ReadGuide, ReadSolution})
        read(r, doc, s);
    if (r.failed()) return r.status();
    // A level without a guide borrows the first stroke of its solution. This needs the solution to
    // be read already, and comes before the placement check so that the check gets the completed
    // record.
    if (s.guide.empty()) s.guide = FirstStroke(s.solution);
    CheckPlacement(r, s);
    if (r.failed()) return r.status();
    return s;
}

engine::Result<std::vector<LevelDesign>> LoadAllLevels(const engine::AssetStore& assets) {
    std::vector<engine::AssetStore::Skipped> skipped;
    auto files = assets.List(LEVELS_FOLDER, &skipped);
    if (!files) return files.status();
    for (const auto& entry : skipped)
        engine::Log::Warning("assets/" + std::string(LEVELS_FOLDER) + "/" + entry.name + ": " +
                             entry.why + ", not read as a level");

    // Every file is read and checked on its own first, so that a broken file is named
    // whatever the order says.
    std::map<std::string, LevelDesign> byId;
    // Cuts the folder and the slash off the order file's path, leaving the bare name that the
    // listing gives. This relies on LEVEL_ORDER starting with LEVELS_FOLDER and one separator.
    const std::string order =
        std::string(LEVEL_ORDER).substr(std::string(LEVELS_FOLDER).size() + 1);
    for (const std::string& name : *files) {
        // The order file shares the folder with the levels and must not be parsed as one. The
        // length test has to precede the substr: for a shorter name size() - 5 would wrap round
        // and substr would throw.
        if (name == order || name.size() < 5 || name.substr(name.size() - 5) != ".json") continue;
        const std::string path = "assets/" + std::string(LEVELS_FOLDER) + "/" + name;
        auto text = assets.ReadText(std::string(LEVELS_FOLDER) + "/" + name);
        if (!text)
            return engine::Status::Error(engine::StatusCode::IoError,
                                         path + ": " + text.status().message());
        auto design = ParseLevel(path, *text);
        if (!design) return design.status();
        // Tying the id to the file's name also keeps ids unique, since two files in one folder
        // can't share a name. The emplace below therefore drops no design.
        if (design->id + ".json" != name)
            return Broken(path, "field 'id': '" + design->id + "' must be the file's name (" +
                                    design->id + ".json)");
        byId.emplace(design->id, std::move(*design));
    }

    auto ids = ReadOrder(assets);
    if (!ids) return ids.status();
    std::vector<LevelDesign> levels;
    for (const std::string& id : *ids) {
        auto it = byId.find(id);
        if (it == byId.end())
            return Broken(std::string("assets/") + LEVEL_ORDER,
                          "lists '" + id + "', but there is no level file " + id + ".json");
        // Counted before the push, so the first level gets 1. RegisterLevels uses this number in
        // the template's name.
        it->second.number = static_cast<int>(levels.size()) + 1;
        levels.push_back(std::move(it->second));
        // Erasing what has been listed leaves only the unlisted files for the check below.
        byId.erase(it);
    }
    // The map is sorted by id, so with several unlisted files the alphabetically first one is
    // named.
    if (!byId.empty())
        return Broken(byId.begin()->second.path, "is not in the level order (add '" +
                                                     byId.begin()->first + "' to assets/" +
                                                     LEVEL_ORDER + ")");
    // Reached only when the order lists nothing and the folder holds no level: an empty order with
    // files present has already failed above.
    if (levels.empty())
        return engine::Status::Error(engine::StatusCode::NotFound, "assets/levels: no level files");
    return levels;
}

}  // namespace content
