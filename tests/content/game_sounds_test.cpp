// The sound of a level as the player hears it: each step of a won level has its effect,
// the sound switch silences every one, and every button answers a tap.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "app/level_run.h"
#include "content/level_file.h"
#include "engine/audio/audio_system.h"
#include "engine/storage/asset_store.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/core/profile.h"
#include "game/core/user_settings.h"
#include "support/boot_fixture.h"

namespace {

// The clip names heard, without their variant number ("draw-tick-2" -> "draw-tick").
std::set<std::string> Heard(engine::World& world) {
    // A set, so a sound played many times counts once.
    std::set<std::string> names;
    for (const auto& e : engine::AudioSystem::Get(world).effects()) {
        std::string n = e.name;
        // Only a digit after the last dash is cut: "draw-tick-2" has it at 9 and keeps 9
        // characters, while "piece-home" stays whole. A name ending in a dash is fine too, as
        // n[size] reads as a null character.
        if (const auto dash = n.rfind('-');
            dash != std::string::npos && std::isdigit(static_cast<unsigned char>(n[dash + 1])))
            n = n.substr(0, dash);
        names.insert(n);
    }
    return names;
}

// Numbers start at 1, so Level(4) is element 3; 0 would wrap to a huge index. The static keeps the
// list alive, so the returned reference stays valid.
const content::LevelDesign& Level(int number) {
    static const auto levels = content::LoadAllLevels(engine::AssetStore{});
    return levels.value()[static_cast<size_t>(number) - 1];
}

// Plays the level's stored solution twice, and must win both times, so the silent run goes through
// the same steps as the audible one.
TEST(GameSoundsTest, AWonLevelSoundsEachStepAndTheSwitchSilencesThemAll) {
    engine::LogCapture log(engine::LogCapture::Stderr::Silence);
    const content::LevelDesign& level = Level(4);  // one that needs a wall
    for (bool soundOn : {true, false}) {
        std::set<std::string> heard;
        std::size_t count = 0;
        std::string music;
        // Each call overwrites the copies, so the checks below see the last one; they need
        // effects() to still list the sounds from the start of the level.
        const auto out = app::PlayLevel(
            level.number, level.solution, level.winWithin, [&](engine::World& world) {
                // Set once, on frame 1, before that frame's effects are read.
                if (world.time().frameCount == 1)
                    game::UserSettings::Instance()->SetSoundOn(soundOn);
                heard = Heard(world);
                count = engine::AudioSystem::Get(world).effectCount();
                const engine::AudioClip* m = engine::AudioSystem::Get(world).music();
                music = m ? m->name : "";
            });
        ASSERT_TRUE(out.won);
        if (soundOn) {
            for (const char* name :
                 {"draw-start", "draw-tick", "food-pick", "piece-home", "win-jingle"})
                EXPECT_TRUE(heard.count(name)) << name << " was not heard";
        } else {
            // The count, not the names, so an effect of any name fails this.
            EXPECT_EQ(count, 0u);
        }
        EXPECT_EQ(music, "music-level");  // the music has its own switch
    }
}

class TapSoundTest : public testing_support::BootFixture {};

// The probe's own listener only counts clicks, so the sound has to come from the button's handling
// of the tap.
TEST_F(TapSoundTest, EveryButtonAnswersATap) {
    Boot();
    engine::GameObject& probe = engine::GameObject::Create("Probe");
    int clicks = 0;
    probe.AddComponent<engine::Button>().onClick.AddListener([&] { clicks++; });
    // Read after Boot, so effects already played don't matter.
    const std::size_t before = engine::AudioSystem::Get(world()).effectCount();
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), "Probe").ok());
    ASSERT_EQ(clicks, 1);
    // Exactly one more, and asserted first because back() needs a list that isn't empty.
    ASSERT_EQ(engine::AudioSystem::Get(world()).effectCount(), before + 1);
    EXPECT_EQ(engine::AudioSystem::Get(world()).effects().back().name, "button-tap");
}

}  // namespace
