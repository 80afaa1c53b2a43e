// The settings screen as the player uses it: the gear in the warm-up, the switches, DONE;
// the switches hold across a restart and silence what they name.
#include "content/screens/settings_screen.h"

#include "engine/audio/audio_system.h"
#include "engine/graphics/camera.h"
#include "engine/platform/run_report.h"
#include "game/core/profile.h"
#include "game/ui/settings_scene.h"
#include "support/boot_fixture.h"

using namespace game;
using content::SettingsTaps;
using testing_support::BootFixture;

namespace {

class SettingsScreenTest : public BootFixture {
  protected:
    engine::Status Tap(const char* path) { return engine::EventSystem::ClickByPath(world(), path); }
    bool Open() { return world().FindObjectOfType<SettingsScene>() != nullptr; }
    void OpenSettings() {
        ASSERT_TRUE(Tap(SettingsTaps::GEAR).ok());
        Step(2);
        ASSERT_TRUE(Open());
    }
    // "ON" or "OFF": the look the switch shows.
    std::string State(const char* row) {
        if (world().Find(std::string(row) + "/Switch/On/Text")) return "ON";
        if (world().Find(std::string(row) + "/Switch/Off/Text")) return "OFF";
        return "";
    }
    nlohmann::ordered_json Settings() {
        return engine::RunReport::Of(world()).Collect(world())["settings"];
    }
};

TEST_F(SettingsScreenTest, TheGearOpensItOverTheWarmUpAndTheLevelStaysStillUnderIt) {
    Boot();
    engine::Camera& camera = *engine::Camera::main();
    const uint32_t mask = camera.cullingMask;
    OpenSettings();
    EXPECT_FALSE(Tap(SettingsTaps::GEAR).ok()) << "a quick second tap is the double-tap guard's";
    Step(2);
    EXPECT_EQ(world().FindObjectsOfType<SettingsScene>().size(), 1u);
    EXPECT_EQ(camera.cullingMask, 0u);  // the level draws nothing
    // A press on the screen is the backdrop's, not the level's.
    world().input().PointerDown({300, 900});
    Step();
    world().input().PointerUp({300, 900});
    Step();
    EXPECT_EQ(gameplay().State(), Gameplay::GameState::WarmUp);
    ASSERT_TRUE(Tap(SettingsTaps::CLOSE).ok());
    Step(2);
    EXPECT_FALSE(Open());
    EXPECT_EQ(camera.cullingMask, mask);
    // Play starts as before, and the gear goes with the warm-up.
    gameplay().Play();
    Step();
    EXPECT_EQ(world().Find(SettingsTaps::GEAR), nullptr);
}

TEST_F(SettingsScreenTest, SwitchesFlipTheStoredSettingsWhichHoldAcrossARestart) {
    Boot();
    OpenSettings();
    EXPECT_EQ(State(SettingsTaps::SOUND), "ON");
    ASSERT_TRUE(Tap(SettingsTaps::SOUND).ok());
    ASSERT_TRUE(Tap(SettingsTaps::MUSIC).ok());
    ASSERT_TRUE(Tap(SettingsTaps::VIBRATION).ok());
    EXPECT_EQ(State(SettingsTaps::SOUND), "OFF");
    EXPECT_EQ(State(SettingsTaps::MUSIC), "OFF");
    EXPECT_EQ(Settings()["SoundOn"], false);
    EXPECT_EQ(Settings()["MusicOn"], false);
    EXPECT_EQ(Settings()["VibrateOn"], false);
    Step(90);  // the music fades out
    EXPECT_EQ(engine::AudioSystem::Get(world()).music(), nullptr);
    const std::size_t effects = engine::AudioSystem::Get(world()).effectCount();
    ASSERT_TRUE(Tap(SettingsTaps::CLOSE).ok());  // a tap, silent with the sound off
    EXPECT_EQ(engine::AudioSystem::Get(world()).effectCount(), effects);

    Restart();
    Boot();
    EXPECT_EQ(Settings()["SoundOn"], false);
    EXPECT_EQ(Settings()["MusicOn"], false);
    EXPECT_EQ(engine::AudioSystem::Get(world()).music(), nullptr);
    OpenSettings();
    EXPECT_EQ(State(SettingsTaps::VIBRATION), "OFF");
    ASSERT_TRUE(Tap(SettingsTaps::MUSIC).ok());
    Step(90);
    ASSERT_NE(engine::AudioSystem::Get(world()).music(), nullptr);
    EXPECT_EQ(engine::AudioSystem::Get(world()).music()->name, "music-level");
}

}  // namespace
