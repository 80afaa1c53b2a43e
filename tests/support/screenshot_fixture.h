#pragma once
// Screenshots drawn by the real renderer under a display: a booted game (BootFixture)
// with a renderer attached, a frame shot at the parameter's size, and checks that a
// frame is a picture and that widgets draw where they stand. Without an OpenGL context
// the tests skip, but only where no display is there to give one: with $DISPLAY set, or
// $ANTLINE_REQUIRE_GL=1 (make test sets it), a missing context is a failure. The
// pictures are written only when $ANTLINE_SCREENS_DIR names a folder to look at them in.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/art/renderer_setup.h"
#include "engine/graphics/render_system.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "support/boot_fixture.h"

namespace testing_support {

struct Size {
    int width, height;
};

// A skip would hide a broken renderer where the tests are meant to draw.
inline bool ContextRequired() {
    const char* display = std::getenv("DISPLAY");
    const char* require = std::getenv("ANTLINE_REQUIRE_GL");
    return (display && *display) || (require && std::string(require) == "1");
}

struct Widget {
    std::string path;
    // Fraction of the widget's pixels that must change when it is drawn.
    float minChanged = 0.15f;
    bool inside = true;  // must lie inside the frame (a soft glow may spill over)
};

class ScreenshotFixture : public BootFixture, public testing::WithParamInterface<Size> {
  protected:
    static void SetUpTestSuite() {
        for (engine::WindowMode mode :
             {engine::WindowMode::Hidden, engine::WindowMode::Offscreen}) {
            auto window = engine::Window::Create("screens test", 270, 480, {mode, false, false});
            if (!window) {
                skipReason_ = window.status().message();
                continue;
            }
            auto renderer = engine::Renderer::Create();
            if (!renderer) {
                skipReason_ = renderer.status().message();
                continue;
            }
            window_ = std::move(*window);
            renderer_ = std::move(*renderer);
            return;
        }
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        if (!renderer_) {
            if (ContextRequired()) FAIL() << "no OpenGL under a display: " << skipReason_;
            GTEST_SKIP() << "no OpenGL: " << skipReason_;
        }
        width_ = GetParam().width;
        height_ = GetParam().height;
        world().screen().width = width_;
        world().screen().height = height_;
    }
    // Boots the game and attaches the renderer (set the player's store up before).
    void BootAndDraw() {
        Boot();
        content::InstallRenderer(world(), *renderer_);
        world().GetOrAddSystem<engine::RenderSystem>().Attach(renderer_.get());
    }
    void TearDown() override {
        if (renderer_) world().GetOrAddSystem<engine::RenderSystem>().Attach(nullptr);
    }

    engine::Image Shot() {
        world().GetOrAddSystem<engine::RenderSystem>().RenderNow(width_, height_);
        return renderer_->ReadPixels();
    }
    void Keep(const engine::Image& shot, const std::string& shotName) {
        const std::string name =
            shotName + "_" + std::to_string(width_) + "x" + std::to_string(height_);
        if (const char* dir = std::getenv("ANTLINE_SCREENS_DIR"); dir && *dir) {
            EXPECT_TRUE(
                engine::WritePng(shot, (std::filesystem::path(dir) / (name + ".png")).string())
                    .ok());
        }
    }

    // The frame is a picture, not a flat fill.
    void ExpectNotBlank(const engine::Image& shot) {
        std::set<uint32_t> colours;
        for (int y = 0; y < shot.height(); y += 5)
            for (int x = 0; x < shot.width(); x += 5) {
                const engine::Rgba8 c = shot.At(x, y);
                colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
            }
        EXPECT_GT(colours.size(), 60u) << "the frame looks blank";
    }

    // Each widget is on, lies inside the frame, and draws: hiding it changes enough of
    // its pixels.
    void ExpectWidgets(const engine::Image& shot, const std::vector<Widget>& widgets) {
        for (const Widget& w : widgets) {
            engine::GameObject* go = world().Find(w.path);
            ASSERT_NE(go, nullptr) << w.path << " is missing or hidden";
            const engine::UiRect r = engine::RectTransform::Of(*go).GetWorldRect();
            if (w.inside) {
                EXPECT_GE(r.x, -0.5f) << w.path << " is cut off on the left";
                EXPECT_GE(r.y, -0.5f) << w.path << " is cut off at the bottom";
                EXPECT_LE(r.xMax(), width_ + 0.5f) << w.path << " is cut off on the right";
                EXPECT_LE(r.yMax(), height_ + 0.5f) << w.path << " is cut off at the top";
            }
            go->SetActive(false);
            const engine::Image without = Shot();
            go->SetActive(true);
            int changed = 0, total = 0;
            for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
                for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                    const int row = height_ - 1 - y;  // images are top row first
                    if (x < 0 || x >= width_ || row < 0 || row >= height_) continue;
                    const engine::Rgba8 a = shot.At(x, row), b = without.At(x, row);
                    total++;
                    if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24)
                        changed++;
                }
            ASSERT_GT(total, 0) << w.path << " has no pixels on screen";
            EXPECT_GE(static_cast<float>(changed) / static_cast<float>(total), w.minChanged)
                << w.path << " draws nothing where it stands";
        }
    }

    int width_ = 540;  // of the frame, pixels
    int height_ = 960;
    static inline std::unique_ptr<engine::Window> window_;
    static inline std::unique_ptr<engine::Renderer> renderer_;
    static inline std::string skipReason_;
};

inline std::string SizeName(const testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace testing_support
