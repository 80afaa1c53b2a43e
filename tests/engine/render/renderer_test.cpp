// Frames drawn under a real (hidden or offscreen) GL context and read back.
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "engine/render/render_fixture.h"
#include "engine/temp_folder.h"

namespace engine::testing {
namespace {

// The same size as the fixture's window. BeginFrame() is still given the size for each frame, so
// other sizes work too.
constexpr int W = 270, H = 480;
const Color FLOOR = Color::Rgb(0x9edc92);
const Color BOX = Color::Rgb(0xe8403a);
const Color SKY = Color::Rgb(0xdfeaf2);

// Scales first and then moves, so p is the final centre and is not stretched by s.
Matrix4 Trs(Vector3 p, Vector3 s = Vector3(1)) {
    return glm::scale(glm::translate(Matrix4(1), p), s);
}

// Looking down at the origin from behind and above, like the level camera.
SceneView LevelView(int w = W, int h = H) {
    SceneView view;
    CameraPose pose;
    pose.position = {0, 8, -5};
    pose.rotation = LookRotation(-pose.position);
    view.camera = MakeCameraView(pose, {}, {0, 0, static_cast<float>(w), static_cast<float>(h)});
    view.background = SKY;
    return view;
}

// A pixel of a read-back image at engine screen coordinates (bottom-left origin).
Color At(const Image& image, Vector2 screen) {
    // A point outside the image fails the test but does not stop it, so the point is clamped
    // afterwards to keep the read inside the pixels.
    EXPECT_TRUE(screen.x >= 0 && screen.y >= 0 && screen.x < image.width() &&
                screen.y < image.height())
        << "test point off screen: " << screen.x << ", " << screen.y;
    screen = glm::clamp(screen, Vector2(0), Vector2(image.width() - 1, image.height() - 1));
    // Image rows count from the top, screen y from the bottom: in a 480-pixel image, y = 0 is row
    // 479.
    return image.ColorAt(static_cast<int>(screen.x),
                         image.height() - 1 - static_cast<int>(screen.y));
}

// Each colour channel must be closer than the tolerance on its own. Alpha is not compared.
bool Near(Color a, Color b, float tolerance) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

class RendererTest : public RenderFixture {
  protected:
    // One whole frame. The interface is drawn after the scene so that it lies on top, and pixels
    // are read only once the frame has ended.
    Image Draw(const SceneView& view, const DrawList3D& list, const DrawList2D* ui = nullptr) {
        renderer().BeginFrame(static_cast<int>(view.camera.viewport.width),
                              static_cast<int>(view.camera.viewport.height));
        renderer().DrawScene(view, list);
        if (ui) renderer().DrawUi(*ui);
        renderer().EndFrame();
        return renderer().ReadPixels();
    }
    // The scene is empty, so the image holds nothing but the background and the interface. The
    // default black lets stray light from the interface stand out.
    Image DrawUiOnly(const DrawList2D& ui, Color background = {0, 0, 0, 1}) {
        SceneView view = LevelView();
        view.background = background;
        return Draw(view, DrawList3D{}, &ui);
    }
    void AddFloor(DrawList3D& list) {
        // Half a unit thick and centred at -0.25, so the top of the floor is exactly y = 0 and
        // objects can be placed by their height above it.
        list.DrawMesh(renderer().Builtin(BuiltinMesh::Box), Trs({0, -0.25f, 0}, {10, 0.5f, 10}),
                      Material::Lit(FLOOR));
    }
};

TEST_F(RendererTest, LitBoxOverAFloor) {
    DrawList3D list;
    AddFloor(list);
    list.DrawMesh(renderer().Builtin(BuiltinMesh::Box), Trs({0, 0.5f, 0}), Material::Lit(BOX));
    const SceneView view = LevelView();
    const Image shot = Draw(view, list);
    ASSERT_EQ(shot.width(), W);
    ASSERT_EQ(shot.height(), H);

    std::set<uint32_t> colours;
    // Four bytes per pixel; the first three are packed into one number and alpha is skipped.
    for (size_t i = 0; i < shot.pixels().size(); i += 4) {
        colours.insert(shot.pixels()[i] << 16 | shot.pixels()[i + 1] << 8 | shot.pixels()[i + 2]);
    }
    EXPECT_GT(colours.size(), 20u) << "shading, edges and shadows give many colours";

    // The box sits where the camera maths says it does, red and shaded.
    const Color centre = At(shot, Vector2(view.camera.WorldToScreenPoint({0, 0.5f, 0})));
    EXPECT_GT(centre.r, 0.6f);
    EXPECT_LT(centre.g, 0.45f);
    // One point on the upper face at y = 1 and one on the face at z = -0.5, which looks towards
    // the camera.
    const Color top = At(shot, Vector2(view.camera.WorldToScreenPoint({0, 1, 0.2f})));
    const Color front = At(shot, Vector2(view.camera.WorldToScreenPoint({0, 0.5f, -0.5f})));
    EXPECT_FALSE(Near(top, front, 0.03f))
        << "faces facing the light differently are shaded differently";
    // The floor beside it is green; above the floor's far edge is the background.
    const Color floor = At(shot, Vector2(view.camera.WorldToScreenPoint({-2.5f, 0, -1})));
    EXPECT_GT(floor.g, floor.r + 0.1f);
    EXPECT_TRUE(Near(At(shot, {W / 2.0f, H - 2.0f}), SKY, 0.02f));

    const TempFolder folder("lit-box");
    EXPECT_TRUE(WritePng(shot, (folder / "lit_box.png").string()).ok());
}

TEST_F(RendererTest, XIsOnTheRightAndInstancesLandWhereProjected) {
    DrawList3D list;
    const Material mat = Material::Unlit({1, 1, 1, 1});  // instance colours show as they are
    // The returned reference is the instance list of this draw, so boxes added below, before
    // Draw(), still belong to it.
    std::vector<Instance>& boxes = list.DrawInstanced(renderer().Builtin(BuiltinMesh::Box), mat);
    const Vector3 spots[] = {{-2.5f, 0, 0}, {2.5f, 0, 0}, {0, 0, 2.5f}, {0, 0, -2}};
    const Color tints[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    // The boxes are 0.8 wide and their centres at least 2 apart, so none touches another.
    for (int i = 0; i < 4; ++i) boxes.push_back({Trs(spots[i], Vector3(0.8f)), tints[i]});
    const SceneView view = LevelView();
    const Image shot = Draw(view, list);
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = view.camera.WorldToScreenPoint(spots[i]);
        EXPECT_TRUE(Near(At(shot, Vector2(p)), tints[i], 0.1f)) << "instance " << i;
    }
    EXPECT_GT(view.camera.WorldToScreenPoint(spots[1]).x, W / 2.0f) << "+X is right of the centre";
    // The statistics are read straight after the frame they describe; another Draw() before this
    // line would change what is checked.
    EXPECT_EQ(renderer().stats().drawCalls, 1) << "one instanced call for the four";
}

TEST_F(RendererTest, FogShadowsAndBlobsDarkenOrTint) {
    SceneView view = LevelView();
    DrawList3D list;
    AddFloor(list);
    // Three units tall and centred at 1.5, so it stands on the floor.
    list.DrawMesh(renderer().Builtin(BuiltinMesh::Box), Trs({0, 1.5f, 0}, {1, 3, 1}),
                  Material::Lit(BOX));
    list.DrawBlobShadow({-1.8f, 0, 1.5f}, 0.6f, 0.8f);
    // Light falls at 45 degrees towards +X, so a box 3 high casts a shadow 3 long, from its side
    // at x = 0.5 to x = 3.5. The point sampled at x = 1.5 is well within it.
    view.light.direction = glm::normalize(Vector3(1, -1, 0));
    const Image lit = Draw(view, list);
    auto brightness = [](Color c) { return c.r + c.g + c.b; };
    // The reference point: the same floor, on the side the light comes from and 3 units from the
    // blob's centre.
    const Color open = At(lit, Vector2(view.camera.WorldToScreenPoint({-1.8f, 0, -1.5f})));
    const Color shadowed = At(lit, Vector2(view.camera.WorldToScreenPoint({1.5f, 0, 0})));
    const Color blob = At(lit, Vector2(view.camera.WorldToScreenPoint({-1.8f, 0, 1.5f})));
    EXPECT_LT(brightness(shadowed), brightness(open) - 0.1f) << "the tall box casts a shadow to +X";
    EXPECT_LT(brightness(blob), brightness(open) - 0.1f) << "the blob darkens the floor";

    // The camera is about 9 units from the floor it looks at, far past a fog that ends at 1, so
    // the floor's own colour must vanish completely.
    view.fog = {FogMode::Linear, Color::Rgb(0xff00ff), 0.0f, 1.0f, 0};
    const Image fogged = Draw(view, list);
    EXPECT_TRUE(Near(At(fogged, Vector2(view.camera.WorldToScreenPoint({-1.8f, 0, -1.5f}))),
                     Color::Rgb(0xff00ff), 0.02f))
        << "past the fog's end everything is fog coloured";
}

TEST_F(RendererTest, PolylinesAndWallMeshesShow) {
    const SceneView view = LevelView();
    DrawList3D list;
    AddFloor(list);
    // Raised 0.02 above the floor, since two surfaces at the same height would compete for the
    // same depth.
    list.DrawPolyline({{-2, 0.02f, -1}, {2, 0.02f, -1}}, 0.3f, Color::Rgb(0x0000ff));
    MeshId wall = renderer().CreateMesh(BuildWallStrip({{-2, 0, 2}, {2, 0, 2}}));
    // Unlit, so the wall's yellow is not changed by shading and can be compared directly.
    list.DrawMesh(wall, Matrix4(1), Material::Unlit(Color::Rgb(0xffff00)));
    Image shot = Draw(view, list);
    EXPECT_TRUE(Near(At(shot, Vector2(view.camera.WorldToScreenPoint({0, 0.02f, -1}))),
                     Color::Rgb(0x0000ff), 0.15f));
    EXPECT_TRUE(Near(At(shot, Vector2(view.camera.WorldToScreenPoint({0, 0.15f, 2}))),
                     Color::Rgb(0xffff00), 0.1f));

    // A grown wall replaces the old geometry; a destroyed one draws nothing.
    renderer().UpdateMesh(wall, BuildWallStrip({{-2, 0, 2}, {2, 0, 2}, {2, 0, 0}}));
    shot = Draw(view, list);
    EXPECT_TRUE(Near(At(shot, Vector2(view.camera.WorldToScreenPoint({2, 0.15f, 1}))),
                     Color::Rgb(0xffff00), 0.1f));
    renderer().DestroyMesh(wall);
    EXPECT_FALSE(renderer().IsValid(wall));
    // The list still names the destroyed mesh. Drawing it must skip that entry, and the spot that
    // was yellow before has to show something else.
    shot = Draw(view, list);
    EXPECT_FALSE(Near(At(shot, Vector2(view.camera.WorldToScreenPoint({0, 0.15f, 2}))),
                      Color::Rgb(0xffff00), 0.3f));
}

TEST_F(RendererTest, TextDrawsInkInsideItsRect) {
    DrawList2D ui;
    TextStyle style;
    style.size = 40;
    style.bold = true;
    style.outlineWidth = 2;
    style.outlineColor = Color::Rgb(0x0000ff);
    // The tags are markup and are not meant to appear as letters.
    ui.Text("LEVEL <b>1</b>", {0, 300, W, 80}, style);
    const Image shot = DrawUiOnly(ui);
    int white = 0, blue = 0, outside = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const Color c = shot.ColorAt(x, y);
            // ColorAt() counts rows from the top while the text's rectangle is given from the
            // bottom, so the row is flipped before the test for 300 to 379.
            const int screenY = H - 1 - y;
            const bool inRect = screenY >= 300 && screenY < 380;
            // The background is black, so any brightness outside the rectangle is ink that has
            // leaked out.
            if (!inRect && c.r + c.g + c.b > 0.1f) ++outside;
            // High red and green mean the fill; the outline is blue with little red, so a pixel
            // cannot count as both.
            if (inRect && c.r > 0.9f && c.g > 0.9f) ++white;
            if (inRect && c.b > 0.8f && c.r < 0.3f) ++blue;
        }
    }
    EXPECT_GT(white, 300);
    EXPECT_GT(blue, 100) << "outline";
    EXPECT_EQ(outside, 0);
}

