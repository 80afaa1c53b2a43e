// LayerMaskExtensions against the built-in layer names and two named game layers.
#include "game/core/layer_mask_extensions.h"

#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "support/game_fixture.h"

using game::LayerMaskExtensions;

namespace {

// The layer names live in the run: the test has a world of its own for them.
class LayerMaskExtensionsTest : public ::testing::Test {
  protected:
    // SetName() needs a world to keep the names in. `run` is declared further down, but members
    // are constructed before this body runs, so it already exists here.
    LayerMaskExtensionsTest() {
        (void)engine::Layers::SetName(8, "Ground");
        (void)engine::Layers::SetName(11, "Character");
    }

    engine::World run;
};

using Names = std::vector<std::string>;

// Bits are joined with OR, so a repeated name sets its bit once. An unknown name sets bit 31,
// which a caller cannot tell from a real layer 31 in the mask.
TEST_F(LayerMaskExtensionsTest, NamesAndNumbersToMasks) {
    struct Case {
        Names names;
        uint32_t mask;
    } cases[] = {
        {{}, 0u},
        {{"Default"}, 1u},
        {{"Ground", "Character"}, (1u << 8) | (1u << 11)},
        {{"Ground", "Ground"}, 1u << 8},
        {{"NoSuchLayer"}, 1u << 31},  // layer -1, shifted modulo 32
        {{"UI", "NoSuchLayer"}, (1u << 5) | (1u << 31)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayerMaskExtensions::NamesToMask(c.names), c.mask)
            << testing::PrintToString(c.names);
        // Create() takes names or numbers; the explicit span type selects which.
        EXPECT_EQ(LayerMaskExtensions::Create(std::span<const std::string>(c.names)), c.mask);
    }
    const std::vector<int32_t> numbers{0, 8, 33};  // 33 wraps to layer 1
    // 33 mod 32 is 1, so layers 0, 1 and 8 are set: 1 + 2 + 256 = 259.
    EXPECT_EQ(LayerMaskExtensions::LayerNumbersToMask(numbers), 1u | 2u | (1u << 8));
    EXPECT_EQ(LayerMaskExtensions::Create(std::span<const int32_t>(numbers)), 1u | 2u | (1u << 8));
}

TEST_F(LayerMaskExtensionsTest, ContainsAddRemoveInverse) {
    const uint32_t m = (1u << 8) | (1u << 11);
    struct Case {
        int32_t layer;
        bool contained;
    } cases[] = {{8, true}, {11, true}, {9, false}, {40, true} /* 40 mod 32 = 8 */, {-1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(LayerMaskExtensions::Contains(m, c.layer), c.contained) << c.layer;
    // Layer -1 reads bit 31 as well. It was false above because that bit is clear in m.
    EXPECT_TRUE(LayerMaskExtensions::Contains(1u << 31, -1));

    EXPECT_EQ(LayerMaskExtensions::AddToMask(1u, Names{"Ground"}), 1u | (1u << 8));
    EXPECT_EQ(LayerMaskExtensions::RemoveFromMask(m, Names{"Ground"}), 1u << 11);
    EXPECT_EQ(LayerMaskExtensions::RemoveFromMask(m, Names{"Water"}), m);  // not in it
    EXPECT_EQ(LayerMaskExtensions::Inverse(m), ~m);
}

// Results run from the lowest bit up, whatever order the mask was put together in. Names do not
// always survive a round trip: a set layer without a name is lost, while its number is kept.
TEST_F(LayerMaskExtensionsTest, MasksBackToNamesNumbersAndText) {
    struct Case {
        uint32_t mask;
        Names names;
        std::vector<int32_t> numbers;
        std::string text;
    } cases[] = {
        {0u, {}, {}, ""},
        {(1u << 11) | (1u << 8), {"Ground", "Character"}, {8, 11}, "Ground, Character"},
        // Set layers without a name are skipped by names and text, not by numbers.
        {(1u << 3) | 1u | (1u << 31), {"Default"}, {0, 3, 31}, "Default"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayerMaskExtensions::MaskToNames(c.mask), c.names);
        EXPECT_EQ(LayerMaskExtensions::MaskToNumbers(c.mask), c.numbers);
        EXPECT_EQ(LayerMaskExtensions::MaskToString(c.mask), c.text);
    }
    // Without a second argument the separator is a comma and a space.
    EXPECT_EQ(LayerMaskExtensions::MaskToString((1u << 8) | (1u << 11), "|"), "Ground|Character");
}

}  // namespace
