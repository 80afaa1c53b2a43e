// One table of key names for real key presses and input scripts, and the named axes
// made from those keys.
#include "engine/core/key_names.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/platform/input_script.h"

using namespace engine;

namespace {

TEST(KeyNames, RealKeysGetTheNamesScriptsUse) {
    struct Case {
        int sdl;
        const char* name;
    } cases[] = {{SDLK_LSHIFT, "LeftShift"},
                 {SDLK_UP, "UpArrow"},
                 {SDLK_LEFT, "LeftArrow"},
                 {SDLK_w, "W"},
                 {SDLK_d, "D"},
                 {SDLK_F1, "F1"},
                 {SDLK_3, "Alpha3"},
                 {SDLK_SPACE, "Space"}};
    for (const Case& c : cases) {
        auto name = KeyNameOfSdl(c.sdl);
        ASSERT_TRUE(name) << c.name;
        EXPECT_EQ(*name, c.name);
        // Every name a key press gives is one a script may use, and the other way round.
        const std::string script =
            std::string(R"({"events": [{"t": 0, "key": ")") + c.name + R"("}]})";
        EXPECT_TRUE(ParseInputScript(script)) << c.name;
    }
    EXPECT_FALSE(KeyNameOfSdl(SDLK_PRINTSCREEN));  // not a key of the game
    for (const KeyName& k : KeyNames()) EXPECT_EQ(KeyNameOfSdl(k.sdlKeycode), k.name);
}

TEST(KeyNames, ScriptsNamingKeysOrAxesNoPressMakesAreRefused) {
    for (const char* bad : {R"({"events": [{"t": 0, "key": "Left Shift"}]})",
                            R"({"events": [{"t": 0, "key": "shift"}]})",
                            R"({"events": [{"t": 0, "axis": "Sideways", "value": 1}]})"}) {
        auto parsed = ParseInputScript(bad);
        ASSERT_FALSE(parsed) << bad;
        EXPECT_NE(parsed.status().message().find("event 0"), std::string::npos);
    }
    EXPECT_TRUE(ParseInputScript(R"({"events": [{"t": 0, "axis": "Vertical", "value": -1}]})"));
}

// Game code that asks for a key by a name outside the table would wait for a press that
// never comes (a real Ctrl arrives as "LeftControl", never as "Left Ctrl").
TEST(KeyNames, InputAskedForANameOutsideTheTableStopsNamingTheTable) {
    Input in;
    EXPECT_DEATH((void)in.GetKey("Left Ctrl"), "key_names.h");
    EXPECT_DEATH((void)in.GetKeyDown("ctrl"), "key_names.h");
    EXPECT_DEATH((void)in.GetKeyUp("z"), "key_names.h");
    EXPECT_DEATH(in.KeyDown("Right Ctrl"), "key_names.h");
    in.KeyDown("LeftControl");
    EXPECT_TRUE(in.GetKey("LeftControl"));
}

TEST(KeyNames, AxesComeFromTheirKeysAndFromScripts) {
    struct Case {
        std::vector<std::string> held;
        float scripted;
        float horizontal;
        float vertical;
    } cases[] = {
        {{}, 0, 0, 0},
        {{"RightArrow"}, 0, 1, 0},
        {{"A"}, 0, -1, 0},
        {{"W", "UpArrow"}, 0, 0, 1},    // two keys for one side count once
        {{"S", "DownArrow"}, 1, 0, 0},  // ...also under a script's value
        {{"S", "W"}, 0, 0, 0},          // both sides cancel out
        {{"LeftArrow", "D"}, 0, 0, 0},
        {{"DownArrow"}, 0.5f, 0, -0.5f},  // a script's value adds to the keys
        {{"UpArrow"}, 1, 0, 1},           // and the sum stays in [-1, 1]
        {{"LeftShift"}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Input in;
        for (const std::string& k : c.held) in.KeyDown(k);
        in.SetAxis("Vertical", c.scripted);
        EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), c.horizontal) << testing::PrintToString(c.held);
        EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), c.vertical) << testing::PrintToString(c.held);
    }
}

}  // namespace
