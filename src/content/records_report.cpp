#include "content/records_report.h"

#include "engine/core/json_record.h"
#include "engine/platform/run_report.h"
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
}

}  // namespace content
