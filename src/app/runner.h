#pragma once
// The game's run: boots a World with the game's content, plays frames (windowed at real
// time, or headless at a fixed 1/60 s), feeds the input script, and at the end quits in
// an orderly way and writes the report and the screenshot the command line asked for.

#include <string>

#include "app/command_line.h"

namespace app {

// Exit codes: 0 a finished run, 1 a failure while running (no display for a window,
// a report that could not be written), 2 bad arguments or a bad script.
int RunGame(const CommandLine& commandLine);

// argv[1..] to an exit code, printing one line on stderr for bad arguments.
int Main(const std::vector<std::string>& args);

}  // namespace app
