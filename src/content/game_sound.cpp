/*
 * Gives buttons their tap sound and describes the run's audio for the report. RegisterGameSound
 * hooks both up once per world; AudioSection only reads state.
 */
#include "content/game_sound.h"

#include "engine/audio/audio_system.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/run_report.h"
#include "engine/ui/event_system.h"
#include "game/core/sfx_const.h"
#include "game/core/sound_manager.h"

namespace content {

using nlohmann::ordered_json;

namespace {

ordered_json AudioSection(engine::World& world) {
    engine::AudioSystem& audio = engine::AudioSystem::Get(world);
    ordered_json effects = ordered_json::array();
    // One entry for each effect the audio system has recorded; with none the report gets an empty
    // array.
    for (const auto& e : audio.effects())
        effects.push_back({{"name", e.name}, {"volume", e.volume}, {"t", e.time}});
    const engine::AudioClip* track = audio.music();
    // Lists that start with a string become JSON objects, and ordered_json keeps this key order.
    // Without music the track is null and playing is false.
    return {{"driver", audio.device().DriverName()},
            {"effects", std::move(effects)},
            {"effectCount", audio.effectCount()},
            {"music",
             {{"track", track ? ordered_json(track->name) : ordered_json(nullptr)},
              {"playing", track != nullptr},
              {"volume", audio.musicTargetVolume()}}},
            {"vibrations", engine::PlatformServices::Get(world).vibrations()}};
}

}  // namespace

void RegisterGameSound(engine::World& world) {
    // Through the sound manager, so the sound switch silences the taps too.
    engine::EventSystem::Of(world).onAnyClick = [](engine::Button&) {
        game::SoundManager::Play(game::SFXConst::BUTTON_TAP());
    };
    engine::RunReport::Of(world).Register("audio", AudioSection);
}

}  // namespace content
