/*
 * Hands the run report a set of named functions, each of which turns live game state into JSON
 * when the report calls it. They capture nothing: they find their objects through the world they
 * are given or read static game state, so a section shows the moment of the call, not of
 * registration. A missing source gives null, an empty value or an absent key, depending on the
 * section, and readers of the report must allow for all three. ordered_json keeps the keys in the
 * order they are written.
 */
#include "content/report_sections.h"

#include "engine/core/json_record.h"
#include "engine/nav/nav_surface.h"
#include "engine/platform/run_report.h"
#include "engine/ui/text.h"
#include "game/core/loading_panel.h"
#include "game/core/profile.h"
#include "game/core/scene_master.h"
#include "game/level/ant.h"
#include "game/level/fever.h"
#include "game/level/food.h"
#include "game/level/free_draw.h"
#include "game/level/gameplay.h"
#include "game/ui/global_coin.h"
#include "game/ui/level_bar.h"
#include "game/ui/level_ui.h"

namespace content {

using nlohmann::ordered_json;

namespace {

// Null means there is no label, which keeps it distinct from a label whose text is empty.
ordered_json TextOf(const engine::Ref<engine::Text>& text) {
    if (const engine::Text* t = text.Get()) return t->text;
    return nullptr;
}

}  // namespace

void RegisterReportSections() {
    // Read without Instance(): at the end of a run the services are shutting down, but
    // their objects (and the record) are still there.
    engine::RunReport::Register("profile", [](engine::World& world) -> ordered_json {
        // Passing true takes in inactive objects too.
        game::Profile* p = world.FindObjectOfType<game::Profile>(true);
        if (!p) return nullptr;
        return engine::JsonRecord::ToValue(p->data);
    });
    engine::RunReport::Register("settings", [](engine::World&) -> ordered_json {
        const game::UserSettings s;  // stateless: every value comes from the store
        return {{"MusicOn", s.MusicOn()},
                {"SoundOn", s.SoundOn()},
                {"VibrateOn", s.VibrateOn()},
                {"LevelListPosition", s.LevelListPosition()}};
    });
    engine::RunReport::Register("level", [](engine::World& world) -> ordered_json {
        // With no Gameplay instance the whole section is null, not an object of zeros.
        game::Gameplay* gp = game::Gameplay::Instance;
        if (!gp) return nullptr;
        ordered_json level;
        level["state"] = game::GameStateName(gp->State());
        level["number"] = gp->playedLevelNumber();
        level["template"] = gp->level() ? gp->level()->file : "";
        game::Food* food = gp->food();
        level["pieces"] = food ? food->Pieces().size() : 0;
        level["home"] = game::Ant::CollectCount;
        int active = 0;
        // Called without true, the search passes over inactive ants, so this counts those still in
        // play. The cast to void only quiets the unused-variable warning.
        for (game::Ant* a : world.FindObjectsOfType<game::Ant>()) (void)a, active++;
        const auto& st = game::Ant::stats;
        // A braced list whose entries are all pairs starting with a string becomes a JSON object,
        // here and in the nested "hidden".
        level["ants"] = {
            {"released", st.released},
            {"active", active},
            {"hidden", {{"home", st.home}, {"spike", st.spike}, {"outOfView", st.outOfView}}}};
        // Without a drawer both wall keys are absent rather than null or zero.
        if (game::FreeDraw* draw = gp->GetFreeDraw()) {
            level["walls"] = draw->stats.walls;
            level["pointsPerWall"] = draw->stats.pointsPerWall;
        }
        level["navUpdates"] = gp->navUpdates();
        return level;
    });

    // The scene director: each request it carried out and the scenes loaded once it had
    // taken effect, and the overlay's state.
    engine::RunReport::Register("sceneFlow", [](engine::World& world) -> ordered_json {
        ordered_json flow;
        game::SceneMaster* director = world.FindObjectOfType<game::SceneMaster>(true);
        // Without a director the two lists are empty arrays, so their type stays the same for
        // readers. The written-out vector types give both branches of each choice one common type.
        flow["requests"] = director ? director->requestsDone() : std::vector<std::string>{};
        flow["scenesAfterRequests"] =
            director ? director->ScenesAfterRequests() : std::vector<std::vector<std::string>>{};
        game::LoadingPanel* panel = director ? director->loadingPanel.Get() : nullptr;
        flow["overlay"] = panel ? game::LoadingPanel::StateName(panel->CurrentState()) : nullptr;
        return flow;
    });
    // What the level's interface shows: the caption, the counters, the gauge.
    engine::RunReport::Register("interface", [](engine::World& world) -> ordered_json {
        ordered_json ui;
        // Inactive captions must be found too, otherwise "visible" could not report a hidden one
        // as false.
        if (game::LevelUI* caption = world.FindObjectOfType<game::LevelUI>(true)) {
            const engine::Text* t = caption->GetComponent<engine::Text>();
            // Both branches are wrapped in ordered_json because a string and nullptr share no type
            // that could hold a JSON null.
            ui["caption"] = {{"text", t ? ordered_json(t->text) : ordered_json(nullptr)},
                             {"visible", caption->gameObject().activeInHierarchy()}};
        } else {
            ui["caption"] = nullptr;
        }
        if (game::GlobalCoin* counter = world.FindObjectOfType<game::GlobalCoin>(true)) {
            ui["coins"] = TextOf(counter->coinText);
            ui["gems"] = TextOf(counter->gemText);
        } else {
            ui["coins"] = ui["gems"] = nullptr;
        }
        // Unlike the caption, a missing bar leaves its key out altogether.
        if (game::LevelBar* bar = world.FindObjectOfType<game::LevelBar>(true))
            ui["chapter"] = {{"index", bar->chapterIndex}, {"dots", bar->dotAmount}};
        // Fever is read through static calls, so this entry is written even when no interface
        // object exists.
        ui["fever"] = {{"value", game::Fever::Value()},
                       {"charging", game::Fever::IsCharging()},
                       {"fevering", game::Fever::IsFevering()}};
        return ui;
    });
}

}  // namespace content