TEST_F(RendererTest, RoundedRectsImagesAndFills) {
    DrawList2D ui;
    RectDraw panel;
    panel.rect = {20, 20, 100, 60};
    panel.cornerRadius = 20;
    panel.color = Color::Rgb(0xff0000);
    panel.bottomColor = Color::Rgb(0x0000ff);
    // The shadow is moved 6 down. The point checked at y = 16 lies 4 below the panel's lower edge,
    // where the grey of about 0.5 must have become darker.
    panel.shadow = {{0, -6}, 8, Color{0, 0, 0, 0.5f}};
    ui.Rect(panel);
    Image checker(2, 1);
    checker.Set(0, 0, {0, 255, 0, 255});
    checker.Set(1, 0, {255, 255, 255, 255});
    const TextureId tex = renderer().CreateTexture(checker, {false, false, false});
    ImageDraw half;
    half.rect = {150, 20, 100, 60};
    half.texture = tex;
    half.fill = FillMethod::Vertical;
    // The rectangle runs from y = 20 to 80, so half of it reaches y = 50: the point at 30 is
    // filled, the one at 70 is not. Its two texels meet at x = 200, which puts x = 170 in the
    // green one and x = 230 in the white one.
    half.fillAmount = 0.5f;
    ui.Image(half);
    ImageDraw radial;
    radial.rect = {150, 200, 100, 100};
    radial.fill = FillMethod::Radial360;
    radial.fillAmount = 0.25f;
    radial.fillOrigin = 2;  // from the top, clockwise: the top-right quarter
    ui.Image(radial);
    const Image shot = DrawUiOnly(ui, Color::Rgb(0x808080));
    const Color grey = Color::Rgb(0x808080);

    EXPECT_GT(At(shot, {70, 75}).r, 0.8f) << "gradient top is the first colour";
    EXPECT_GT(At(shot, {70, 25}).b, 0.8f) << "gradient bottom is the second";
    // The corner's circle is centred at (40, 60) with radius 20, and this point is about 25 away
    // from it, hence outside the shape though inside the rectangle.
    EXPECT_TRUE(Near(At(shot, {22, 78}), grey, 0.05f)) << "rounded corner stays background";
    EXPECT_LT(At(shot, {70, 16}).r, 0.45f) << "drop shadow under the panel";

    EXPECT_TRUE(Near(At(shot, {170, 30}), Color::Rgb(0x00ff00), 0.05f))
        << "texel 0 on the left, bottom half filled";
    EXPECT_TRUE(Near(At(shot, {230, 30}), Color::Rgb(0xffffff), 0.05f));
    EXPECT_TRUE(Near(At(shot, {170, 70}), grey, 0.05f)) << "top half not filled";

    // The image's centre is (200, 250), so the three points fall in the top-right, top-left and
    // bottom-right quarters.
    EXPECT_TRUE(Near(At(shot, {225, 275}), Color::Rgb(0xffffff), 0.05f))
        << "top-right quarter filled";
    EXPECT_TRUE(Near(At(shot, {175, 275}), grey, 0.05f));
    EXPECT_TRUE(Near(At(shot, {225, 225}), grey, 0.05f));
    // The renderer is shared by the whole suite, so what a test creates would otherwise stay until
    // the end.
    renderer().DestroyTexture(tex);
}

