#include "content/records_report.h"

#include "content/level_builder.h"
#include "engine/core/json_record.h"
#include "engine/platform/run_report.h"
#include "game/core/level_progress.h"
#include "game/core/profile.h"
#include "game/core/user_settings.h"

namespace content {

using nlohmann::ordered_json;

void RegisterRecordsReport(engine::World& world) {
    engine::RunReport& report = engine::RunReport::Of(world);
    // Read without Instance(): at the end of a run the services are shutting down, but
    // their objects (and the record) are still there.
    report.Register("profile", [](engine::World& world) -> ordered_json {
        game::Profile* p = world.FindObjectOfType<game::Profile>(true);
        if (!p) return nullptr;
        return engine::JsonRecord::ToValue(p->data);
    });
    report.Register("settings", [](engine::World&) -> ordered_json {
        const game::UserSettings s;  // stateless: every value comes from the store
        return {{"MusicOn", s.MusicOn()},
                {"SoundOn", s.SoundOn()},
                {"VibrateOn", s.VibrateOn()},
                {"LevelListPosition", s.LevelListPosition()}};
    });
    // The best stars of every level in play order (0: not won yet), and the levels whose
    // hint was bought, by number.
    report.Register("progress", [](engine::World& world) -> ordered_json {
        game::LevelProgress* p = world.FindObjectOfType<game::LevelProgress>(true);
        if (!p) return nullptr;
        ordered_json stars = ordered_json::array();
        ordered_json hints = ordered_json::array();
        for (const LevelDesign& design : Levels()) {
            stars.push_back(p->BestStars(design.id));
            if (p->HintUsed(design.id)) hints.push_back(design.number);
        }
        return {{"stars", stars}, {"starsTotal", p->TotalStars()}, {"hints", hints}};
    });
}

}  // namespace content
