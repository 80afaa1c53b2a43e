/*
 * Draws the procedural sprites into images in memory and probes single pixels, to check that each
 * key gives a visible icon with clear corners, that some icons have the expected colours, and that
 * an unknown key gives an error.
 */
#include "content/art/procedural_sprites.h"

#include <gtest/gtest.h>

#include <string>

namespace content {
namespace {

using namespace engine;

TEST(ProceduralSprites, EveryKeyDrawsAnIconOnATransparentSquare) {
    ASSERT_GE(ProceduralSpriteKeys().size(), 10u);
    for (std::string_view key : ProceduralSpriteKeys()) {
        const std::string name(key);
        Result<Image> image = MakeProceduralSprite(key, 64);
        ASSERT_TRUE(image.ok()) << name;
        ASSERT_EQ(image->width(), 64) << name;
        ASSERT_EQ(image->height(), 64) << name;
        EXPECT_EQ(image->At(0, 0).a, 0) << name << ": corners stay transparent";
        EXPECT_EQ(image->At(63, 63).a, 0) << name;
        int visible = 0;
        // Four bytes per pixel with alpha last, so the walk starts at 3 and steps by 4.
        for (size_t i = 3; i < image->pixels().size(); i += 4) visible += image->pixels()[i] > 100;
        // 4096 / 30 is 136 in whole numbers, so at least 137 pixels must be clearly visible.
        EXPECT_GT(visible, 64 * 64 / 30) << name << ": the icon has a body";
    }
}

TEST(ProceduralSprites, IconsAreColouredAsNamed) {
    const Color coin = MakeProceduralSprite("coin", 64)->ColorAt(20, 32);
    EXPECT_GT(coin.r, 0.8f);
    EXPECT_GT(coin.r, coin.b + 0.4f) << "gold";
    const Color gem = MakeProceduralSprite("gem", 64)->ColorAt(32, 45);
    EXPECT_GT(gem.b, gem.r) << "blue-violet";
    const Color passed = MakeProceduralSprite("dot_passed", 64)->ColorAt(14, 32);
    EXPECT_GT(passed.g, passed.r + 0.2f) << "green";
    // The hand's fingertip is where the header says.
    const Image hand = *MakeProceduralSprite("hand", 100);
    // `RenderDemoScene` places the hand by this fingertip, so moving it in the drawing means
    // changing the offsets there too.
    EXPECT_GT(hand.At(36, 8).a, 200);
    EXPECT_EQ(hand.At(36, 0).a, 0);
}

TEST(ProceduralSprites, UnknownKeyIsNotFound) {
    Result<Image> image = MakeProceduralSprite("dragon", 32);
    ASSERT_FALSE(image.ok());
    EXPECT_EQ(image.status().code(), StatusCode::NotFound);
    // The message must name the key, so that a misspelt one can be found from the error alone.
    EXPECT_NE(image.status().message().find("dragon"), std::string::npos);
}

}  // namespace
}  // namespace content
