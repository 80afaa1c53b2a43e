#pragma once
// LevelBar: the chapter progress bar. A row of dots, one per level of the chapter that
// holds the current level, each showing whether its level is passed, current or ahead,
// a fill line between them, and a special marker on the chapter's last level. When the
// level is won the current dot pops (1 s after the level end, 0.35 s long) into the
// passed look and stays at scale 1.1.
//
// Each child of dotGroup is one dot whose first five children have fixed roles:
//   0 look of a level ahead, 1 look of a passed level, 2 look of the current level,
//   3 number label (a Text), shown unless the dot is special, 4 special marker.
// Chapters are dotAmount (= dotGroup's child count) levels long: level n belongs to
// chapter (n - 1) / dotAmount.

#include <cstdint>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "game/core/event_manager.h"

namespace game {

class LevelBar : public engine::Component {
  public:
    engine::Ref<engine::CanvasGroup> barGroup;  // its object is switched on at level end
    engine::Ref<engine::GameObject> dotGroup;   // parent of the dots
    engine::Ref<engine::UiImage> fill;          // line between the dots (fill fraction)
    int32_t startAppearLevel = 1;               // the bar shows from this level number on
    int32_t dotAmount = 1;                      // levels per chapter, from dotGroup
    int32_t chapterIndex = 0;                   // chapter of the current level, from 0

    enum Status : int32_t { AHEAD = 0, PASSED = 1, CURRENT = 2 };

    // Lays the bar out for `level`, once, before the bar's first frame (Start passes the
    // saved level number). Without dotGroup it logs "Error: dotGroup is null!" and only
    // sets its own visibility; a dot group without dots lays out nothing.
    void Init(int32_t level);
    // Child 0 active iff status 0, child 1 iff 1, child 2 iff 2 (missing children skipped).
    static void SetStatus(engine::GameObject& dot, int32_t status);
    // Child 3 (number) active iff not special, child 4 (marker) iff special.
    static void SetSpecial(engine::GameObject& dot, bool isSpecial);
    // Fill fraction at `level` for chapters of `dots` levels: 0 at a chapter's first
    // level, 1 at its last. With fewer than two dots there is no line to fill: 1.
    static float FillFraction(int32_t level, int32_t dots);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Pops the current dot into the passed look.
    void OnLevelEnd(GameEvent, engine::Component*, const EventParam&);
};

}  // namespace game
