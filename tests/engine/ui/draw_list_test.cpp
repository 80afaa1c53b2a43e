/*
 * Builds small widget trees in a headless world and checks the draw commands that come out: their
 * order, pixel rectangles, colours, clipping, fills and text lines. A test makes a canvas and
 * boxes with the UiFixture helpers, has UiSystem::BuildDrawList turn them into a list, and reads
 * the variant item of a command. Widgets are sized in canvas units, while expected rectangles are
 * in pixels with y growing upward. Changed widget fields show in the next list without a frame
 * being stepped, but tweens and pointer input need frames.
 */
#include <gtest/gtest.h>

#include "engine/ui/font_cache.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::test;

namespace {

class DrawListTest : public UiFixture {
  protected:
    // Half of the 1080 x 1920 reference on both axes gives a canvas scale of 0.5, so a centred box
    // comes out at half its unit size around pixel (270, 480).
    void SetUp() override { SetScreen(540, 960); }
    // The target size repeats the one in SetUp, so a test that picks another screen has to call
    // BuildDrawList itself.
    UiDrawList Build() { return UiSystem::BuildDrawList(world, 540, 960); }
    template <class T>
    static const T& As(const UiDrawCommand& c) {
        // std::get throws when the command holds another type, so a wrong kind of command fails
        // the test instead of being misread. The result refers into the command, so the list must
        // outlive it.
        return std::get<T>(c.item);
    }
};

// Top is made first but sorts at 5, so its popup must follow all of Back, which sorts at 0. Inside
// a canvas a parent comes before its children and siblings keep their order: panel, first, second,
// label, then popup.
TEST_F(DrawListTest, CommandsFollowSortOrderThenHierarchyOrder) {
    GameObject& top = MakeCanvas("Top", 5);
    GameObject& back = MakeCanvas("Back", 0);
    Box(top, "Popup", {0, 0}, {100, 100}).AddComponent<UiImage>().sprite = "popup";
    GameObject& panel = Box(back, "Panel", {0, 0}, {800, 800});
    // An image without a sprite is drawn as a UiRoundedRect, which tells the panel apart from the
    // sprites below.
    panel.AddComponent<UiImage>();
    Box(panel, "First", {0, 0}, {10, 10}).AddComponent<UiImage>().sprite = "first";
    GameObject& second = Box(panel, "Second", {0, 0}, {10, 10});
    second.AddComponent<UiImage>().sprite = "second";
    Box(second, "Label", {0, 0}, {10, 10}).AddComponent<Text>().text = "x";
    Box(panel, "Hidden", {0, 0}, {10, 10}).AddComponent<UiImage>().sprite = "hidden";
    panel.transform().Find("Hidden")->gameObject().SetActive(false);

    const UiDrawList list = Build();
    ASSERT_EQ(list.commands.size(), 5u);
    EXPECT_TRUE(std::holds_alternative<UiRoundedRect>(list.commands[0].item));
    EXPECT_EQ(As<UiSprite>(list.commands[1]).sprite, "first");
    EXPECT_EQ(As<UiSprite>(list.commands[2]).sprite, "second");
    EXPECT_TRUE(std::holds_alternative<UiText>(list.commands[3].item));
    EXPECT_EQ(As<UiSprite>(list.commands[4]).sprite, "popup");
    // 800 units become 400 pixels, and the centre (270, 480) less 200 gives the corner (70, 280).
    ExpectRect(As<UiRoundedRect>(list.commands[0]).rect, 70, 280, 400, 400);
}

TEST_F(DrawListTest, GroupAlphaMultipliesDownTheHierarchy) {
    GameObject& root = MakeCanvas();
    GameObject& outer = Box(root, "Outer", {0, 0}, {100, 100});
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& inner = Box(outer, "Inner", {0, 0}, {100, 100});
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;
    UiImage& img = Box(inner, "Image", {0, 0}, {10, 10}).AddComponent<UiImage>();
    img.color = Color{1, 0, 0, 0.8f};
    img.outlineWidth = 4;

    // Builds a fresh list per call, so it sees the latest group settings. The alpha is returned by
    // value because the temporary list is gone when the call ends.
    auto alpha = [&] { return As<UiRoundedRect>(Build().commands.at(0)).color.a; };
    // Image and both groups multiply: 0.8 x 0.5 x 0.5 = 0.2. EffectiveAlpha leaves out the image's
    // own colour, hence 0.25.
    EXPECT_NEAR(alpha(), 0.2f, 1e-5f);
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(img.gameObject()), 0.25f, 1e-6f);
    // Cuts the outer group off, leaving 0.8 x 0.5 = 0.4.
    innerGroup.ignoreParentGroups = true;
    EXPECT_NEAR(alpha(), 0.4f, 1e-5f);
    // A disabled group drops out together with its ignoreParentGroups flag, so the outer group
    // applies again and the result is still 0.4.
    innerGroup.SetEnabled(false);
    EXPECT_NEAR(alpha(), 0.4f, 1e-5f);  // the outer group alone
    // Procedural sizes scale with the canvas: 4 units at 540 x 960 are 2 pixels.
    EXPECT_NEAR(As<UiRoundedRect>(Build().commands.at(0)).outlineWidth, 2, 1e-5f);