TEST_F(RendererTest, ShapesTurnAndScaleAboutTheirPivot) {
    DrawList2D ui;
    RectDraw bar;
    bar.rect = {85, 230, 100, 20};  // centred on (135, 240)
    bar.color = Color::Rgb(0xff0000);
    // A quarter turn about the centre makes the bar cover x 125 to 145 and y 190 to 290. The point
    // (135, 280) is now inside, while (175, 240), covered before the turn, is free.
    bar.rotation = 3.14159265f / 2;
    ui.Rect(bar);
    RectDraw grown;
    grown.rect = {20, 20, 20, 20};
    grown.color = Color::Rgb(0x00ff00);
    // Doubled about (20, 20) the square covers 20 to 60. Scaled about its own centre it would
    // cover 10 to 50 instead, and both checks on it would fail.
    grown.scale = 2;
    grown.pivot = Vector2(20, 20);  // the bottom-left corner stays put
    ui.Rect(grown);
    const Image shot = DrawUiOnly(ui);
    EXPECT_GT(At(shot, {135, 280}).r, 0.9f) << "turned upright";
    EXPECT_LT(At(shot, {175, 240}).r, 0.1f);
    EXPECT_GT(At(shot, {55, 55}).g, 0.9f) << "scaled away from the pivot";
    EXPECT_LT(At(shot, {15, 15}).g, 0.1f);
}

