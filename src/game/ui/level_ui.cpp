/*
 * Writes the level number into a text label and hides the label's object when play starts. Format
 * is static and shared: LevelReward uses it for its title and amount.
 */
#include "game/ui/level_ui.h"

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/core/level_choice.h"
#include "game/ui/composite_format.h"

namespace game {

std::string LevelUI::Format(const std::string& format, int32_t value) {
    engine::Result<std::string> text = FormatComposite(format, value);
    if (text.ok()) return *text;
    engine::Log::Error("LevelUI: " + text.status().message() + "; showing the plain number");
    return std::to_string(value);
}

void LevelUI::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(GameEvent::OnLevelStart, OnEvent(this, &LevelUI::OnLevelStart));
    // Only OnLevelStart is registered with the bus, so this direct call is what fills the label,
    // again at each enable.
    OnLevelWarmup(GameEvent::OnLevelWarmup, this, {});
}

void LevelUI::OnDisable() {
    RemoveListenerIfBus(GameEvent::OnLevelStart, OnEvent(this, &LevelUI::OnLevelStart));
}

void LevelUI::OnLevelWarmup(GameEvent, engine::Component*, const EventParam&) {
    engine::Text* label = GetComponent<engine::Text>();
    if (!label) return;
    label->text = Format(format, LevelChoice::CurrentLevelNumber());
}

void LevelUI::OnLevelStart(GameEvent, engine::Component*, const EventParam&) {
    gameObject().SetActive(false);
}

}  // namespace game
