/*
 * Switches a level button's objects to match one of three looks and passes taps on to the level
 * select. Show also stores the look, which LevelSelect::Play reads to turn down a locked level.
 */
#include "game/ui/level_button.h"

#include "engine/ui/button.h"
#include "game/ui/level_select.h"

namespace game {

namespace {
// An unset reference is skipped, so a button may lack some of these parts.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void LevelButton::Show(Look look, int32_t stars) {
    look_ = look;
    stars_ = stars;
    SetShown(wonLook, look == Look::Won);
    SetShown(currentLook, look == Look::Current);
    SetShown(lockedLook, look == Look::Locked);
    SetShown(numberLabel, look != Look::Locked);
    SetShown(starRow, look != Look::Locked);
    // With 2 stars, fills 0 and 1 are shown and the rest hidden.
    for (size_t i = 0; i < starFills.size(); ++i)
        SetShown(starFills[i], static_cast<int32_t>(i) < stars);
    if (engine::Button* b = GetComponent<engine::Button>()) b->interactable = look != Look::Locked;
}

void LevelButton::Choose() {
    if (LevelSelect* s = select.Get()) s->Play(number);
}

const char* LevelButtonLookName(LevelButton::Look look) {
    switch (look) {
        case LevelButton::Look::Locked:
            return "locked";
        case LevelButton::Look::Current:
            return "current";
        case LevelButton::Look::Won:
            return "won";
    }
    // Reached only by a value outside the enum.
    return "locked";
}

}  // namespace game
