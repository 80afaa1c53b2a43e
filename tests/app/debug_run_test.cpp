// `--debug` in a real run: the report's "debug" section says the overlay was on, and
// the screenshot shows its frame time in dark blue at the top left and its two buttons
// at the bottom corners; without the option neither is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/image.h"
#include "engine/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct Shot {
    nlohmann::json report;
    engine::Image image;
};

Shot RunGame(const fs::path& dir, bool debug) {
    const fs::path report = dir / "report.json", png = dir / "shot.png";
    const std::string cmd = std::string(ANTLINE_BINARY) + " --headless --seconds 0.5" +
                            (debug ? " --debug" : "") + " --data-dir '" + (dir / "data").string() +
                            "' --report '" + report.string() + "' --screenshot '" + png.string() +
                            "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    Shot s;
    std::ifstream in(report);
    s.report = nlohmann::json::parse(in, nullptr, false);
    auto image = engine::LoadPng(png.string());
    if (image) s.image = std::move(*image);
    return s;
}

// Pixels of the label's ink (0, 0, 0.5) in a box.
int DarkBlue(const engine::Image& img, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const engine::Rgba8 c = img.At(x, y);
            if (c.r < 60 && c.g < 60 && c.b > 90) n++;
        }
    return n;
}

TEST(DebugRun, TheOverlayIsReportedAndDrawnOnlyWhenAskedFor) {
    engine::testing::TempFolder tmp{"debug-run"};
    fs::create_directories(tmp.Path() / "on");
    fs::create_directories(tmp.Path() / "off");
    const Shot on = RunGame(tmp.Path() / "on", true);
    const Shot off = RunGame(tmp.Path() / "off", false);
    ASSERT_TRUE(on.report.contains("debug"));
    EXPECT_EQ(on.report["debug"]["overlay"], true);
    EXPECT_GT(on.report["debug"]["framesShown"].get<int>(), 20);
    EXPECT_EQ(off.report["debug"]["overlay"], false);
    EXPECT_EQ(off.report["debug"]["framesShown"], 0);

    ASSERT_FALSE(on.image.empty());
    ASSERT_FALSE(off.image.empty());
    const int w = on.image.width(), h = on.image.height();
    // The label: 2 % of the height tall, at the top left.
    EXPECT_GT(DarkBlue(on.image, 0, 0, w / 2, h * 2 / 100), 40);
    EXPECT_LT(DarkBlue(off.image, 0, 0, w / 2, h * 2 / 100), 5);
    // The buttons: 150 × 70 at the bottom corners, drawn over the scene.
    auto differs = [&](int x0, int y0) {
        int n = 0;
        for (int y = y0; y < y0 + 70; ++y)
            for (int x = x0; x < x0 + 150; ++x) n += !(on.image.At(x, y) == off.image.At(x, y));
        return n;
    };
    EXPECT_GT(differs(0, h - 70), 150 * 70 / 2);
    EXPECT_GT(differs(w - 150, h - 70), 150 * 70 / 2);
}

}  // namespace
