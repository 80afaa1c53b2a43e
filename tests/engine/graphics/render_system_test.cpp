// Cameras that draw into textures, and interface images that name them or name PNGs of
// the resource store, through the real renderer (skipped without OpenGL).
#include "engine/graphics/render_system.h"

#include <map>
#include <memory>

#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/ui_overlay.h"
#include "engine/render/render_fixture.h"
#include "engine/storage/asset_store.h"
#include "engine/temp_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace {

using namespace engine;

// With a 1080-unit canvas width, 200 pixels give the scale 200 / 1080, about 0.185 pixels per
// unit; the sample points in the tests are worked out from it.
constexpr int W = 200, H = 300;
constexpr int PREVIEW_LAYER = 5;

// The thresholds separate pure red from the cameras' blue background, whose red channel is 0x20 /
// 255, about 0.13.
bool Reddish(const Color& c) {
    return c.r > 0.5f && c.g < 0.3f && c.b < 0.3f;
}

// Each test gets its own world attached to the fixture's renderer, with a sprite lookup that
// counts its calls.
class RenderSystemTest : public engine::testing::RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself; world_ then stays null.
        if (IsSkipped()) return;
        world_ = std::make_unique<World>();
        world_->screen() = {W, H, 160};
        rs().Attach(&renderer());
        InstallUiOverlay(*world_, renderer(), [this](const std::string& sprite) {
            // Counted before the file is searched for, so names that resolve to nothing are
            // counted too.
            ++lookups_[sprite];
            std::optional<std::filesystem::path> file;
            // Read at each call through the captured this, so a test can set the store after
            // SetUp; with no store the result is empty.
            if (assets_)
                if (Result<std::filesystem::path> found = assets_->Resolve(sprite, {".png"}))
                    file = *found;
            return file;
        });
    }
    void TearDown() override {
        // Detaches while the world still exists, since rs() goes through world_, which is null
        // after a skipped SetUp.
        if (world_) rs().Attach(nullptr);
        world_.reset();
    }
    RenderSystem& rs() { return world_->GetOrAddSystem<RenderSystem>(); }
    // The images' files, found the way the game finds them: PNGs of a resource store.
    std::unique_ptr<AssetStore> assets_;
    std::map<std::string, int> lookups_;

    Camera& MakeCamera(const char* name, Vector3 position, uint32_t mask) {
        GameObject& go = GameObject::Create(name);
        go.transform().localPosition = position;
        Camera& c = go.AddComponent<Camera>();
        c.cullingMask = mask;
        c.clear = ClearMode::SolidColor;
        c.background = Color::Rgb(0x2040ff);
        return c;
    }
    // A red box on the preview layer far from the level, and a main camera that does not
    // see that layer, looking at the same box.
    Camera& PreviewSetUp() {
        GameObject& box = GameObject::Create("Box");
        box.layer = PREVIEW_LAYER;
        box.transform().localPosition = {0, 0, 5};
        MeshRenderer& r = box.AddComponent<MeshRenderer>();
        r.material = Material::Unlit(Color::Rgb(0xff0000));
        // The mask has only bit 5 set, so this camera sees the box's layer and no other; the main
        // camera below gets the exact complement.
        Camera& preview = MakeCamera("Preview", {0, 0, 0}, 1u << PREVIEW_LAYER);
        preview.targetTexture = "preview_rt";
        preview.depth = 1;  // after the main camera: were it drawn on screen, it would show
        preview.targetWidth = 64;
        preview.targetHeight = 48;
        MakeCamera("Main", {0, 0, 0}, ~(1u << PREVIEW_LAYER)).gameObject().tag = "MainCamera";
        return preview;
    }
    // Position and size are in canvas units from the bottom-left corner: 80 units come to about 15
    // pixels, so a picture's middle is about 7 pixels in from its corner.
    UiImage& Picture(GameObject& canvas, const char* name, Vector2 position) {
        GameObject& go = GameObject::Create(name, &canvas.transform());
        RectTransform::Of(go).Set({0, 0}, {0, 0}, {0, 0}, position, {80, 80});
        return go.AddComponent<UiImage>();
    }
    Color ScreenAt(const Image& shot, int x, int yFromBottom) {
        // Image rows count from the top, so the height is flipped: 42 from the bottom of a
        // 300-pixel shot is row 257.
        return shot.ColorAt(x, shot.height() - 1 - yFromBottom);
    }

    std::unique_ptr<World> world_;
};

