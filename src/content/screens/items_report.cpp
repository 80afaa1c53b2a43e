/*
 * Adds the "items" section to the run report, gathering its values from objects found in the world
 * when the section is written. The skin and arena catalogues go through one template, and the
 * stage and reward scenes are looked up directly. An object that is not found gives null, so the
 * keys stay the same in each report.
 */
#include "content/screens/items_report.h"

#include "engine/core/json_record.h"
#include "engine/platform/run_report.h"
#include "game/progression/arena_item.h"
#include "game/progression/arena_stage.h"
#include "game/progression/outfit_item.h"
#include "game/progression/reward_arena.h"
#include "game/progression/reward_skin.h"

namespace content {

using nlohmann::ordered_json;

namespace {

// Read without Instance(): at the end of a run the catalogues are shutting down, but
// their objects (and records) are still there.
template <class Catalogue>
ordered_json CatalogueState(engine::World& world) {
    const Catalogue* c = world.FindObjectOfType<Catalogue>(true);
    // Null covers two cases: no catalogue object in the world, and a catalogue that has no record.
    const game::GameItemSave* record = c ? c->Record() : nullptr;
    if (!record) return nullptr;
    return engine::JsonRecord::ToValue(*record);
}

}  // namespace

void RegisterItemsReport(engine::World& world) {
    engine::RunReport::Of(world).Register("items", [](engine::World& world) -> ordered_json {
        ordered_json items;
        items["skins"] = CatalogueState<game::OutfitItem>(world);
        items["arenas"] = CatalogueState<game::ArenaItem>(world);
        const game::ArenaStage* stage = world.FindObjectOfType<game::ArenaStage>(true);
        items["arena"] = stage ? ordered_json(stage->Arena()) : ordered_json(nullptr);
        const game::RewardSkin* skin = world.FindObjectOfType<game::RewardSkin>(true);
        const game::RewardArena* arena = world.FindObjectOfType<game::RewardArena>(true);
        // Both keys are written even when no reward scene is open.
        items["offered"] = {
            {"skin", skin ? ordered_json(skin->skinInProgress) : ordered_json(nullptr)},
            {"arena", arena ? ordered_json(arena->arenaInProgress) : ordered_json(nullptr)}};
        return items;
    });
}

}  // namespace content
