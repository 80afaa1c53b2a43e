#pragma once
// Key names: the one table that says what a key is called. The window turns a real key
// press into its name from here, input scripts may only name keys found here, and
// game code asks Input for keys by these names, so a script's {"key": "LeftShift"}
// is exactly what holding the left Shift key does.
//
// The names follow the key codes of the game's engine:
//   letters "A" .. "Z", digits "Alpha0" .. "Alpha9", "F1" .. "F12",
//   "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
//   "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
//   "Space", "Return", "Escape", "Backspace", "Tab", "Delete".
// Keys outside the table are not reported to the game.
//
// Named axes are made from keys (and may also be set directly by scripts):
//   "Horizontal"  LeftArrow or A: -1, RightArrow or D: +1
//   "Vertical"    DownArrow or S: -1, UpArrow or W: +1

#include <optional>
#include <span>
#include <string_view>

namespace engine {

struct KeyName {
    int sdlKeycode;  // SDL_Keycode
    std::string_view name;
};

struct AxisKeys {
    std::string_view axis;
    std::string_view negative[2];
    std::string_view positive[2];
};

std::span<const KeyName> KeyNames();
std::span<const AxisKeys> AxisDefinitions();

// The game's name of an SDL key code, or none for keys the game does not know.
std::optional<std::string_view> KeyNameOfSdl(int sdlKeycode);
bool IsKeyName(std::string_view name);
bool IsAxisName(std::string_view name);

}  // namespace engine
