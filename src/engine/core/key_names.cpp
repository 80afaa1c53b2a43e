/*
 * Maps SDL key codes to the engine's key names and lists the two axes built from those names. The
 * key table is filled on the first call that needs it and then shared by the lookups in both
 * directions, which scan it linearly. Spans and names handed out are views into static storage, so
 * callers need not copy them.
 */
#include "engine/core/key_names.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace engine {
namespace {

const std::vector<KeyName>& Table() {
    static const std::vector<KeyName> table = [] {
        // Letter and digit names are built once and kept alive with the table.
        static std::array<std::string, 26> letters;
        static std::array<std::string, 10> digits;
        static std::array<std::string, 12> functions;
        std::vector<KeyName> t;
        for (int i = 0; i < 26; ++i) {
            // The string is set before its view goes into the table, since assigning it later
            // could leave the view on stale characters.
            letters[i] = std::string(1, static_cast<char>('A' + i));
            // SDL letter codes are the lowercase ASCII values, so they are consecutive: i = 3
            // gives SDLK_d, named "D".
            t.push_back({SDLK_a + i, letters[i]});
        }
        for (int i = 0; i < 10; ++i) {
            digits[i] = "Alpha" + std::to_string(i);
            t.push_back({SDLK_0 + i, digits[i]});
        }
        const int fkeys[12] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                               SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
        for (int i = 0; i < 12; ++i) {
            functions[i] = "F" + std::to_string(i + 1);
            t.push_back({fkeys[i], functions[i]});
        }
        const KeyName named[] = {
            {SDLK_UP, "UpArrow"},        {SDLK_DOWN, "DownArrow"},      {SDLK_LEFT, "LeftArrow"},
            {SDLK_RIGHT, "RightArrow"},  {SDLK_LSHIFT, "LeftShift"},    {SDLK_RSHIFT, "RightShift"},
            {SDLK_LCTRL, "LeftControl"}, {SDLK_RCTRL, "RightControl"},  {SDLK_LALT, "LeftAlt"},
            {SDLK_RALT, "RightAlt"},     {SDLK_SPACE, "Space"},         {SDLK_RETURN, "Return"},
            {SDLK_ESCAPE, "Escape"},     {SDLK_BACKSPACE, "Backspace"}, {SDLK_TAB, "Tab"},
            {SDLK_DELETE, "Delete"},
        };
        t.insert(t.end(), std::begin(named), std::end(named));
        return t;
    }();
    return table;
}

// Key names here must be spelled exactly as in Table(), because keys are matched by text.
constexpr AxisKeys kAxes[] = {
    {"Horizontal", {"LeftArrow", "A"}, {"RightArrow", "D"}},
    {"Vertical", {"DownArrow", "S"}, {"UpArrow", "W"}},
};

}  // namespace

std::span<const KeyName> KeyNames() {
    return Table();
}

std::span<const AxisKeys> AxisDefinitions() {
    return kAxes;
}

std::optional<std::string_view> KeyNameOfSdl(int sdlKeycode) {
    for (const KeyName& k : Table())
        if (k.sdlKeycode == sdlKeycode) return k.name;
    return std::nullopt;
}

// The match is exact and case-sensitive: "A" is found, "a" and "Alpha" are not.
bool IsKeyName(std::string_view name) {
    const auto& t = Table();
    return std::any_of(t.begin(), t.end(), [&](const KeyName& k) { return k.name == name; });
}

bool IsAxisName(std::string_view name) {
    return std::any_of(std::begin(kAxes), std::end(kAxes),
                       [&](const AxisKeys& a) { return a.axis == name; });
}

}  // namespace engine
