#include "content/records_report.h"

#include "engine/core/json_record.h"
#include "engine/platform/run_report.h"
#include "game/core/profile.h"

namespace content {

using nlohmann::ordered_json;

void RegisterRecordsReport(engine::World&) {
    // Read without Instance(): at the end of a run the services are shutting down, but
    // their objects (and the record) are still there.
    engine::RunReport::Register("profile", [](engine::World& world) -> ordered_json {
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
}

}  // namespace content
