#pragma once
// The level screen: the scene "Gameplay", the hub every return to play reloads. Its
// stage (camera, light, the level chosen by the saved level number, the wall drawer;
// level_stage.h) and its interface, whose canvases are, back to front (later ones draw
// on top and take presses first; inside a canvas, later siblings do):
//
//   LevelCanvas (0)   FeverTint: warm bands at the top and bottom edges during a fever
//                     GuideHand: the drawing guide's hand over its 3D pointer
//                     Warmup: the caption "LEVEL n" and, in levels 1-3, the drawing hint
//                     Fever: the vertical gauge at the bottom right, the "FEVER!" banner
//                     Skip: the skip control at the top right, in warm-up and play
//                     Hint: the hint control at the bar's right end, in warm-up and play
//                     Controls: RESTART and UNDO at the bottom left, during play
//   WinPanel (10)     the win panel (screens/win_panel.h)
//   HudCanvas (20)    LevelBar: the chapter bar (over the dim: its dot pops on the win)
//                     Levels: the round button at the bar's left end that opens the
//                     level select (screens/level_select.h), in warm-up only
//                     Counters: gems top left, coins top right (where the burst lands)
//
// The loading overlay ("LoadingPanel", 100; screens/loading_panel.h) covers them all.
// Only buttons (and the win panel's dim) catch presses: every other graphic lets the
// press through, so the player's first touch anywhere on the level both starts play
// (TouchToPlay) and starts a wall (FreeDraw).
//
// Report section "interface": the caption's text and visibility, the counters' texts,
// the chapter and the fever's value.
//
// Hint shows the level's guide (the first stroke of its solution): free in levels 1-3
// and in a level whose hint was bought before, after a rewarded video otherwise
// (game::LevelHint). Play starts with a touch on the level, not a button. Skip plays the
// publisher's rewarded video and, when it is watched, moves on to the next level (Gameplay::Skip);
// it goes with the win. During play two round controls sit at the bottom left, below
// the arena: restart (reloads this same level through the scene flow under the loading
// overlay; progress unchanged) and undo (takes back the last wall drawn). Keys: R
// restarts, Ctrl+Z undoes (LevelKeys; only while the controls are on screen). Each
// control catches presses on its own rectangle only. Report section "controls":
// whether they are shown, walls standing and taken back.

#include "engine/core/world.h"

namespace content {

// The level screen's controls, as input scripts tap them.
struct LevelScreenTaps {
    static constexpr const char* SKIP = "LevelCanvas/Skip";
    static constexpr const char* HINT = "LevelCanvas/Hint";
    static constexpr const char* LEVELS = "HudCanvas/Levels";
    static constexpr const char* RESTART = "LevelCanvas/Controls/Restart";
    static constexpr const char* UNDO = "LevelCanvas/Controls/Undo";
};

void RegisterLevelScreen(engine::World& world);

}  // namespace content
