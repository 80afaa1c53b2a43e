// Preview capture through the real renderer (skipped without OpenGL).
#include "game/progression/capture_skin.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_system.h"
#include "engine/render/image.h"
#include "engine/render/render_fixture.h"
#include "engine/temp_folder.h"

namespace {

using namespace engine;
using game::CaptureSkin;

// Each test gets its own World bound to the fixture's renderer, so frames are really drawn and the
// written PNG files can be read back and compared.
class CaptureSkinTest : public engine::testing::RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // GoogleTest's skip only leaves the function that raised it, so a skip in the base SetUp
        // still comes back here. Without this check the world would be attached to a renderer that
        // was never set up.
        if (IsSkipped()) return;
        world_ = std::make_unique<World>();
        world_->GetOrAddSystem<RenderSystem>().Attach(&renderer());
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when world_ is still null. The render system
        // lets go of the renderer before the world is destroyed.
        if (world_) world_->GetOrAddSystem<RenderSystem>().Attach(nullptr);
        world_.reset();
    }
    // A capture object with one coloured box per child, in front of a camera that draws
    // into a 32 x 32 target.
    CaptureSkin& Build(const std::vector<std::pair<std::string, uint32_t>>& children,
                       const std::string& savePath) {
        // The camera, paths and children are all set before EndConstruction, so the capture
        // component is fully wired by the time construction closes.
        world_->BeginConstruction(nullptr);
        GameObject& camera = GameObject::Create("Camera");
        Camera& c = camera.AddComponent<Camera>();
        c.clear = ClearMode::SolidColor;
        c.background = Color::Rgb(0x000000);
        c.targetTexture = "capture";
        c.targetWidth = c.targetHeight = 32;
        GameObject& root = GameObject::Create("Capture");
        CaptureSkin& capture = root.AddComponent<CaptureSkin>();
        capture.cam = &c;
        capture.savePath = savePath;
        capture.dataPath = out.Path();
        for (const auto& [name, rgb] : children) {
            GameObject& child = GameObject::Create(name, &root.transform());
            // All the boxes share one spot, so they hide each other. The centre pixel shows a
            // child's own colour only if its siblings are hidden for that shot.
            child.transform().localPosition = {0, 0, 3};
            child.AddComponent<MeshRenderer>().material = Material::Unlit(Color::Rgb(rgb));
        }
        world_->EndConstruction();
        return capture;
    }
    void RunUntilFinished(CaptureSkin& capture, int maxFrames = 600) {
        // The frame limit is 600 / 60 = 10 simulated seconds. A routine that never ends leaves the
        // loop with finished() still false, so the caller fails instead of hanging.
        for (int i = 0; i < maxFrames && !capture.finished(); ++i)
            world_->Step(1.0f / 60, 1.0f / 60);
    }
    Color CentreOf(const std::filesystem::path& png) {
        Result<Image> image = LoadPng(png.string());
        EXPECT_TRUE(image.ok()) << png;
        // A file that cannot be read has already failed the expectation above; the default colour
        // only lets the test run on to its other checks.
        return image ? image->ColorAt(16, 16) : Color{};
    }

    engine::testing::TempFolder out{"capture"};
    std::unique_ptr<World> world_;
};

TEST_F(CaptureSkinTest, WritesOneImagePerChildShowingOnlyThatChild) {
    CaptureSkin& capture =
        Build({{"a", 0xff0000}, {"b", 0x00ff00}, {"c", 0x0000ff}}, "Skins/Preview");
    const double start = world_->time().time;
    RunUntilFinished(capture);
    ASSERT_TRUE(capture.finished());
    EXPECT_GT(world_->time().time - start, 3.0);  // about a second per child
    ASSERT_EQ(capture.written().size(), 3u);
    const Color expected[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        const std::filesystem::path file = out / "Skins/Preview" / (std::string(names[i]) + ".png");
        EXPECT_EQ(capture.written()[i], file);
        const Color c = CentreOf(file);
        // The tolerance of 0.05 is about 13 steps of an 8-bit channel, which absorbs rounding but
        // still tells the three pure colours apart.
        EXPECT_NEAR(c.r, expected[i].r, 0.05f) << names[i];
        EXPECT_NEAR(c.g, expected[i].g, 0.05f) << names[i];
        EXPECT_NEAR(c.b, expected[i].b, 0.05f) << names[i];
    }
    for (Transform* child : capture.transform().children())
        EXPECT_FALSE(child->gameObject().activeSelf());
}

TEST_F(CaptureSkinTest, NamesAndFoldersThatLeaveTheOutputFolderAreRefused) {
    LogCapture log(LogCapture::Stderr::Silence);
    CaptureSkin& capture =
        Build({{"../escape", 0xff0000}, {"x/y", 0xff0000}, {"ok", 0x00ff00}, {"a b", 0xff0000}},
              "Previews");
    RunUntilFinished(capture);
    // Only "ok" is made of permitted characters; the others hold dots, slashes or a space. It
    // comes third and is still written, so a refused name is skipped and does not end the run.
    ASSERT_EQ(capture.written().size(), 1u);
    EXPECT_EQ(capture.written()[0], out / "Previews/ok.png");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "CaptureSkin: refused the name '../escape': an image "
                             "name is letters, digits, '_' and '-' only"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_FALSE(std::filesystem::exists(out / "escape.png"));
    EXPECT_FALSE(std::filesystem::exists(out / "Previews/x"));

    // A bad folder refuses the whole capture, so even the valid name "a" gives no image. The log
    // is cleared each round so that the message must come from this folder.
    for (const char* folder : {"../up", "/abs", ""}) {
        SCOPED_TRACE(folder);
        log.Clear();
        CaptureSkin& refused = Build({{"a", 0xff0000}}, folder);
        RunUntilFinished(refused);
        EXPECT_TRUE(refused.written().empty());
        EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "CaptureSkin: savePath"));
    }
}

TEST_F(CaptureSkinTest, AFailedWriteIsLoggedEndsTheRoutineAndLeavesNoPartFile) {
    LogCapture log(LogCapture::Stderr::Silence);
    // A directory already bearing the image's name makes the write of b fail while a, captured
    // earlier, succeeds.
    std::filesystem::create_directories(out / "Previews/b.png");  // in the way of b's image
    CaptureSkin& capture = Build({{"a", 0xff0000}, {"b", 0x00ff00}, {"c", 0x0000ff}}, "Previews");
    RunUntilFinished(capture);
    EXPECT_TRUE(capture.finished());
    ASSERT_EQ(capture.written().size(), 1u);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "b.png"));
    EXPECT_FALSE(std::filesystem::exists(out / "Previews/c.png"));
    // Listing the folder catches a leftover temporary file under whatever name it was given; b.png
    // here is the directory made above.
    for (const auto& entry : std::filesystem::directory_iterator(out / "Previews"))
        EXPECT_TRUE(entry.path().filename() == "a.png" || entry.path().filename() == "b.png")
            << entry.path();
}

}  // namespace
