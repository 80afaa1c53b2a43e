/*
 * Checks that 16-bit PCM sound survives an encode and decode, and that decoding skips foreign
 * chunks and refuses malformed input. The later tests edit the encoder's output at fixed byte
 * offsets, so they rely on a 12-byte RIFF header, a 24-byte format chunk and then the data chunk.
 */
#include "engine/storage/wave_file.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WaveFileTest, EncodeDecodeRoundTrip) {
    WaveFile w;
    w.sampleRate = 44100;
    w.channels = 2;
    // Both ends of the 16-bit range are here to catch sign or clipping errors. Six samples in two
    // channels make 3 frames.
    w.samples = {0, 1, -1, 32767, -32768, 1234};
    auto back = WaveFile::Decode(w.Encode());
    ASSERT_TRUE(back.ok()) << back.status().message();
    EXPECT_EQ(back->sampleRate, 44100);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->samples, w.samples);
    EXPECT_EQ(back->frames(), 3u);
    EXPECT_NEAR(back->seconds(), 3.0f / 44100, 1e-9);
}

TEST(WaveFileTest, SkipsUnknownChunks) {
    WaveFile w;
    w.samples = {5, 6, 7};
    std::string bytes = w.Encode();
    // A "LIST" chunk of odd size (padded) between the format and the data.
    bytes.insert(36, std::string("LIST\x03\0\0\0abc\0", 12));
    auto back = WaveFile::Decode(bytes);
    ASSERT_TRUE(back.ok()) << back.status().message();
    EXPECT_EQ(back->samples, w.samples);
}

TEST(WaveFileTest, RefusesWhatIsNotSixteenBitPcm) {
    WaveFile w;
    w.samples = {1, 2, 3, 4};
    const std::string good = w.Encode();
    // Overwrites bytes in place without changing the length. The replacements contain NUL bytes,
    // so callers pass an explicit length to std::string.
    auto patched = [&](std::size_t at, std::string with) {
        std::string b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    const struct {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "not a RIFF/WAVE"},
        {"text", "hello, I am not a sound", "not a RIFF/WAVE"},
        {"float format", patched(20, std::string("\x03\0", 2)), "16-bit PCM"},
        {"8-bit", patched(34, std::string("\x08\0", 2)), "16-bit PCM"},
        {"six channels", patched(22, std::string("\x06\0", 2)), "mono or stereo"},
        {"data past the end", patched(40, std::string("\xff\xff\0\0", 4)), "past the end"},
        {"cut before data", good.substr(0, 36), "no data chunk"},
        {"no format", std::string("RIFF\0\0\0\0WAVEdata\0\0\0\0", 20), "before the format"},
    };
    for (const auto& c : cases) {
        auto r = WaveFile::Decode(c.bytes);
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.status().code(), StatusCode::Corrupt) << c.what;
        EXPECT_NE(r.status().message().find(c.says), std::string::npos)
            << c.what << ": " << r.status().message();
    }
}

}  // namespace
}  // namespace engine
