#pragma once
// LevelSelect: the controller of the "Home" scene, the level select. Opened over the
// level scene (LevelSelectButton, in warm-up), it lists every level in chapters of
// five, each button showing the level's number and best stars (LevelProgress), the
// current level highlighted and the levels beyond it locked.
//
// - Tapping a won level replays it: the level scene reloads with that level as a
//   one-shot choice (LevelChoice::PlayOnNextLoad, the replay's own way), so progress is
//   never moved back or skipped forward; winning it again keeps the better stars.
// - Tapping the current level plays it (the saved number).
// - Close goes back to the level it was opened from, started afresh (its clock starts
//   again, so browsing costs no stars).
// Each of them covers the change with the loading overlay and reloads the level scene,
// which takes the level select away with it.
//
// The list's scroll position (ScrollRect::verticalNormalizedPosition, 1 = the top) is
// kept in UserSettings.LevelListPosition when the select closes or plays a level, and
// restored when it opens again; the first time (nothing kept yet) the list opens with
// the current level's chapter in view.
//
// Past the last level the saved number goes on counting (the order starts again): then
// every level shows as won, and the one the saved number plays shows as current.

#include <cstdint>
#include <vector>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/scene.h"

namespace game {

class LevelButton;

class LevelSelect : public Scene {
  public:
    engine::Ref<engine::ScrollRect> scroll;
    std::vector<engine::Ref<LevelButton>> buttons;        // every level, in play order
    engine::Ref<engine::Text> starsText;                  // "57 / 300"
    std::vector<engine::Ref<engine::Text>> chapterStars;  // per chapter of five: "9 / 15"
    float coverTime = 3.0f;                               // the loading overlay while leaving

    void Play(int32_t number);
    void Close();

    static constexpr int32_t PER_CHAPTER = 5;

    // The listed number of the current level (1 .. buttons' count), 0 with no levels.
    int32_t CurrentNumber() const;
    // What the list showed when it last refreshed: the current level and every star.
    int32_t shownCurrent() const { return shownCurrent_; }
    // The number being left for (the level chosen), 0 while the select stays.
    int32_t leavingFor() const { return leavingFor_; }
    bool closing() const { return closing_; }

    void Start() override;
    void OnApplicationPause(bool paused) override;

  private:
    void Refresh();
    void RestorePosition();
    void KeepPosition();
    void Leave();
    int32_t leavingFor_ = 0;
    int32_t shownCurrent_ = 0;
    bool closing_ = false;
};

// The level screen's control that opens the level select over the level.
class LevelSelectButton : public engine::Component {
  public:
    void Open();
};

}  // namespace game
