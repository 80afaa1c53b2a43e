/*
 * Pins down how marked-up text is split into styled runs and how a rasterizer turns it into a mask
 * and a size. The parsing test needs no font, whereas the fixture creates a rasterizer before each
 * test and skips where that fails. Drawing and measuring are checked against each other, because a
 * caller who lays out by the measured size relies on the mask matching it apart from padding.
 */
#include "engine/render/text_rasterizer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RichText, SplitsLinesAndBoldRuns) {
    using Lines = std::vector<std::vector<TextRun>>;
    struct Case {
        const char* text;
        bool rich;
        Lines expected;
    };
    // In the nested case the inner closing tag does not end the bold, so x, y and z merge into one
    // run. A closing tag without an opening one is dropped, bold carries over a line break, and
    // empty text still gives one line, with no runs in it.
    const Case cases[] = {
        {"plain", true, {{{"plain", false}}}},
        {"a <b>bold</b> word", true, {{{"a ", false}, {"bold", true}, {" word", false}}}},
        {"<b>x<b>y</b>z</b>w", true, {{{"xyz", true}, {"w", false}}}},
        {"one\ntwo", true, {{{"one", false}}, {{"two", false}}}},
        {"<b>across\nlines</b>", true, {{{"across", true}}, {{"lines", true}}}},
        {"<i>kept</i> <b>", true, {{{"<i>kept</i> ", false}}}},
        {"</b>stray close", true, {{{"stray close", false}}}},
        {"<b>raw</b>", false, {{{"<b>raw</b>", false}}}},
        {"", true, {{}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseRichText(c.text, c.rich, false), c.expected) << c.text;
    }
    EXPECT_EQ(ParseRichText("all", true, true), (Lines{{{"all", true}}})) << "bold base style";
}

class TextRasterizerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Result<std::unique_ptr<TextRasterizer>> r = TextRasterizer::Create();
        // A skip here keeps the test body from running, so the tests can use text_ without a null
        // check.
        if (!r) GTEST_SKIP() << r.status().message();
        text_ = std::move(*r);
    }
    // Pixels take four bytes, so starting at the channel index and stepping by 4 stays in one
    // channel. Values up to 128 are left out, which keeps faint edge pixels from counting as ink.
    static int Inked(const Image& mask, int channel) {
        int n = 0;
        for (size_t i = channel; i < mask.pixels().size(); i += 4) n += mask.pixels()[i] > 128;
        return n;
    }
    std::unique_ptr<TextRasterizer> text_;
};

TEST_F(TextRasterizerTest, DrawsGlyphsAndMeasuresThem) {
    TextStyle style;
    style.size = 40;
    const TextRaster raster = text_->Rasterize("LEVEL 12", style);
    ASSERT_FALSE(raster.mask.empty());
    EXPECT_GT(Inked(raster.mask, 0), 200);
    EXPECT_EQ(Inked(raster.mask, 1), 0) << "no outline asked for";
    const Vector2 size = text_->Measure("LEVEL 12", style);
    // The measured size excludes the padding, which the mask carries on both sides.
    EXPECT_EQ(raster.mask.width(), static_cast<int>(size.x) + 2 * raster.pad);
    EXPECT_GT(size.y, 40 * 0.9f);

    TextStyle bold = style;
    bold.bold = true;
    EXPECT_GT(text_->Measure("LEVEL 12", bold).x, size.x);
    EXPECT_EQ(text_->Measure("<b>LEVEL 12</b>", style).x, text_->Measure("LEVEL 12", bold).x);
    EXPECT_TRUE(text_->Rasterize("", style).mask.empty());
    EXPECT_TRUE(text_->Rasterize("   ", style).mask.empty() ||
                Inked(text_->Rasterize("   ", style).mask, 0) == 0);
}

TEST_F(TextRasterizerTest, WrapsAtSpacesAndOutlines) {
    TextStyle style;
    style.size = 24;
    style.wrap = true;
    const Vector2 oneLine = text_->Measure("tap and drag to draw", style, 0);
    // At 60% of the one-line width the text has to break, and a height above 1.5 lines proves at
    // least two. The width of 0 passed above sets no limit although wrap is on.
    const Vector2 wrapped = text_->Measure("tap and drag to draw", style, oneLine.x * 0.6f);
    EXPECT_LE(wrapped.x, oneLine.x * 0.6f);
    EXPECT_GT(wrapped.y, oneLine.y * 1.5f);
    EXPECT_EQ(text_->Measure("unbreakable", style, 5).x, text_->Measure("unbreakable", style).x)
        << "a word wider than the box stays whole";

    style.wrap = false;
    style.outlineWidth = 3;
    const TextRaster outlined = text_->Rasterize("Ok", style);
    EXPECT_GT(Inked(outlined.mask, 1), Inked(outlined.mask, 0))
        << "the outline surrounds the glyphs";
    // An outline of 3 gives a pad of 4, one pixel beyond the stroke.
    EXPECT_EQ(outlined.pad, 4);
}

TEST(TextRasterizer, MissingFontIsNotFound) {
    FontFiles files;
    files.bold = "/nonexistent/Bold.ttf";
    Result<std::unique_ptr<TextRasterizer>> r = TextRasterizer::Create(files);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.status().code(), StatusCode::NotFound);
    EXPECT_NE(r.status().message().find("/nonexistent/Bold.ttf"), std::string::npos);
}

}  // namespace
}  // namespace engine