TEST_F(RenderSystemTest, ACameraWithATargetDrawsOnlyThereAndThroughImagesThatNameIt) {
    Camera& preview = PreviewSetUp();
    Result<Image> captured = rs().CaptureCamera(preview);
    ASSERT_TRUE(captured.ok()) << captured.status().message();
    EXPECT_EQ(captured->width(), 64);
    EXPECT_EQ(captured->height(), 48);
    // The middle of the 64 x 48 target, where the box straight ahead of the camera must appear.
    EXPECT_TRUE(Reddish(captured->ColorAt(32, 24)));

    // On screen: the main camera does not see the preview layer; a raw image shows the
    // target in the interface's bottom-left corner (canvas scale: 200 / 1080).
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& view = GameObject::Create("View", &canvas.transform());
    // 540 units become 100 pixels, so the view covers the sample at (42, 42) but not the screen
    // centre at (100, 150), which shows the main camera alone.
    RectTransform::Of(view).Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {540, 540});
    view.AddComponent<RawImage>().texture = "preview_rt";
    rs().RenderNow(W, H);
    const Image shot = renderer().ReadPixels();
    EXPECT_FALSE(Reddish(ScreenAt(shot, W / 2, H / 2))) << "the main camera drew the layer";
    EXPECT_TRUE(Reddish(ScreenAt(shot, 42, 42))) << "the target is not in the interface";

    // This camera names no target texture, so there is nothing to capture and the call must report
    // Invalid.
    Camera& plain = MakeCamera("Plain", {0, 0, 0}, ~0u);
    EXPECT_EQ(rs().CaptureCamera(plain).status().code(), StatusCode::Invalid);
}

TEST_F(RenderSystemTest, ImagesNamingAPngOfTheAssetsLoadItOnce) {
    engine::testing::TempFolder assets("sprites");
    std::filesystem::create_directories(assets / "Pics");
    ASSERT_TRUE(WritePng(Image(8, 8, {255, 0, 0, 255}), (assets / "Pics/red.png").string()).ok());
    // A valid red PNG just above the store's root: if the "../outside" name were followed, its
    // picture would show red.
    ASSERT_TRUE(WritePng(Image(8, 8, {255, 0, 0, 255}), (assets / "outside.png").string()).ok());
    assets_ = std::make_unique<AssetStore>(assets / "Pics");

    MakeCamera("Main", {0, 0, 0}, ~0u).gameObject().tag = "MainCamera";
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    Picture(canvas, "Red", {0, 0}).sprite = "red";
    Picture(canvas, "Escape", {540, 0}).sprite = "../outside";
    Picture(canvas, "Missing", {0, 960}).sprite = "nothing";
    rs().RenderNow(W, H);
    // The second frame would raise the counts if results, including failed ones, were not
    // remembered.
    rs().RenderNow(W, H);
    const Image shot = renderer().ReadPixels();
    EXPECT_TRUE(Reddish(ScreenAt(shot, 7, 7)));
    EXPECT_EQ(lookups_, (std::map<std::string, int>{{"red", 1}, {"../outside", 1}, {"nothing", 1}}))
        << "a file was looked up again";
    // 540 units is pixel 100, plus 7 to reach the picture's middle.
    EXPECT_FALSE(Reddish(ScreenAt(shot, 107, 7))) << "a sprite was read from outside the assets";
    // 960 units is about pixel 178, plus 7 gives 185; a missing file must leave no red there.
    EXPECT_FALSE(Reddish(ScreenAt(shot, 7, 185)));
    EXPECT_TRUE(renderer().FindSprite("red").IsValid());
    EXPECT_FALSE(renderer().FindSprite("../outside").IsValid());
}

}  // namespace
