#include "engine/platform/sdl_audio_device.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_test_clips.h"

namespace engine {
namespace {

// SDL's dummy driver mixes for real, in time, with no sound card: what CI and headless
// runs use. A driver name SDL does not have stands for a machine without sound.
TEST(SdlAudioDeviceTest, FallsBackToTheDummyDriverAndSaysWhyWhenNothingOpens) {
    {
        auto device = SdlAudioDevice::Open({"no-such-driver", "dummy"});
        ASSERT_TRUE(device.ok()) << device.status().message();
        EXPECT_EQ((*device)->DriverName(), "dummy");
    }
    auto none = SdlAudioDevice::Open({"no-such-driver"});
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.status().code(), StatusCode::Unavailable);
    EXPECT_NE(none.status().message().find("no-such-driver"), std::string::npos)
        << none.status().message();
}

TEST(SdlAudioDeviceTest, EffectsOverlapUpToThePoolAndMusicHasItsOwnVoices) {
    auto opened = SdlAudioDevice::Open({"dummy"});
    ASSERT_TRUE(opened.ok()) << opened.status().message();
    SdlAudioDevice& device = **opened;
    auto clip = device.LoadClip(testing::ToneWav(2.0f));
    ASSERT_TRUE(clip.ok()) << clip.status().message();
    EXPECT_NEAR(device.ClipLength(*clip), 2.0f, 1e-3);  // resampled, same length

    device.StartMusic(0, *clip, 0.5f);
    EXPECT_TRUE(device.PlayEffect(*clip, 1));
    EXPECT_TRUE(device.PlayEffect(*clip, 1));
    EXPECT_EQ(device.PlayingEffects(), 2);
    for (int i = 2; i < SdlAudioDevice::EFFECT_VOICES; ++i)
        EXPECT_TRUE(device.PlayEffect(*clip, 1));
    EXPECT_FALSE(device.PlayEffect(*clip, 1));  // every voice busy: dropped, nothing breaks
    EXPECT_EQ(device.PlayingEffects(), SdlAudioDevice::EFFECT_VOICES);

    // Losing the output: everything stops, clips stay playable.
    device.Reopen();
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(device.PlayingEffects(), 0);
    EXPECT_TRUE(device.PlayEffect(*clip, 0.3f));
}

TEST(SdlAudioDeviceTest, ABrokenClipIsRefused) {
    auto opened = SdlAudioDevice::Open({"dummy"});
    ASSERT_TRUE(opened.ok()) << opened.status().message();
    for (std::string bytes : {std::string(), std::string("RIFF....WAVEfmt nonsense"),
                              testing::ToneWav(0.5f).substr(0, 30)}) {
        auto clip = (*opened)->LoadClip(bytes);
        ASSERT_FALSE(clip.ok());
        EXPECT_EQ(clip.status().code(), StatusCode::Corrupt);
    }
}

}  // namespace
}  // namespace engine