TEST_F(RendererTest, RenderTargetFeedsAnImageTheRightWayUp) {
    const RenderTargetId target = renderer().CreateRenderTarget(64, 64);
    DrawList2D paint;
    paint.RoundedRect({0, 32, 64, 32}, 0, Color::Rgb(0xff0000));  // top half red
    paint.RoundedRect({0, 0, 64, 32}, 0, Color::Rgb(0x0000ff));   // bottom half blue
    // This frame goes to the target instead of the window's image. It has to end before the
    // target's texture is used in the next one.
    renderer().BeginFrame(64, 64, target);
    renderer().DrawUi(paint);
    renderer().EndFrame();

    DrawList2D ui;
    // Drawn at twice its size, from 50 to 178, so the halves meet at y = 114. Samples at 150 and
    // 80 lie clearly on either side, and a flipped image would swap their colours.
    ui.Sprite({50, 50, 128, 128}, renderer().RenderTargetTexture(target));
    const Image shot = DrawUiOnly(ui);
    EXPECT_TRUE(Near(At(shot, {114, 150}), Color::Rgb(0xff0000), 0.05f));
    EXPECT_TRUE(Near(At(shot, {114, 80}), Color::Rgb(0x0000ff), 0.05f));
    renderer().DestroyRenderTarget(target);
    // The texture goes with its target: asking a destroyed target for one gives a handle that is
    // not valid.
    EXPECT_FALSE(renderer().IsValid(renderer().RenderTargetTexture(target)));
}