    // A fade tween on the group drives the drawn alpha, and Kill by target stops it.
    innerGroup.SetEnabled(true);
    innerGroup.ignoreParentGroups = false;
    // Runs from 0.5 to 0 in 0.2 s, which is 12 frames of 1/60 s, so 6 frames reach 0.25.
    Tweens::Fade(innerGroup, 0, 0.2f).SetEase(Ease::Linear);
    Frames(6);
    EXPECT_NEAR(innerGroup.alpha, 0.25f, 1e-3f);
    EXPECT_EQ(Tweens::Kill(&innerGroup), 1);
    // Long enough for the fade to have reached 0 if it were still running.
    Frames(12);
    EXPECT_NEAR(alpha(), 0.8f * 0.5f * 0.25f, 1e-3f);
}

TEST_F(DrawListTest, FilledImagesCarryTheirFillAndShowTheFilledPart) {
    GameObject& root = MakeCanvas();
    UiImage& img = Box(root, "Fill", {0, 0}, {400, 40}).AddComponent<UiImage>();
    img.sprite = "bar";
    img.type = ImageType::Filled;
    struct Case {
        ImageFillMethod method;
        int origin;
        float amount;
        UiRect visible;  // pixels
    };
    // A horizontal fill of 0.25 keeps 50 of 200 pixels, from the left edge at 170 for origin 0 or
    // ending at the right edge, 370 - 50 = 320, for origin 1. Vertical origin 0 keeps the bottom
    // part. An amount of 1.5 is clamped to 1, and a radial fill reports the whole rectangle.
    for (Case c : {Case{ImageFillMethod::Horizontal, 0, 0.25f, {170, 470, 50, 20}},
                   Case{ImageFillMethod::Horizontal, 1, 0.25f, {320, 470, 50, 20}},
                   Case{ImageFillMethod::Vertical, 0, 0.5f, {170, 470, 200, 10}},
                   Case{ImageFillMethod::Vertical, 1, 1.5f, {170, 470, 200, 20}},
                   Case{ImageFillMethod::Radial360, 2, 0.3f, {170, 470, 200, 20}}}) {
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        const UiDrawList list = Build();
        const UiSprite& s = As<UiSprite>(list.commands.at(0));
        EXPECT_TRUE(s.fill.enabled);
        EXPECT_EQ(s.fill.method, c.method);
        EXPECT_LE(s.fill.amount, 1.0f);
        // The fill does not shrink the command's own rectangle; VisiblePart works out the cut from
        // the rectangle and the fill together.
        ExpectRect(s.rect, 170, 470, 200, 20);
        ExpectRect(VisiblePart(s.rect, s.fill), c.visible.x, c.visible.y, c.visible.width,
                   c.visible.height);
    }
    // An empty fill gives no command at all. The amount is still 0 for the Simple image
    // afterwards, which draws regardless.
    img.fillAmount = 0;
    EXPECT_TRUE(Build().commands.empty());
    img.type = ImageType::Simple;
    EXPECT_FALSE(As<UiSprite>(Build().commands.at(0)).fill.enabled);
}

