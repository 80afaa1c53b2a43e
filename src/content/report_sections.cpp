#include "content/report_sections.h"

#include "engine/core/json_record.h"
#include "engine/platform/run_report.h"
#include "game/core/profile.h"
#include "game/level/ant.h"
#include "game/level/food.h"
#include "game/level/free_draw.h"
#include "game/level/gameplay.h"
#include "engine/nav/nav_surface.h"

namespace content {

using nlohmann::ordered_json;

void RegisterReportSections() {
    // Read without Instance(): at the end of a run the services are shutting down, but
    // their objects (and the record) are still there.
    engine::RunReport::Register("profile", [](engine::World& world) -> ordered_json {
        game::Profile* p = world.FindObjectOfType<game::Profile>(true);
        if (!p) return nullptr;
        return ordered_json::parse(engine::JsonRecord::ToJson(p->data));
    });
    engine::RunReport::Register("settings", [](engine::World&) -> ordered_json {
        const game::UserSettings s;  // stateless: every value comes from the store
        return {{"MusicOn", s.MusicOn()},
                {"SoundOn", s.SoundOn()},
                {"VibrateOn", s.VibrateOn()},
                {"LevelListPosition", s.LevelListPosition()}};
    });
    engine::RunReport::Register("level", [](engine::World& world) -> ordered_json {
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
        for (game::Ant* a : world.FindObjectsOfType<game::Ant>()) (void)a, active++;
        const auto& st = game::Ant::stats;
        level["ants"] = {{"released", st.released},
                         {"active", active},
                         {"hidden", {{"home", st.home}, {"spike", st.spike}, {"outOfView", st.outOfView}}}};
        if (game::FreeDraw* draw = gp->GetFreeDraw()) {
            level["walls"] = draw->stats.walls;
            level["pointsPerWall"] = draw->stats.pointsPerWall;
        }
        level["navUpdates"] = gp->navUpdates();
        return level;
    });
}

}  // namespace content
