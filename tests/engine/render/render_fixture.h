#pragma once
// A hidden window (or SDL's offscreen driver) and a Renderer shared by the tests of one
// suite. Without any OpenGL the tests skip, saying why.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace engine::testing {

class RenderFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Result<std::unique_ptr<Window>> window =
            Window::Create("render test", 270, 480, {WindowMode::Hidden, false, false});
        if (!window) {
            skipReason_ = window.status().message();
            return;
        }
        window_ = std::move(*window);
        Result<std::unique_ptr<Renderer>> renderer = Renderer::Create();
        if (!renderer) {
            skipReason_ = renderer.status().message();
            window_.reset();
            return;
        }
        renderer_ = std::move(*renderer);
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        if (!renderer_) GTEST_SKIP() << "no OpenGL: " << skipReason_;
    }
    Renderer& renderer() { return *renderer_; }
    Window& window() { return *window_; }

    static inline std::unique_ptr<Window> window_;
    static inline std::unique_ptr<Renderer> renderer_;
    static inline std::string skipReason_;
};

}  // namespace engine::testing