TEST_F(DrawListTest, MasksClipTheirSubtree) {
    GameObject& root = MakeCanvas();
    GameObject& viewport = Box(root, "Viewport", {0, 0}, {400, 200});
    viewport.AddComponent<UiImage>();
    viewport.AddComponent<RectMask>();
    // Spans 200 to 400 units right of the centre, while the viewport ends at 200. The cell lies
    // wholly outside the mask and still gets a command, marked with the clip rectangle.
    Box(viewport, "Cell", {300, 0}, {200, 200}).AddComponent<UiImage>();
    const UiDrawList list = Build();
    ASSERT_EQ(list.commands.size(), 2u);
    // A mask does not clip the image on its own object, only what lies beneath it.
    EXPECT_FALSE(list.commands[0].clipped);
    EXPECT_TRUE(list.commands[1].clipped);
    ExpectRect(list.commands[1].clip, 170, 430, 200, 100);
}

TEST_F(DrawListTest, TextIsLaidOutInPixelsWithBoldRuns) {
    ASSERT_TRUE(FontCache::Instance().available()) << "DejaVu fonts are expected on this machine";
    GameObject& root = MakeCanvas();
    Text& label = Box(root, "Label", {0, 0}, {1000, 200}).AddComponent<Text>();
    label.text = "Get <b>500</b> coins";
    label.fontSize = 60;  // 30 px at 540 x 960
    label.alignment = TextAnchor::MiddleCenter;
    label.color = Color{1, 1, 1, 1};

    const UiDrawList list = Build();
    const UiText& t = As<UiText>(list.commands.at(0));
    EXPECT_EQ(t.fontPx, 30);
    ASSERT_EQ(t.lines.size(), 1u);
    const UiTextLine& line = t.lines[0];
    ASSERT_EQ(line.runs.size(), 3u);
    EXPECT_EQ(line.runs[0].text, "Get ");
    EXPECT_FALSE(line.runs[0].bold);
    EXPECT_EQ(line.runs[1].text, "500");
    EXPECT_TRUE(line.runs[1].bold);
    EXPECT_EQ(line.runs[2].text, " coins");
    EXPECT_GT(line.runs[1].width,
              FontCache::Instance().Measure(false, 30, "500"));  // bold is wider
    EXPECT_NEAR(line.x + line.width / 2, 270, 0.5f);             // centred
    // The top is the line's upper edge and y grows upward, so half a line height below it is the
    // middle of the screen.
    EXPECT_NEAR(line.top - t.lineHeight / 2, 480, 0.5f);
    EXPECT_NEAR(label.preferredWidth() / 2, line.width, 2.0f);  // 60 units = 30 px

    // Wrapping keeps every line inside the rect; an explicit break always breaks.
    label.text = "one two three four five six seven eight nine ten\neleven";
    // 300 units allow 150 pixels per line, and the check below adds half a pixel of slack.
    RectTransform::Of(label.gameObject()).SetSizeDelta({300, 600});
    const UiDrawList wrapped = Build();
    const UiText& w = As<UiText>(wrapped.commands.at(0));
    ASSERT_GE(w.lines.size(), 4u);
    for (const UiTextLine& l : w.lines) EXPECT_LE(l.width, 150.5f);
    EXPECT_EQ(w.lines.back().runs.at(0).text, "eleven");
    // The preferred height is in canvas units and the line height in pixels, hence the factor 2.
    EXPECT_NEAR(label.preferredHeight(), 2 * w.lineHeight * static_cast<float>(w.lines.size()),
                2.0f);
}

// Best fit: a text wider than its rect draws just small enough to fit, never below its
// minimum (past that it overflows); one that fits keeps its size.
TEST_F(DrawListTest, BestFitTextShrinksToItsRectDownToItsMinimum) {
    ASSERT_TRUE(FontCache::Instance().available()) << "DejaVu fonts are expected on this machine";
    GameObject& root = MakeCanvas();
    // 200 units leave 100 pixels for the text. The full size of 58 units is 29 pixels and the
    // minimum of 26 is 13.
    Text& label = Box(root, "Amount", {0, 0}, {200, 96}).AddComponent<Text>();
    label.fontSize = 58;
    label.wrap = false;
    label.bestFit = true;
    label.minFontSize = 26;
    struct Case {
        const char* text;
        bool shrinks, overflows;
    };
    for (const Case& c : {Case{"1250", false, false}, Case{"1234567", true, false},
                          Case{"2147483647", true, false}, Case{"99999999999999999", true, true}}) {
        SCOPED_TRACE(c.text);
        label.text = c.text;
        const UiDrawList list = Build();
        const UiText& t = As<UiText>(list.commands.at(0));
        const float drawn = static_cast<float>(t.fontPx) * 2;  // 0.5 px per unit
        if (c.shrinks) {
            EXPECT_LT(drawn, 58);
        } else {
            EXPECT_FLOAT_EQ(drawn, 58);
        }
        EXPECT_GE(drawn, 26);
        // The last case is still too wide at the minimum size, so there the line must run past the
        // rectangle.
        EXPECT_EQ(t.lines.at(0).width > 100.5f, c.overflows) << t.lines.at(0).width;
        if (c.shrinks && !c.overflows) {
            // Guards against shrinking too far: a reduced line still has to use over 80 of the 100
            // pixels.
            EXPECT_GT(t.lines.at(0).width, 80) << "no smaller than needed";
        }
    }
}

