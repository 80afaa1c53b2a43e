// Composite formats of one integer: plain, zero-padded, grouped, hexadecimal and custom
// numbers, field widths, doubled braces, and the formats that are refused.
#include "game/ui/composite_format.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/ui/level_ui.h"

namespace {

TEST(CompositeFormat, PlaceholdersTakeTheFormsOfTheIndexAlignmentAndFormat) {
    struct Case {
        const char* format;
        int32_t value;
        const char* expected;
    };
    // The number format is applied before the field width: in "[{0,5:D3}]" 7 first becomes "007"
    // and is then padded to "  007". A negative width aligns to the left, and a value longer than
    // its width is never cut. Digits asked for by D do not include the sign, so -42 with d4 gives
    // "-0042". Hexadecimal shows the 32-bit pattern, hence eight F for -1. INT32_MIN is there
    // because its positive counterpart does not fit in an int32_t.
    const Case cases[] = {
        {"LEVEL {0}", 12, "LEVEL 12"},
        {"{0}/{0}", 7, "7/7"},
        {"{{0}} is {0}", -3, "{0} is -3"},
        {"no number", 5, "no number"},
        {"LEVEL {0:D2}", 7, "LEVEL 07"},
        {"{0:D2}", 123, "123"},
        {"{0:d4}", -42, "-0042"},
        {"{0:D}", 9, "9"},
        {"{0:G}", -9, "-9"},
        {"[{0,4}]", 7, "[   7]"},
        {"[{0,-4}]", 7, "[7   ]"},
        {"[{0,2}]", 12345, "[12345]"},
        {"[{0,5:D3}]", 7, "[  007]"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N}", -1234, "-1,234.00"},
        {"{0:X}", 255, "FF"},
        {"{0:x4}", 255, "00ff"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:000}", 5, "005"},
        {"{0:#0}", 5, "5"},
        {"{00}", 3, "3"},
        {"{ 0 , 3 }", 3, "  3"},
        {"{0:D}", INT32_MIN, "-2147483648"},
    };
    for (const Case& c : cases) {
        const auto out = game::FormatComposite(c.format, c.value);
        // Stops the test on a refused format, since value() below needs a result.
        ASSERT_TRUE(out.ok()) << c.format << ": " << out.status().message();
        EXPECT_EQ(out.value(), c.expected) << c.format;
    }
}

TEST(CompositeFormat, UnreadableFormatsAreRefusedSayingWhereAndTheCaptionShowsTheNumber) {
    struct Case {
        const char* format;
        const char* says;
    };
    const Case cases[] = {
        {"LEVEL {1}", "only argument 0"},
        {"LEVEL {0", "without its '}'"},
        {"LEVEL }", "lone '}'"},
        {"{}", "needs an index"},
        {"{0:Q}", "unknown number format"},
        {"{0:D100}", "unknown number format"},
        {"{0:G2}", "unknown number format"},
        {"{0,}", "alignment needs a number"},
        {"{0,9999999999}", "at most 255"},
        {"{0;x}", "unexpected ';x'"},
    };
    for (const Case& c : cases) {
        const auto out = game::FormatComposite(c.format, 4);
        ASSERT_FALSE(out.ok()) << c.format;
        EXPECT_NE(out.status().message().find(c.says), std::string::npos)
            << c.format << ": " << out.status().message();
        // The message also has to quote the whole format, so that a log line alone is enough to
        // find the faulty caption.
        EXPECT_NE(out.status().message().find(c.format), std::string::npos);
    }
    // Made after the loop, so it catches just what LevelUI logs, and it keeps the expected error
    // off the test's output.
    engine::LogCapture log(engine::LogCapture::Stderr::Silence);
    // A refused format drops the text around the number as well: the caption is "8", not "LEVEL
    // 8".
    EXPECT_EQ(game::LevelUI::Format("LEVEL {1}", 8), "8");
    EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, "only argument 0"));
}

}  // namespace
