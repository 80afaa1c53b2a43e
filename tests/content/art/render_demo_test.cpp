// Draws the demo level at phone size and keeps the picture: in the test's temporary
// folder, and at $ANTLINE_DEMO_PNG when set (to look at it).
#include "content/art/render_demo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/render/render_fixture.h"
#include "engine/temp_folder.h"

namespace engine::testing {
namespace {

class RenderDemoTest : public RenderFixture {};

TEST_F(RenderDemoTest, DrawsTheDemoLevelAtPhoneSize) {
    RenderDemoScene(renderer(), 540, 960, 0.3f);
    const Image shot = renderer().ReadPixels();
    ASSERT_EQ(shot.width(), 540);
    ASSERT_EQ(shot.height(), 960);
    std::set<uint32_t> colours;
    for (int y = 0; y < shot.height(); y += 7) {
        for (int x = 0; x < shot.width(); x += 7) {
            const Rgba8 c = shot.At(x, y);
            colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
        }
    }
    EXPECT_GT(colours.size(), 200u) << "the demo frame looks flat";

    const TempFolder folder("render-demo");
    EXPECT_TRUE(WritePng(shot, (folder / "render_demo.png").string()).ok());
    if (const char* extra = std::getenv("ANTLINE_DEMO_PNG"); extra && *extra) {
        const Status written = WritePng(shot, extra);
        EXPECT_TRUE(written.ok()) << written.message();
    }
}

}  // namespace
}  // namespace engine::testing
