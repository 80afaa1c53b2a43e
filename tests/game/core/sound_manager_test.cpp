/*
 * Checks SoundManager through a fake audio device that records loads and play calls, so no real
 * sound is needed. A PlaySFX request passes the sound setting, then the clip cache, which loads on
 * first use, and ends as a device call at the scaled volume. The last test leaves playback aside
 * and samples the SFXConst names.
 */
#include "game/core/sound_manager.h"

#include <set>

#include "engine/audio/audio_system.h"
#include "engine/platform/fake_audio_device.h"
#include "game/core/profile.h"
#include "game/core/sfx_const.h"
#include "game/core/user_settings.h"
#include "support/game_fixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

class SoundManagerTest : public GameFixture {
  protected:
    engine::AudioSystem& audio() { return engine::AudioSystem::Get(world()); }
    engine::FakeAudioDevice& device() {
        // The cast is unchecked and holds only while the fixture's world runs on the fake device.
        return static_cast<engine::FakeAudioDevice&>(audio().device());
    }
};

TEST_F(SoundManagerTest, PlaysAtTheRequestedVolumeTimesTheMultiplier) {
    SoundManager* sm = SoundManager::Instance();
    ASSERT_NE(sm->sfxAS.Get(), nullptr);  // the source it added to its own object
    EXPECT_EQ(sm->sfxAS->gameObject().name(), "SoundManager (Singleton)");
    sm->SetVolumeMultiplier(0.5f);
    sm->PlaySFX("collect-04", 1.0f);
    sm->PlaySFX("collect-04", 0.4f);  // same frame: both sound, the clip loads once
    ASSERT_EQ(device().calls().size(), 2u);
    // The multiplier applies to each request separately: 1.0 * 0.5 = 0.5 and 0.4 * 0.5 = 0.2. The
    // volume field keeps the latest result, 0.2.
    EXPECT_FLOAT_EQ(device().calls()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(device().calls()[1].volume, 0.2f);
    EXPECT_FLOAT_EQ(sm->volume, 0.2f);
    EXPECT_EQ(device().loads(), 1);
    ASSERT_EQ(sm->Dict().size(), 1u);
    EXPECT_EQ(sm->Dict().begin()->first, "collect-04");
    ASSERT_EQ(audio().effects().size(), 2u);
    EXPECT_EQ(audio().effects()[1].name, "collect-04");
}

TEST_F(SoundManagerTest, WithSoundOffNothingLoadsPlaysOrLogsButTheVolumeIsKept) {
    UserSettings::Instance()->SetSoundOn(false);
    SoundManager* sm = SoundManager::Instance();
    sm->PlaySFX("collect-04", 0.7f);
    sm->PlaySFX("punch-7", 1.0f);  // no such clip, and still no error
    // The latest request is remembered even though it was not played.
    EXPECT_FLOAT_EQ(sm->volume, 1.0f);
    EXPECT_TRUE(device().calls().empty());
    EXPECT_EQ(device().loads(), 0);
    EXPECT_TRUE(sm->Dict().empty());
    EXPECT_EQ(audio().effectCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SoundManagerTest, AMissingOrBrokenClipIsAskedForAndReportedEveryTime) {
    SoundManager* sm = SoundManager::Instance();
    sm->PlaySFX("punch-7", 1.0f);
    sm->PlaySFX("punch-7", 1.0f);
    // A failed load leaves no cache entry, so the second request asks again and reports again.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Sounds/punch-7 not exist"), 2u);
    // An existing clip that fails to decode must end the same way as a missing one: same error
    // text, no play call, nothing cached.
    device().failLoads = true;  // a clip that is there but does not decode
    sm->PlaySFX("collect-04", 1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Sounds/collect-04 not exist"), 1u);
    EXPECT_TRUE(device().calls().empty());
    EXPECT_TRUE(sm->Dict().empty());
}

TEST_F(SoundManagerTest, SerializeMakesTheCacheWithoutLoading) {
    SoundManager* sm = SoundManager::Instance();
    sm->Serialize();
    EXPECT_TRUE(sm->Dict().empty());
    EXPECT_EQ(device().loads(), 0);
}

TEST_F(SoundManagerTest, VariantsStayInTheirRangesAndAllShowUp) {
    // Each row pairs a name source with the exact set it may return; the last two share one fixed
    // clip.
    const struct {
        const char* property;
        std::string (*read)();
        std::set<std::string> names;
    } cases[] = {
        {"PUNCH", &SFXConst::PUNCH, {"punch-1", "punch-2", "punch-3"}},
        {"HURT", &SFXConst::HURT, {"hurt-1", "hurt-2", "hurt-3", "hurt-4", "hurt-5"}},
        {"LIGHT_COLLISION", &SFXConst::LIGHT_COLLISION, {"punch-4", "punch-5"}},
        {"HEAVY_COLLISION", &SFXConst::HEAVY_COLLISION, {"punch-8", "punch-9"}},
        {"WALL_POINT", &SFXConst::WALL_POINT, {"draw-tick-1", "draw-tick-2", "draw-tick-3"}},
        {"PIECE_HOME", &SFXConst::PIECE_HOME, {"piece-home-1", "piece-home-2", "piece-home-3"}},
        {"COLLECT_COIN", &SFXConst::COLLECT_COIN, {"collect-04"}},
        {"KEY_PICKUP", &SFXConst::KEY_PICKUP, {"collect-04"}},
    };
    const std::vector<std::string> all = SFXConst::AllNames();
    for (const auto& c : cases) {
        std::set<std::string> seen;
        // Enough draws to see every variant: if the five hurt names are equally likely, the chance
        // of missing a given one is 0.8 to the power 200, about 4e-20.
        for (int i = 0; i < 200; ++i) seen.insert(c.read());
        // Comparing whole sets catches both a name outside the range and a variant that never
        // comes up.
        EXPECT_EQ(seen, c.names) << c.property;
        for (const std::string& n : seen)
            EXPECT_NE(std::find(all.begin(), all.end(), n), all.end()) << n << " not in AllNames";
    }
}

}  // namespace
