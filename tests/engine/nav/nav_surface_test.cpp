// NavSurface in a world: obstacles carve as they come and go, without a Rebuild call,
// and the surface they leave equals a fresh full bake.
#include "engine/nav/nav_surface.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"

using namespace engine;

namespace {

// Sets up a baked 10 by 10 floor whose top is at y = 0. The world member is constructed before the
// constructor body runs, so the objects created there have a world to live in.
class NavSurfaceTest : public ::testing::Test {
  protected:
    NavSurfaceTest() {
        GameObject& root = GameObject::Create("Ground");
        surface = &root.AddComponent<NavSurface>();
        GameObject& floor = GameObject::Create("Floor", &root.transform());
        floor.transform().localPosition = {0, -0.5f, 0};
        floor.transform().localScale = {10, 1, 10};
        floor.AddComponent<BoxCollider>();
        EXPECT_TRUE(surface->Rebuild().ok());
    }
    void Frame() { world.Step(1.0f / 60.0f, 1.0f / 60.0f); }
    // A block right across the floor at z = 0 (longer than the floor, along local z).
    NavObstacle& Block() {
        GameObject& go = GameObject::Create("Block");
        go.transform().localScale = {0.3f, 0.3f, 12};
        // Turns local Z onto world X, so the 12-long side overshoots the 10-wide floor and leaves
        // no way round.
        go.transform().SetRotation(LookRotation({1, 0, 0}));
        return go.AddComponent<NavObstacle>();
    }
    bool Across() const { return surface->mesh()->IsReachable({0, 0, -2}, {0, 0, 2}); }
    // Bakes a separate mesh from the same settings, obstacle boxes and geometry, as a reference
    // that shares no incremental state with the surface under test.
    float FreshBakeArea() const {
        NavMesh fresh(surface->settings);
        for (const NavWallBox& b : surface->GatherBoxes()) EXPECT_TRUE(fresh.AddWallBox(b).ok());
        EXPECT_TRUE(fresh.Bake(surface->GatherGeometry()).ok());
        return fresh.WalkableArea();
    }

    World world;
    NavSurface* surface = nullptr;
};

// An unchanged fullBakes count proves that the block was carved by an update, not by baking anew.
// Deactivating must restore the original area, and destroying must work as well as deactivating.
TEST_F(NavSurfaceTest, ObstaclesCarveWhenEnabledAndStopWhenDisabled) {
    ASSERT_TRUE(Across());
    const float open = surface->mesh()->WalkableArea();
    NavObstacle& block = Block();
    const int bakes = surface->fullBakes();
    Frame();
    EXPECT_FALSE(Across()) << "carved in the frame it appeared";
    EXPECT_EQ(surface->fullBakes(), bakes) << "taken in incrementally";
    EXPECT_NEAR(surface->mesh()->WalkableArea(), FreshBakeArea(), 1e-3f);

    block.gameObject().SetActive(false);
    Frame();
    EXPECT_TRUE(Across());
    EXPECT_NEAR(surface->mesh()->WalkableArea(), open, 1e-3f);

    block.gameObject().SetActive(true);
    Frame();
    EXPECT_FALSE(Across());
    world.Destroy(&block.gameObject());
    Frame();
    Frame();
    EXPECT_TRUE(Across()) << "a destroyed obstacle leaves the surface";
}

}  // namespace
