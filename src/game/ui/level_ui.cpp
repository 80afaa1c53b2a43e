#include "game/ui/level_ui.h"

#include "engine/ui/text.h"
#include "game/level/gameplay.h"

namespace game {

std::string LevelUI::Format(const std::string& format, int32_t value) {
    std::string out;
    out.reserve(format.size() + 8);
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += std::to_string(value);
            i += 2;
        } else if (format.compare(i, 2, "{{") == 0 || format.compare(i, 2, "}}") == 0) {
            out += format[i];
            i += 1;
        } else {
            out += format[i];
        }
    }
    return out;
}

void LevelUI::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(GameEvent::OnLevelStart, OnEvent(this, &LevelUI::OnLevelStart));
    OnLevelWarmup(GameEvent::OnLevelWarmup, this, {});
}

void LevelUI::OnDisable() {
    RemoveListenerIfBus(GameEvent::OnLevelStart, OnEvent(this, &LevelUI::OnLevelStart));
}

void LevelUI::OnLevelWarmup(GameEvent, engine::Component*, const EventParam&) {
    engine::Text* label = GetComponent<engine::Text>();
    if (!label) return;
    label->text = Format(format, Gameplay::CurrentLevelNumber());
}

void LevelUI::OnLevelStart(GameEvent, engine::Component*, const EventParam&) {
    gameObject().SetActive(false);
}

}  // namespace game
