/*
 * Gives JSON text to the input script parser and checks the events or the error message that come
 * back. One test reads a good script covering the event kinds, one places a broken event behind a
 * good one and expects a message naming event and field, and one covers limits on the script as a
 * whole. Error texts are compared literally, so a change of wording in the parser has to be made
 * here too.
 */
#include "engine/platform/input_script.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using Kind = ScriptEvent::Kind;

// Two events share t = 1, so equal times are accepted; the error cases cover a time that goes
// backwards.
TEST(InputScriptTest, EveryKindOfEventReads) {
    Result<std::vector<ScriptEvent>> script = ParseInputScript(R"({"events": [
        {"t": 0.5, "pointer": "down", "world": [-2, 1]},
        {"t": 0.6, "pointer": "move", "screen": [270, 480]},
        {"t": 0.7, "pointer": "up"},
        {"t": 1, "tap": "WinPanel/Next"},
        {"t": 1, "key": "LeftShift"},
        {"t": 2, "key": "LeftShift", "state": "up"},
        {"t": 3, "axis": "Vertical", "value": -1},
        {"t": 4, "app": "pause"}, {"t": 5, "app": "resume"}]})");
    ASSERT_TRUE(script.ok()) << script.status().message();
    // In script order. A key without a "state" counts as pressed, so the first LeftShift event is
    // a KeyDown.
    const Kind kinds[] = {Kind::PointerDown, Kind::PointerMove, Kind::PointerUp,
                          Kind::Tap,         Kind::KeyDown,     Kind::KeyUp,
                          Kind::Axis,        Kind::Pause,       Kind::Resume};
    ASSERT_EQ(script->size(), std::size(kinds));
    for (size_t i = 0; i < script->size(); ++i) EXPECT_EQ((*script)[i].kind, kinds[i]) << i;
    EXPECT_EQ((*script)[0].world, Vector2(-2, 1));
    EXPECT_EQ((*script)[1].screen, Vector2(270, 480));
    // A pointer release carries no position, so both optional fields stay empty.
    EXPECT_FALSE((*script)[2].world || (*script)[2].screen);
    EXPECT_EQ((*script)[3].name, "WinPanel/Next");
    EXPECT_EQ((*script)[6].value, -1.0f);
}

TEST(InputScriptTest, AFieldOfTheWrongTypeOrRangeNamesTheEventAndTheField) {
    struct Case {
        const char* event;  // placed as event 1, after a good one
        const char* message;
    };
    // Some messages give just the start of the full text. The values 3.3e38 and 1e308 still fit a
    // float and a double, so it is the range check that has to refuse them, not a failed
    // conversion.
    const Case cases[] = {
        {R"({"t": 1, "key": "A", "state": 1})", R"(event 1: "state" must be "down" or "up")"},
        {R"({"t": 1, "key": ""})", R"(event 1: "key" must be a key name)"},
        {R"({"t": 1, "key": "A", "stat": "up"})", R"(event 1: "stat" is not a field)"},
        {R"({"t": 1, "pointer": "down", "world": [3.3e38, 0]})",
         R"(event 1: "world" values must be within [-10000, 10000])"},
        {R"({"t": 1, "pointer": "down", "screen": [0, -3.3e38]})", R"(event 1: "screen" values)"},
        {R"({"t": 1, "pointer": "down", "world": [1, "2"]})", R"(event 1: "world" must be [x, z])"},
        {R"({"t": 1, "pointer": "down", "world": [1, 2], "screen": [1, 2]})",
         R"(event 1: "screen" cannot be given together)"},
        {R"({"t": 1, "pointer": "move"})", R"(event 1: "pointer" needs "world" or "screen")"},
        {R"({"t": 1, "pointer": true, "world": [0, 0]})", R"(event 1: "pointer" must be "down")"},
        {R"({"t": 1, "tap": 5})", R"(event 1: "tap" must be an object path)"},
        {R"({"t": 1, "axis": "V", "value": 2})", R"(event 1: "value" must be within [-1, 1])"},
        {R"({"t": 1, "axis": "V", "value": "1"})", R"(event 1: "value" must be a number)"},
        {R"({"t": 1, "axis": "V"})", R"(event 1: "value" is missing)"},
        {R"({"t": 1, "app": ["pause"]})", R"(event 1: "app" must be "pause" or "resume")"},
        {R"({"t": "1", "app": "pause"})", R"(event 1: "t" must be a number)"},
        {R"({"t": 1e308, "app": "pause"})", R"(event 1: "t" must be within [0, 86400])"},
        {R"({"t": 0.1, "app": "pause"})", R"(event 1: "t" goes back in time)"},
        {R"({"app": "pause"})", R"(event 1: "t" is missing)"},
        {R"({"t": 1, "jump": true})", R"(event 1: expected one of "pointer")"},
        {R"([1])", R"(event 1: expected an object)"},
    };
    for (const Case& c : cases) {
        // The good event takes index 0, which makes the broken one event 1. Its time of 0.5 is
        // also what the case with t = 0.1 goes back from.
        const std::string text =
            std::string(R"({"events": [{"t": 0.5, "app": "pause"}, )") + c.event + "]}";
        Result<std::vector<ScriptEvent>> script = ParseInputScript(text);
        ASSERT_FALSE(script.ok()) << c.event;
        // Searching backwards from position 0 can match at the very start and nowhere else, so the
        // message must begin with the expected text but may go on after it.
        EXPECT_EQ(script.status().message().rfind(c.message, 0), 0u)
            << c.event << " -> " << script.status().message();
    }
}

TEST(InputScriptTest, TheWholeScriptIsBounded) {
    // "events" has to be a list; an object is refused even when empty.
    EXPECT_FALSE(ParseInputScript(R"({"events": {}})").ok());
    Result<std::vector<ScriptEvent>> deep =
        ParseInputScript(R"({"events": [)" + std::string(100, '[') + std::string(100, ']') + "]}");
    // A hundred nested arrays pass the limit of 64, and the parser must answer with an error that
    // names the limit.
    ASSERT_FALSE(deep.ok());
    EXPECT_NE(deep.status().message().find("nested deeper than 64"), std::string::npos)
        << deep.status().message();
}

}  // namespace
}  // namespace engine
