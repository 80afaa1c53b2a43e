#pragma once
// LevelChoice: which level a load of the level scene plays, and which level is on screen.
//
// Normal play follows the saved number (Profile::LevelNumber): a win raises it, so the
// next load plays the next level. A replay, or any later way of choosing an earlier
// level (a level select), asks for one number on the next load only with PlayOnNextLoad;
// the load after that follows the saved number again.
//
// The level controller takes the number when a level starts and says which level is on
// screen until it goes; the interface (caption, chapter bar, win card) shows
// CurrentLevelNumber, so no interface part needs the controller. Run-local, main thread.

#include <cstdint>

namespace game {

class LevelChoice {
  public:
    // One-shot override: the next load of the level scene plays `levelNumber` (1 or more)
    // instead of the saved number.
    static void PlayOnNextLoad(int32_t levelNumber);
    // Drops a pending override.
    static void ClearNextLoad();
    // The number the next load will play: the pending override, else the saved number.
    static int32_t LevelNumberToPlay();
    // What a load does: the number to play, with the override used up.
    static int32_t TakeLevelNumberToPlay();

    // The number of the level on screen: the live level's once it has started, else the
    // one the coming load will play. Interface parts show this, not the saved number.
    static int32_t CurrentLevelNumber();
    // The level on screen, 0 when no level has started.
    static int32_t LevelOnScreen();
    // The controller: `levelNumber` is on screen now (0: no level is).
    static void SetLevelOnScreen(int32_t levelNumber);
};

}  // namespace game
