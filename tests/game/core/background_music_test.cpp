/*
 * Puts music zones into a test world and checks which clip the audio system holds as music after
 * each change. A zone is created with its track, and the tests read the outcome back from the
 * AudioSystem as a clip name. The user's music switch is applied through a Refresh() call after
 * SetMusicOn().
 */
#include "game/core/background_music.h"

#include "engine/audio/audio_system.h"
#include "game/core/music_zone.h"
#include "game/core/profile.h"
#include "game/core/user_settings.h"
#include "support/game_fixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

class BackgroundMusicTest : public GameFixture {
  protected:
    engine::AudioSystem& audio() { return engine::AudioSystem::Get(world()); }
    // An empty string stands for no clip, so silence can be compared like a track name.
    std::string Playing() {
        const engine::AudioClip* clip = audio().music();
        return clip ? clip->name : "";
    }
    MusicZone& Zone(const char* name, const char* track) {
        MusicZone& z = engine::GameObject::Create(name).AddComponent<MusicZone>();
        z.track = track;
        z.OnEnable();  // the recipe sets the track after AddComponent: enable again
        return z;
    }
};

TEST_F(BackgroundMusicTest, TheLatestZonePlaysAndTheOneBelowTakesOver) {
    MusicZone& level = Zone("Level", BackgroundMusic::LEVEL_TRACK);
    EXPECT_EQ(Playing(), "music-level");
    EXPECT_FLOAT_EQ(audio().musicTargetVolume(), BackgroundMusic::MUSIC_VOLUME);
    MusicZone& chest = Zone("Chest", BackgroundMusic::BONUS_TRACK);
    EXPECT_EQ(Playing(), "music-bonus");
    chest.gameObject().SetActive(false);
    EXPECT_EQ(Playing(), "music-level");
    // The last zone going (a scene reload) keeps the track on.
    level.gameObject().SetActive(false);
    EXPECT_EQ(Playing(), "music-level");
}

TEST_F(BackgroundMusicTest, TheMusicSwitchStopsAndRestartsIt) {
    Zone("Level", BackgroundMusic::LEVEL_TRACK);
    UserSettings::Instance()->SetMusicOn(false);
    BackgroundMusic::Instance()->Refresh();
    EXPECT_EQ(Playing(), "");
    Zone("Chest", BackgroundMusic::BONUS_TRACK);  // a scene change while off stays silent
    EXPECT_EQ(Playing(), "");
    UserSettings::Instance()->SetMusicOn(true);
    BackgroundMusic::Instance()->Refresh();
    // Bonus, not level: the zone added while the music was off still became the latest one.
    EXPECT_EQ(Playing(), "music-bonus");
}

TEST_F(BackgroundMusicTest, AMissingTrackSaysSoAndPlaysOnSilently) {
    Zone("Level", BackgroundMusic::LEVEL_TRACK);
    Zone("Odd", "music-nowhere");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Sounds/music-nowhere not exist"), 1u);
    // The level track does not carry on in place of the missing one, although its zone is still
    // active.
    EXPECT_EQ(Playing(), "");
}

}  // namespace
