#pragma once
// A headless world with a screen, helpers to build widgets, and scripted pointer input.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace engine::test {

inline constexpr float DT = 1.0f / 60.0f;

inline void ExpectRect(const UiRect& r, float x, float y, float w, float h, float tol = 0.01f) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.width, w, tol);
    EXPECT_NEAR(r.height, h, tol);
}

class UiFixture : public ::testing::Test {
  protected:
    void SetScreen(int w, int h) {
        world.screen().width = w;
        world.screen().height = h;
    }
    void Frame() { world.Step(DT, DT); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    GameObject& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject& go = GameObject::Create(name);
        go.AddComponent<Canvas>().sortOrder = sortOrder;
        return go;
    }
    // A widget laid out in canvas units.
    GameObject& Widget(GameObject& parent, const std::string& name, Vector2 anchorMin,
                       Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 sizeDelta) {
        GameObject& go = GameObject::Create(name, &parent.transform());
        RectTransform::Of(go).Set(anchorMin, anchorMax, pivot, position, sizeDelta);
        return go;
    }
    // A centred widget of `size` at `position` from the parent's centre.
    GameObject& Box(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
        return Widget(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }
    // A box with an image and a button counting its clicks into `clicks`.
    Button& ButtonBox(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                      int& clicks) {
        GameObject& go = Box(parent, name, position, size);
        go.AddComponent<UiImage>();
        Button& b = go.AddComponent<Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }

    // Pointer scripting, one frame per call. Points are screen pixels.
    void Tap(Vector2 p) {
        world.input().PointerDown(p);
        world.input().PointerUp(p);
        Frame();
    }
    void Press(Vector2 p) {
        world.input().PointerDown(p);
        Frame();
    }
    void MoveTo(Vector2 p) {
        world.input().PointerMove(p);
        Frame();
    }
    void Release(Vector2 p) {
        world.input().PointerUp(p);
        Frame();
    }

    World world;
};

}  // namespace engine::test
