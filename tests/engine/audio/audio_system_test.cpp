/*
 * Drives the audio system through a real World whose sound device is a fake that logs the calls it
 * gets, so the tests can compare what game code asked for with what reached the device. The
 * fixture installs temporary WAV clips and the fake device before a clip is loaded, and that order
 * matters, because swapping the device later ends in a fatal error. Fades advance with world
 * steps, so a test starts music, steps some frames and then reads the volumes of the two music
 * voices, numbered 0 and 1.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_test_clips.h"
#include "engine/core/log.h"
#include "engine/platform/fake_audio_device.h"
#include "engine/platform/platform_services.h"

namespace engine {
namespace {

// Members are built in declaration order: world has to exist before assets, which installs its
// clip store into that world while being constructed.
class AudioSystemTest : public ::testing::Test {
  protected:
    AudioSystemTest() : log(LogCapture::Stderr::Silence), assets(world) {
        auto device = std::make_unique<FakeAudioDevice>();
        // The raw pointer is taken before the move, since ownership then passes to the platform
        // services. It is a borrowed view for assertions and must not be deleted here.
        fake = device.get();
        PlatformServices::Get(world).SetAudio(std::move(device));
    }
    AudioSystem& audio() { return AudioSystem::Get(world); }
    // On failure this records a test failure and returns null instead of stopping the test, so a
    // caller that dereferences the clip depends on the load having worked.
    std::shared_ptr<const AudioClip> Load(const char* path) {
        auto clip = audio().LoadClip(path);
        EXPECT_TRUE(clip.ok()) << clip.status().message();
        return clip.ok() ? *clip : nullptr;
    }
    // Each step is 0.1 s, so Frames(5) moves a one-second fade to its middle.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.1f, 0.1f);
    }
    LogCapture log;
    World world;
    testing::SoundAssets assets;
    FakeAudioDevice* fake = nullptr;
};

TEST_F(AudioSystemTest, LoadsOnceAndTellsMissingFromBroken) {
    auto beep = Load("Sounds/beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->name, "beep");
    EXPECT_NEAR(beep->length, 0.1f, 1e-3);
    EXPECT_EQ(Load("Sounds/beep"), beep);  // the same clip, not read again
    // Two loads of one path reach the device once; the second is answered with the same clip
    // object.
    EXPECT_EQ(fake->loads(), 1);

    auto missing = audio().LoadClip("Sounds/nothing");
    // A path with no file and a file that cannot be decoded give different codes, so callers can
    // tell an absent sound from a damaged one.
    EXPECT_EQ(missing.status().code(), StatusCode::NotFound);
    auto broken = audio().LoadClip("Sounds/broken");
    EXPECT_EQ(broken.status().code(), StatusCode::Corrupt);
    EXPECT_NE(broken.status().message().find("Sounds/broken"), std::string::npos);
    // For a path that climbs out of the assets root just the failure is checked, not a particular
    // code.
    auto outside = audio().LoadClip("../Sounds/beep");
    EXPECT_FALSE(outside.ok());
    // Failures are not remembered: a fixed file loads on the next try.
    assets.folder.Write("Sounds/broken.wav", testing::ToneWav(0.2f));
    EXPECT_TRUE(audio().LoadClip("Sounds/broken").ok());
}

TEST_F(AudioSystemTest, OneShotsAreRecordedAndClampedForTheDevice) {
    auto beep = Load("Sounds/beep");
    GameObject& go = GameObject::Create("Speaker");
    AudioSource& source = go.AddComponent<AudioSource>();
    source.volume = 0.5f;
    // The source's volume multiplies the scale passed in: 0.5 * 0.5 = 0.25 here, and 0.5 * 4.0 =
    // 2.0 for the next call.
    source.PlayOneShot(*beep, 0.5f);
    source.PlayOneShot(*beep, 4.0f);  // 2.0 asked for, the device gets 1
    source.mute = true;
    source.PlayOneShot(*beep);
    // Three calls leave two entries, because a muted source neither records the effect nor sends
    // it to the device.
    ASSERT_EQ(audio().effects().size(), 2u);
    EXPECT_EQ(audio().effects()[0].name, "beep");
    EXPECT_FLOAT_EQ(audio().effects()[0].volume, 0.25f);
    // The record keeps the volume before clamping, so a test of game code sees the 2.0 that was
    // asked for.
    EXPECT_FLOAT_EQ(audio().effects()[1].volume, 2.0f);
    ASSERT_EQ(fake->calls().size(), 2u);
    EXPECT_FLOAT_EQ(fake->calls()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(fake->calls()[1].volume, 1.0f);

    // A dropped effect (no free voice) still shows in the record.
    fake->voicesExhausted = true;
    audio().PlayOneShot(*beep, 1);
    EXPECT_EQ(audio().effectCount(), 3u);
}

TEST_F(AudioSystemTest, TheRecordKeepsTheFirstEffectsAndCountsAll) {
    auto beep = Load("Sounds/beep");
    for (std::size_t i = 0; i < AudioSystem::MAX_RECORDED_EFFECTS + 5; ++i)
        audio().PlayOneShot(*beep, 1);
    // The list stops growing at its cap while the counter goes on, so the last five effects show
    // up in the count alone.
    EXPECT_EQ(audio().effects().size(), AudioSystem::MAX_RECORDED_EFFECTS);
    EXPECT_EQ(audio().effectCount(), AudioSystem::MAX_RECORDED_EFFECTS + 5);
}

TEST_F(AudioSystemTest, MusicCrossFadesBetweenTracks) {
    auto song = Load("Sounds/song");
    auto other = Load("Sounds/other");
    audio().PlayMusic(song, 0.8f, 1.0f);
    EXPECT_EQ(audio().music(), song.get());
    EXPECT_FLOAT_EQ(fake->musicVolume(1), 0.0f);  // fades in from silence
    // 0.5 s of a 1 s fade towards 0.8 gives 0.4.
    Frames(5);
    EXPECT_NEAR(fake->musicVolume(1), 0.4f, 1e-4);
    // Eleven steps make 1.1 s, one more than the fade needs, so rounding in the summed 0.1f steps
    // cannot leave it just short. The volume must then hold at 0.8.
    Frames(6);
    EXPECT_NEAR(fake->musicVolume(1), 0.8f, 1e-4);

    audio().PlayMusic(other, 0.8f, 1.0f);
    // The new track counts as the current music as soon as it is requested, although the old one
    // is still audible on voice 1.
    EXPECT_EQ(audio().music(), other.get());
    Frames(5);  // half-way: both sound, one rising, one falling
    EXPECT_NEAR(fake->musicVolume(1), 0.4f, 1e-4);
    EXPECT_NEAR(fake->musicVolume(0), 0.4f, 1e-4);
    EXPECT_EQ(fake->musicClip(1), song->deviceClip);
    EXPECT_EQ(fake->musicClip(0), other->deviceClip);
    Frames(6);
    EXPECT_EQ(fake->musicClip(1), 0);  // the old track is stopped once silent
    EXPECT_NEAR(fake->musicVolume(0), 0.8f, 1e-4);
}

TEST_F(AudioSystemTest, MusicTurnsBackToATrackStillFadingOut) {
    auto song = Load("Sounds/song");
    auto other = Load("Sounds/other");
    // A fade time of 0 puts the song at full volume at once on voice 1, so the next request starts
    // its fade-out from 1.0.
    audio().PlayMusic(song, 1.0f, 0);
    audio().PlayMusic(other, 1.0f, 1.0f);
    Frames(3);
    // Counting the "start" calls before and after the switch back shows whether the device was
    // told to begin a track again.
    const std::size_t starts = std::count_if(fake->calls().begin(), fake->calls().end(),
                                             [](const auto& c) { return c.what == "start"; });
    audio().PlayMusic(song, 1.0f, 1.0f);
    // No restart from the top: the same voice rises again from where it was.
    EXPECT_EQ(std::count_if(fake->calls().begin(), fake->calls().end(),
                            [](const auto& c) { return c.what == "start"; }),
              static_cast<long>(starts));
    EXPECT_EQ(audio().music(), song.get());
    // 1.2 s outlasts the one-second fade, so the other track must have been stopped and its voice
    // freed.
    Frames(12);
    EXPECT_EQ(fake->musicClip(0), 0);
    EXPECT_NEAR(fake->musicVolume(1), 1.0f, 1e-4);
    // Asking again for the track that plays changes nothing but its volume.
    audio().PlayMusic(song, 0.5f, 0);
    EXPECT_NEAR(fake->musicVolume(1), 0.5f, 1e-4);
    EXPECT_EQ(fake->musicClip(1), song->deviceClip);
}

TEST_F(AudioSystemTest, StopFadesOutAndCutStopsAtOnce) {
    auto song = Load("Sounds/song");
    audio().PlayMusic(song, 1.0f, 0);
    audio().StopMusic(0.5f);
    // The system reports no music from the moment of the stop request, while the device voice
    // keeps the clip until the 0.5 s fade ends.
    EXPECT_EQ(audio().music(), nullptr);
    EXPECT_EQ(fake->musicClip(1), song->deviceClip);  // still fading
    Frames(6);
    EXPECT_EQ(fake->musicClip(1), 0);
    audio().PlayMusic(song, 1.0f, 0);
    audio().StopMusic(0);
    // Adding both voices makes the check independent of which one the restarted song was given.
    EXPECT_EQ(fake->musicClip(0) + fake->musicClip(1), 0);
}

TEST_F(AudioSystemTest, LosingTheOutputKeepsTheMusicGoing) {
    auto song = Load("Sounds/song");
    audio().PlayMusic(song, 0.7f, 0);
    audio().OnOutputLost();
    // Losing the output makes the system start the current clip again at the volume it had, and
    // that start must be the last call the device saw.
    EXPECT_EQ(fake->calls().back().what, "start");
    EXPECT_EQ(fake->calls().back().clip, song->deviceClip);
    EXPECT_NEAR(fake->calls().back().volume, 0.7f, 1e-5);
    EXPECT_EQ(log.Count(LogLevel::Warning, "audio: the output went away"), 1u);
}

TEST_F(AudioSystemTest, ClipsOfAnotherWorldPlayNothing) {
    auto beep = Load("Sounds/beep");
    // A second world has its own audio system and its own device, which never loaded this clip.
    World second;
    auto device = std::make_unique<FakeAudioDevice>();
    FakeAudioDevice* secondFake = device.get();
    PlatformServices::Get(second).SetAudio(std::move(device));
    AudioSystem::Get(second).PlayOneShot(*beep, 1);
    EXPECT_EQ(AudioSystem::Get(second).effectCount(), 1u);  // recorded...
    EXPECT_TRUE(secondFake->calls().empty());  // ...but never sent to a device it is not in
}

TEST_F(AudioSystemTest, ReplacingTheDeviceAfterAClipLoadedIsRefused) {
    ASSERT_NE(Load("Sounds/beep"), nullptr);
    // The swap itself returns normally; the process dies inside the next statement, when the audio
    // system is used again.
    PlatformServices::Get(world).SetAudio(std::make_unique<FakeAudioDevice>());
    EXPECT_DEATH(audio().PlayMusic(Load("Sounds/song"), 1.0f, 0), "before the first clip loads");
}

}  // namespace
}  // namespace engine
