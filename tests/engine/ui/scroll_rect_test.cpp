#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/rect_mask.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::test;

namespace {

// An 800 x 400 viewport in the middle of a 1080 x 1920 screen showing three 800-wide
// pages, each with a button in its middle.
class ScrollRectTest : public UiFixture {
  protected:
    void SetUp() override {
        SetScreen(1080, 1920);
        GameObject& root = MakeCanvas();
        GameObject& view = Box(root, "Scroll", {0, 0}, {800, 400});
        view.AddComponent<UiImage>();
        view.AddComponent<RectMask>();
        scroll = &view.AddComponent<ScrollRect>();
        GameObject& c =
            Widget(view, "Content", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {2400, 400});
        content = &RectTransform::Of(c);
        scroll->content = content;
        for (int i = 0; i < 3; ++i) {
            GameObject& page = Widget(c, "Page" + std::to_string(i), {0, 0}, {0, 1}, {0, 0.5f},
                                      {800.0f * i, 0}, {800, 0});
            ButtonBox(page, "Cell", {0, 0}, {300, 300}, clicks[i]);
        }
    }
    float x() const { return content->anchoredPosition().x; }
    // Drags from the middle of the view by `dx` pixels per frame over `frames` frames.
    void Drag(float dx, int frames, bool release = true) {
        Vector2 p{540, 960};
        Press(p);
        for (int i = 0; i < frames; ++i) {
            p.x += dx;
            MoveTo(p);
        }
        if (release) Release(p);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicks[3] = {0, 0, 0};
};

TEST_F(ScrollRectTest, NormalizedPositionMapsTheContentAcrossTheView) {
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(x(), -1600, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5f);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(x(), -800, 1e-3f);
    // The page in view takes the tap.
    Tap({540, 960});
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(clicks[0] + clicks[2], 0);
}

TEST_F(ScrollRectTest, ADragFollowsThePointerCancelsTheTapAndCoastsWithInertia) {
    Drag(-30, 10, false);
    EXPECT_NEAR(x(), -300, 1e-3f);  // the content follows the pointer exactly
    Release({240, 960});
    EXPECT_EQ(clicks[0], 0);  // the press turned into a drag
    // Coasting starts in the frame of the release.
    const float v0 = scroll->velocity.x;
    const float released = x();
    EXPECT_NEAR(released, -300 + v0 * DT, 1e-2f);
    EXPECT_LT(v0, -1000);
    EXPECT_EQ(scroll->velocity.y, 0);

    Frame();
    EXPECT_NEAR(scroll->velocity.x, v0 * std::pow(0.135f, DT), 0.5f);
    EXPECT_LT(x(), released);
    Frames(300);
    EXPECT_EQ(scroll->velocity.x, 0);
    // Coasting covers about v / ln(1 / rate) and stops inside the content.
    EXPECT_NEAR(x() - released, v0 / std::log(1 / 0.135f), 25);
    EXPECT_GT(scroll->horizontalNormalizedPosition(), 0);
    EXPECT_LT(scroll->horizontalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, PulledPastTheEdgeItRubberBandsAndSpringsBack) {
    Drag(20, 10, false);
    EXPECT_GT(x(), 0);
    EXPECT_LT(x(), 200);  // resisted: the pointer moved 200
    Release({740, 960});
    Frames(60);
    EXPECT_NEAR(x(), 0, 0.5f);
    EXPECT_EQ(scroll->velocity.x, 0);

    scroll->movementType = MovementType::Clamped;
    Drag(20, 10);
    EXPECT_NEAR(x(), 0, 1e-3f);
    Drag(-100, 30);  // far past the other end
    Frames(120);
    EXPECT_NEAR(x(), -1600, 1e-3f);
}

TEST_F(ScrollRectTest, OnlyEnabledAxesMove) {
    Vector2 p{540, 960};
    Press(p);
    for (int i = 0; i < 5; ++i) MoveTo(p += Vector2(-20, 30));
    EXPECT_NEAR(x(), -100, 1e-3f);
    Release(p);
    EXPECT_EQ(content->anchoredPosition().y, 0);
}

}  // namespace
