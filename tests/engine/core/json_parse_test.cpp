/*
 * Checks the guarded JSON parser: limits on size and nesting, error texts that start with the name
 * of the source, and the choice of JSON type. Small limits make the edge cases short enough to
 * write by hand, while the very deep text runs under the default limits.
 */
#include "engine/core/json_parse.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Nested(3) gives "[[[]]]", whose deepest level is exactly the depth asked for.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(ParseJsonTest, RefusesWhatIsTooBigOrTooDeepNamingTheSource) {
    // 64 bytes and 4 levels. The quotes count towards the size, so 62 letters fill it exactly and
    // 63 give 65 bytes; byte positions start at 0, so the fifth bracket is at byte 4.
    const JsonLimits small{64, 4};
    struct Case {
        const char* what;
        std::string text;
        std::string message;  // empty: parses
    };
    const Case cases[] = {
        {"at the depth limit", Nested(4), ""},
        {"one level deeper", Nested(5),
         "levels/x.json: JSON nested deeper than 4 levels at byte 4"},
        {"objects count as levels", R"({"a":{"b":{"c":{"d":{}}}}})",
         "levels/x.json: JSON nested deeper than 4 levels"},
        {"brackets inside strings are text", R"(["\"[[[[[[", "{{{{{{"])", ""},
        {"at the size limit", "\"" + std::string(62, 'a') + "\"", ""},
        {"one byte over", "\"" + std::string(63, 'a') + "\"",
         "levels/x.json: JSON text of 65 bytes is over the limit of 64 bytes"},
        {"malformed", R"({"a": )", "levels/x.json: malformed JSON: "},
        {"not UTF-8 in a string", "[\"\xff\"]", "levels/x.json: malformed JSON: "},
    };
    for (const Case& c : cases) {
        Result<nlohmann::json> parsed = ParseJson(c.text, "levels/x.json", small);
        if (c.message.empty()) {
            EXPECT_TRUE(parsed.ok()) << c.what << ": " << parsed.status().message();
            continue;
        }
        ASSERT_FALSE(parsed.ok()) << c.what;
        EXPECT_EQ(parsed.status().code(), StatusCode::Invalid) << c.what;
        // rfind with position 0 is a prefix test, needed because a malformed text's message goes
        // on with the parser's own details.
        EXPECT_EQ(parsed.status().message().rfind(c.message, 0), 0u)
            << c.what << ": " << parsed.status().message();
    }
}

TEST(ParseJsonTest, ADeepTextIsRefusedBeforeAnythingIsBuilt) {
    // Deep enough that building and copying the value would overflow the stack.
    const std::string deep = R"({"reserved":)" + Nested(200000) + "}";
    Result<nlohmann::ordered_json> parsed = ParseJson<nlohmann::ordered_json>(deep, "user.dat");
    ASSERT_FALSE(parsed.ok());
    // The object is level 1 and its 12-byte opening puts the first bracket at byte 12. Level 65 is
    // the 64th bracket, at byte 12 + 63 = 75.
    EXPECT_EQ(parsed.status().message(), "user.dat: JSON nested deeper than 64 levels at byte 75");
}

TEST(ParseJsonTest, KeepsMemberOrderWhenAskedAndHasNoPrefixWithoutASource) {
    Result<nlohmann::ordered_json> kept = ParseJson<nlohmann::ordered_json>(R"({"b":1,"a":2})", {});
    ASSERT_TRUE(kept.ok());
    // The plain json type sorts its keys and would give "a" first.
    EXPECT_EQ(kept->dump(), R"({"b":1,"a":2})");
    Result<nlohmann::json> bad = ParseJson("[", {});
    ASSERT_FALSE(bad.ok());
    // With an empty source the message begins directly with the problem, without a stray ": " in
    // front.
    EXPECT_EQ(bad.status().message().rfind("malformed JSON: ", 0), 0u) << bad.status().message();
}

}  // namespace
}  // namespace engine