TEST_F(RendererTest, FramesOfAnySizeReadBackWhole) {
    DrawList2D ui;
    ui.RoundedRect({0, 0, 10, 10}, 0, Color::Rgb(0x00ff00));
    // One wide and one tall frame, both smaller than the window and one with odd sides, so a
    // read-back that assumed the window's size or a rounded width would be caught.
    for (Vector2 size : {Vector2(100, 40), Vector2(33, 77)}) {
        SceneView view = LevelView(static_cast<int>(size.x), static_cast<int>(size.y));
        const Image shot = Draw(view, DrawList3D{}, &ui);
        ASSERT_EQ(shot.width(), static_cast<int>(size.x));
        ASSERT_EQ(shot.height(), static_cast<int>(size.y));
        // The third row from the bottom lies inside the 10-pixel square drawn at the screen's
        // origin.
        EXPECT_TRUE(Near(shot.ColorAt(2, shot.height() - 3), Color::Rgb(0x00ff00), 0.02f))
            << "bottom-left origin";
        EXPECT_TRUE(Near(shot.ColorAt(shot.width() - 2, 1), SKY, 0.02f));
    }
}

TEST_F(RendererTest, SpritesAreFoundByKey) {
    EXPECT_FALSE(renderer().FindSprite("nothing here").IsValid());
    const TextureId a = renderer().AddSprite("dot", Image(4, 4, {255, 0, 0, 255}));
    EXPECT_EQ(renderer().FindSprite("dot"), a);
    // The handle must not change, because whoever already holds it should see the new picture
    // without looking it up again.
    EXPECT_EQ(renderer().AddSprite("dot", Image(8, 8, {0, 255, 0, 255})), a) << "replaced in place";
    EXPECT_EQ(renderer().TextureSize(a), Vector2(8, 8));

    const TempFolder folder("sprite");
    const std::string png = (folder / "sprite.png").string();
    ASSERT_TRUE(WritePng(Image(3, 5, {1, 2, 3, 255}), png).ok());
    Result<TextureId> loaded = renderer().LoadSprite("from file", png);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(renderer().TextureSize(*loaded), Vector2(3, 5));
    // Uses a key that is already taken, so the size check below can tell whether the failed load
    // disturbed the sprite stored under it.
    Result<TextureId> missing = renderer().LoadSprite("dot", png + ".missing");
    EXPECT_EQ(missing.status().code(), StatusCode::NotFound);
    EXPECT_EQ(renderer().TextureSize(a), Vector2(8, 8)) << "a failed load leaves the sprite alone";
    std::filesystem::remove(png);
}

}  // namespace
}  // namespace engine::testing
