// Objects showing figures are drawn in one instanced batch per figure, each with that
// figure's material, and a figure's gait phase follows the distance its object walks.
#include "engine/graphics/figure_renderer.h"

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/graphics/render_system.h"
#include "engine/render/render_fixture.h"

namespace engine::testing {
namespace {

// One sphere per object, at the object, tinted with the phase it was given.
class DotFigure final : public Figure {
  public:
    // The specular value serves as a label by which the tests tell the batches of different
    // figures apart.
    explicit DotFigure(float specular) { material_.specular = specular; }
    // Puts the phase in the red channel, where the tests can read it back from each instance's
    // color.
    void Append(const Matrix4& pose, float phase, FigureParts& out, float) const override {
        out.Of(BuiltinMesh::Sphere).push_back({pose, Color{phase, 0, 0, 1}});
    }
    // Ten units of phase per unit of distance, so a step of 0.25 shows up as 2.5.
    float PhaseForDistance(float distance) const override { return distance * 10; }
    const Material& material() const override { return material_; }

  private:
    Material material_;
};

class FigureRendererTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp returns from that function only, so this one has to stop by
        // itself before it touches the renderer.
        if (IsSkipped()) return;
        GameObject::Create("Camera").AddComponent<Camera>();
        world_.GetOrAddSystem<RenderSystem>().Attach(&renderer());
    }
    void TearDown() override {
        // The world is a member and outlives TearDown, so its render system is made to let go of
        // the renderer here.
        if (!IsSkipped()) world_.GetOrAddSystem<RenderSystem>().Attach(nullptr);
    }
    // Objects given the same figure pointer are the ones expected to share a batch.
    GameObject& Show(std::shared_ptr<const Figure> figure, Vector3 at) {
        GameObject& go = GameObject::Create("Figure");
        go.transform().SetPosition(at);
        go.AddComponent<FigureRenderer>().figure = std::move(figure);
        return go;
    }
    DrawList3D Draw() {
        // The step comes first because the gait advances with the frame; the list is then built
        // for the first camera.
        world_.Step(1.0f / 60, 1.0f / 60);
        DrawList3D list;
        RenderSystem& rs = world_.GetOrAddSystem<RenderSystem>();
        rs.BuildDrawList(*rs.cameras().front(), list);
        return list;
    }
    World world_;
};

TEST_F(FigureRendererTest, EachFigureDrawsItsOwnObjectsInOneBatch) {
    auto red = std::make_shared<DotFigure>(0.1f);
    auto blue = std::make_shared<DotFigure>(0.9f);
    Show(red, {1, 0, 0});
    Show(blue, {2, 0, 0});
    // Shown after blue, yet it must join the first red object's batch rather than open a third
    // one.
    Show(red, {3, 0, 0});
    GameObject::Create("Empty").AddComponent<FigureRenderer>();  // no figure: draws nothing

    const DrawList3D list = Draw();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_FLOAT_EQ(list.batches[0].material.specular, 0.1f);
    ASSERT_EQ(list.batches[0].instances.size(), 2u);
    // Column 3 of the model matrix holds the translation, so this is the object placed at x = 3.
    EXPECT_FLOAT_EQ(list.batches[0].instances[1].model[3].x, 3);
    EXPECT_FLOAT_EQ(list.batches[1].material.specular, 0.9f);
    ASSERT_EQ(list.batches[1].instances.size(), 1u);
    EXPECT_FLOAT_EQ(list.batches[1].instances[0].model[3].x, 2);
}

TEST_F(FigureRendererTest, TheGaitFollowsTheDistanceWalked) {
    auto dot = std::make_shared<DotFigure>(0.5f);
    GameObject& walker = Show(dot, {0, 0, 0});
    Show(dot, {5, 0, 0});  // stands still
    (void)Draw();
    // The Draw before this fixed the starting point, so only the 0.25 moved from there counts:
    // 0.25 * 10 = 2.5.
    walker.transform().SetPosition({0.25f, 0, 0});
    const DrawList3D list = Draw();
    ASSERT_EQ(list.batches.size(), 1u);
    ASSERT_EQ(list.batches[0].instances.size(), 2u);
    EXPECT_FLOAT_EQ(list.batches[0].instances[0].color.r, 2.5f);
    // Time has passed for this object as well, but without movement its phase stays at 0.
    EXPECT_FLOAT_EQ(list.batches[0].instances[1].color.r, 0);
}

TEST_F(FigureRendererTest, AFigureOnTheSpotWalksWithTimeAndCamerasDrawTheirLayersOnly) {
    auto dot = std::make_shared<DotFigure>(0.5f);
    GameObject& preview = Show(dot, {0, 0, 0});
    // A speed in units per second. The first Draw adds nothing to the walk; if both frames
    // counted, the phase would be 0.2 and not 0.1.
    preview.GetComponent<FigureRenderer>()->walkInPlace = 0.6f;
    (void)Draw();
    DrawList3D list = Draw();  // one frame of 1/60 s: 0.01 units, phase 0.1
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_NEAR(list.batches[0].instances[0].color.r, 0.1f, 1e-4f);
    // A second camera in the same frame adds nothing to the walk.
    RenderSystem& rs = world_.GetOrAddSystem<RenderSystem>();
    // Built again without a Step in between, so it is still the same frame; a walk that advanced
    // with each build would show 0.2.
    rs.BuildDrawList(*rs.cameras().front(), list);
    EXPECT_NEAR(list.batches[0].instances[0].color.r, 0.1f, 1e-4f);

    preview.layer = 5;
    // Layer 5 is bit 5 of the mask. Clearing that bit alone hides the only figure in the scene, so
    // no batch is left.
    rs.cameras().front()->cullingMask = ~(1u << 5);
    EXPECT_TRUE(Draw().batches.empty());
}

}  // namespace
}  // namespace engine::testing