TEST_F(DrawListTest, RichTextParsesKnownTagsAndKeepsTheRestLiteral) {
    struct Case {
        const char* text;
        std::vector<StyledRun> runs;
    };
    const Color red = Color::Rgb(0xff0000);
    // In the nested case the inner closing tag ends just the inner bold, so z stays bold and the
    // three letters join into one run. Unknown tags, a stray closing tag and a colour given by
    // name stay as text, and an unclosed bold lasts to the end.
    const std::vector<Case> cases = {
        {"plain", {{"plain", false, {}}}},
        {"a<b>b</b>c", {{"a", false, {}}, {"b", true, {}}, {"c", false, {}}}},
        {"<b>x<b>y</b>z</b>", {{"xyz", true, {}}}},
        {"<color=#FF0000>r</color>", {{"r", false, red}}},
        {"<i>no</i> </b> <color=red>", {{"<i>no</i> </b> <color=red>", false, {}}}},
        {"<b>open", {{"open", true, {}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, false), c.runs) << c.text;
}

TEST_F(DrawListTest, HeldButtonDrawsPressedAndDisabledButtonsDrawDimmed) {
    SetScreen(1080, 1920);
    GameObject& root = MakeCanvas();
    int clicks = 0;
    Button& b = ButtonBox(root, "Button", {0, 0}, {200, 100}, clicks);
    Box(b.gameObject(), "Label", {0, 0}, {200, 100}).AddComponent<Text>().text = "Go";
    // Build is tied to 540 x 960, so this test needs its own builder for the larger screen.
    auto build = [&] { return UiSystem::BuildDrawList(world, 1080, 1920); };

    Press({540, 960});
    UiDrawList held = build();
    const UiRoundedRect& bg = As<UiRoundedRect>(held.commands.at(0));
    // 200 x 100 becomes 190 x 95 around (540, 960), which moves the corner to (445, 912.5).
    ExpectRect(bg.rect, 445, 912.5f, 190, 95);  // 0.95 about the centre
    EXPECT_NEAR(bg.color.r, b.pressedColor.r, 1e-5f);
    EXPECT_EQ(As<UiText>(held.commands.at(1)).fontPx, 38);  // the label shrinks with it
    Release({540, 960});
    EXPECT_EQ(clicks, 1);
    ExpectRect(As<UiRoundedRect>(build().commands.at(0)).rect, 440, 910, 200, 100);

    // No frame is stepped before the next list, so the dimmed colour must come from the flag as it
    // stands at build time.
    b.interactable = false;
    EXPECT_NEAR(As<UiRoundedRect>(build().commands.at(0)).color.a, b.disabledColor.a, 1e-5f);
}

TEST_F(DrawListTest, ADrawListForAnotherTargetSizeLeavesTheLayoutAlone) {
    GameObject& root = MakeCanvas();
    GameObject& badge = Widget(root, "Badge", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    badge.AddComponent<UiImage>();
    const UiDrawList big = UiSystem::BuildDrawList(world, 1080, 1920);
    // The badge sits 20 units in from the top-right corner: 1080 - 20 - 200 = 860 and 1920 - 20 -
    // 100 = 1800.
    ExpectRect(As<UiRoundedRect>(big.commands.at(0)).rect, 860, 1800, 200, 100);
    // The screen is still 540 x 960, so the badge is back at half scale, 540 - 10 - 100 = 430, and
    // the larger build has left nothing behind.
    ExpectRect(RectTransform::Of(badge).GetWorldRect(), 430, 900, 100, 50);
    EXPECT_EQ(RectTransform::Of(badge).anchoredPosition(), Vector2(-20, -20));
}

}  // namespace
