#pragma once
// LevelUI: the level caption ("LEVEL 7"), shown while the level warms up and hidden for
// good once play starts. It sits on an object with a Text label; without one it does
// nothing. The number is the level on screen (LevelChoice::CurrentLevelNumber) at the time
// the caption is enabled.

#include <string>

#include "game/core/event_manager.h"

namespace game {

class LevelUI : public engine::Component {
  public:
    // Composite format (see composite_format.h): placeholder 0 receives the level
    // number, "{0}" in plain decimal, "{0:D2}" with two digits, "{0,4}" in four columns.
    std::string format = "LEVEL {0}";

    // Registers OnLevelStart and formats the label at once.
    void OnEnable() override;
    void OnDisable() override;

    // Formats the label with the level on screen (called directly from OnEnable).
    void OnLevelWarmup(GameEvent, engine::Component*, const EventParam&);
    // Hides the caption's object.
    void OnLevelStart(GameEvent, engine::Component*, const EventParam&);

    // `format` with `value` in its placeholders (FormatComposite). A format that cannot
    // be read logs an error naming the fault and gives the plain number instead.
    static std::string Format(const std::string& format, int32_t value);
};

}  // namespace game
