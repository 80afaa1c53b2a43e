/*
 * Tests layer names, the masks built from them and the matrix that says which layers collide.
 * Names are set through static functions but belong to the current World, so the name tests hold
 * one in a fixture and can replace it to start a new run. The masks and the matrix carry their own
 * bits, and the matrix test needs no world.
 */
#include "engine/physics/layers.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"

namespace engine {
namespace {

// The names live in the run: each test has a world of its own.
class LayersTest : public ::testing::Test {
  protected:
    // Held by pointer so that a test can swap in a new world halfway through.
    std::unique_ptr<World> run = std::make_unique<World>();
};

TEST_F(LayersTest, NamesBelongToTheRun) {
    ASSERT_TRUE(Layers::SetName(9, "Obstacle"));
    ASSERT_TRUE(Layers::SetName(10, "Food"));
    // The new world is constructed before the assignment destroys the old one, so the old world's
    // destructor must not disturb the new world's names.
    run = std::make_unique<World>();
    EXPECT_EQ(Layers::LayerToName(9), "");
    EXPECT_EQ(Layers::NameToLayer("Food"), -1);
    // "Food" was on layer 10 before. Had that name survived, this call would be refused as a
    // duplicate.
    EXPECT_TRUE(Layers::SetName(9, "Food"));  // the last run's names are gone
}

TEST_F(LayersTest, BuiltInNamesAndLookups) {
    const std::pair<int, const char*> builtIns[] = {
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    for (auto [layer, name] : builtIns) {
        EXPECT_EQ(Layers::LayerToName(layer), name);
        EXPECT_EQ(Layers::NameToLayer(name), layer);
    }
    // Layer 3 is valid but unnamed, while -1 and 32 lie outside 0 to 31. All three read as an
    // empty name, and looking up an empty name must not find such an unnamed layer.
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
    EXPECT_EQ(Layers::NameToLayer("Ground"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
}

TEST_F(LayersTest, GameNamesAreSetRenamedAndCleared) {
    ASSERT_TRUE(Layers::SetName(8, "Ground"));
    EXPECT_EQ(Layers::NameToLayer("Ground"), 8);
    ASSERT_TRUE(Layers::SetName(8, "Floor"));
    EXPECT_EQ(Layers::NameToLayer("Ground"), -1);
    EXPECT_EQ(Layers::NameToLayer("Floor"), 8);
    // Setting an empty name clears the layer.
    ASSERT_TRUE(Layers::SetName(8, ""));
    EXPECT_EQ(Layers::LayerToName(8), "");
    ASSERT_TRUE(Layers::SetName(31, "Last"));
    Layers::ResetNames();
    EXPECT_EQ(Layers::NameToLayer("Last"), -1);
}

TEST_F(LayersTest, BadNamesAreRefusedAndChangeNothing) {
    ASSERT_TRUE(Layers::SetName(8, "Ground"));
    // The message must name the reason: an index out of range, a built-in layer, or the layer that
    // already holds the name.
    struct Case {
        int layer;
        const char* name;
        const char* mentions;
    } cases[] = {
        {-1, "Neg", "outside"},  {32, "Big", "outside"},   {0, "Zero", "built-in"},
        {2, "Rays", "built-in"}, {9, "Ground", "layer 8"}, {9, "Default", "layer 0"},
    };
    for (const Case& c : cases) {
        Status s = Layers::SetName(c.layer, c.name);
        EXPECT_EQ(s.code(), StatusCode::Invalid) << c.layer << " " << c.name;
        EXPECT_NE(s.message().find(c.mentions), std::string::npos) << s.message();
    }
    EXPECT_EQ(Layers::NameToLayer("Ground"), 8);
    EXPECT_EQ(Layers::LayerToName(9), "");
    EXPECT_EQ(Layers::LayerToName(0), "Default");
}

TEST_F(LayersTest, MasksFromNames) {
    ASSERT_TRUE(Layers::SetName(8, "Ground"));
    ASSERT_TRUE(Layers::SetName(11, "Wall"));
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Wall"}).value, (1u << 8) | (1u << 11));
    // Unknown names are skipped, not turned into a stray bit.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "NoSuchLayer"}).value, 1u << 8);
    EXPECT_EQ(LayerMask::GetMask({}).value, 0u);
    EXPECT_TRUE(LayerMask(~0u).Contains(31));
    // 40 is 8 modulo 32, so a shift that wraps around would wrongly select layer 8.
    EXPECT_FALSE(LayerMask::Of(40).Contains(8));
    EXPECT_FALSE(DEFAULT_RAYCAST_LAYERS.Contains(IGNORE_RAYCAST_LAYER));
    EXPECT_TRUE(DEFAULT_RAYCAST_LAYERS.Contains(DEFAULT_LAYER));
    EXPECT_TRUE(DEFAULT_RAYCAST_LAYERS.Contains(31));
}

TEST(LayerCollisionMatrixTest, IgnoringIsSymmetricAndReversible) {
    LayerCollisionMatrix m;
    EXPECT_TRUE(m.Collides(3, 7));
    m.IgnoreLayerCollision(3, 7);
    EXPECT_FALSE(m.Collides(3, 7));
    EXPECT_FALSE(m.Collides(7, 3));
    EXPECT_TRUE(m.GetIgnoreLayerCollision(7, 3));
    EXPECT_TRUE(m.Collides(3, 3));
    // Ignoring one pair clears exactly one bit in the layer's mask, here bit 7.
    EXPECT_EQ(m.CollisionMask(3).value, ~(1u << 7));
    m.IgnoreLayerCollision(10, 10);
    EXPECT_FALSE(m.Collides(10, 10));
    m.IgnoreLayerCollision(7, 3, false);
    EXPECT_TRUE(m.Collides(3, 7));
    // Layer 10 still ignores itself here, so the matrix equals a default one only after that is
    // undone too.
    EXPECT_FALSE(m == LayerCollisionMatrix());
    m.IgnoreLayerCollision(10, 10, false);
    EXPECT_TRUE(m == LayerCollisionMatrix());
}

}  // namespace
}  // namespace engine
