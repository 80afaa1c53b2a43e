#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::test;

namespace {

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, CanvasKeepsThePortraitReferenceWholeOnEveryScreen) {
    struct Case {
        int w, h;
        float scale;
        Vector2 size;  // canvas units
    };
    for (Case c :
         {Case{540, 960, 0.5f, {1080, 1920}}, Case{1080, 1920, 1, {1080, 1920}},
          Case{1920, 1080, 0.5625f, {3413.33f, 1920}}, Case{720, 1600, 2 / 3.0f, {1080, 2400}}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        SetScreen(c.w, c.h);
        GameObject& root = MakeCanvas();
        Canvas& canvas = *root.GetComponent<Canvas>();
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas.size().x, c.size.x, 0.01f);
        EXPECT_NEAR(canvas.size().y, c.size.y, 0.01f);
        // A full-reference panel in the middle is undistorted and entirely on screen.
        GameObject& panel = Box(root, "Panel", {0, 0}, {1080, 1920});
        const UiRect r = RectTransform::Of(panel).GetWorldRect();
        EXPECT_NEAR(r.width / r.height, 1080.0f / 1920.0f, 1e-4f);
        EXPECT_GE(r.x, -0.01f);
        EXPECT_LE(r.xMax(), c.w + 0.01f);
        EXPECT_NEAR(r.center().x, c.w / 2.0f, 0.01f);
        world.DestroyImmediate(&root);
    }
    GameObject& root = MakeCanvas();
    root.GetComponent<Canvas>()->matchMode = ScreenMatchMode::MatchWidthOrHeight;
    SetScreen(1920, 1080);
    root.GetComponent<Canvas>()->matchWidthOrHeight = 1;  // by height
    EXPECT_NEAR(root.GetComponent<Canvas>()->scaleFactor(), 0.5625f, 1e-4f);
    root.GetComponent<Canvas>()->matchWidthOrHeight = 0;  // by width
    EXPECT_NEAR(root.GetComponent<Canvas>()->scaleFactor(), 1920 / 1080.0f, 1e-4f);
}

TEST_F(LayoutTest, AnchoredWidgetsFollowTheirAnchorsAtEveryScreenSize) {
    SetScreen(540, 960);
    GameObject& root = MakeCanvas();
    // Top-right badge, a bar stretched along the bottom, and a child centred in the badge.
    GameObject& badge = Widget(root, "Badge", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    GameObject& bar = Widget(root, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-80, 60});
    GameObject& dot = Box(badge, "Dot", {0, 0}, {50, 50});

    ExpectRect(RectTransform::Of(badge).GetWorldRect(), 430, 900, 100, 50);
    ExpectRect(RectTransform::Of(bar).GetWorldRect(), 20, 20, 500, 30);
    ExpectRect(RectTransform::Of(dot).GetWorldRect(), 467.5f, 912.5f, 25, 25);
    ExpectRect(RectTransform::Of(bar).rect(), -500, 0, 1000, 60);

    SetScreen(1080, 1920);
    ExpectRect(RectTransform::Of(badge).GetWorldRect(), 860, 1800, 200, 100);
    ExpectRect(RectTransform::Of(bar).GetWorldRect(), 40, 40, 1000, 60);
    ExpectRect(RectTransform::Of(dot).GetWorldRect(), 935, 1825, 50, 50);
    EXPECT_EQ(RectTransform::Of(badge).anchoredPosition(), Vector2(-20, -20));

    // A wide window: the badge stays in the top-right corner, the bar spans the width.
    SetScreen(1920, 1080);
    const float s = 0.5625f;
    ExpectRect(RectTransform::Of(badge).GetWorldRect(), 1920 - 220 * s, 1080 - 120 * s, 200 * s,
               100 * s, 0.05f);
    ExpectRect(RectTransform::Of(bar).GetWorldRect(), 40 * s, 40 * s, 1920 - 80 * s, 60 * s, 0.05f);
}

TEST_F(LayoutTest, TransformScaleAndTweensMoveWidgets) {
    SetScreen(1080, 1920);
    GameObject& root = MakeCanvas();
    GameObject& dot = Widget(root, "Dot", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {40, 40});
    RectTransform& rt = RectTransform::Of(dot);
    dot.transform().localScale = Vector3(1.5f);  // scales about the pivot
    ExpectRect(rt.GetWorldRect(), 70, 70, 60, 60);
    // World positions of widgets are pixels: a world move lands the pivot on that pixel.
    Tweens::Move(dot.transform(), {540, 960, 0}, 0.5f);
    Frames(30);
    ExpectRect(rt.GetWorldRect(), 510, 930, 60, 60);
    EXPECT_NEAR(rt.anchoredPosition().x, 540, 1e-3f);
    // Moving the anchors keeps the anchored position.
    rt.SetAnchors({1, 1}, {1, 1});
    EXPECT_NEAR(rt.anchoredPosition().x, 540, 1e-3f);
    ExpectRect(rt.GetWorldRect(), 1080 + 510, 1920 + 930, 60, 60, 0.01f);
    // SetSize keeps the size whatever the anchors.
    rt.SetAnchors({0, 0}, {1, 0});
    rt.SetSize({300, 20});
    EXPECT_NEAR(rt.rect().width, 300, 1e-3f);
}

TEST_F(LayoutTest, InstantiatedWidgetsKeepTheirAnchoredPositionUnderANewParent) {
    SetScreen(1080, 1920);
    GameObject& root = MakeCanvas();
    GameObject& left = Widget(root, "Left", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {300, 0});
    GameObject& right = Widget(root, "Right", {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {300, 0});
    GameObject& icon = Widget(left, "Icon", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50});
    GameObject& copy = world.Instantiate(icon, &right.transform());
    EXPECT_EQ(RectTransform::Of(copy).anchoredPosition(), Vector2(10, -10));
    ExpectRect(RectTransform::Of(copy).GetWorldRect(), 1080 - 300 + 10, 1920 - 60, 50, 50);
    // Re-parenting with the world pose kept keeps it on screen where it was.
    const UiRect before = RectTransform::Of(icon).GetWorldRect();
    icon.transform().SetParent(&right.transform(), true);
    ExpectRect(RectTransform::Of(icon).GetWorldRect(), before.x, before.y, before.width,
               before.height);
}

}  // namespace
